/*
 * Runs the whole program's start on the fake desktop and checks both the state it leaves and the
 * order in which it got there. A test lays out files, associations, registry values or the config
 * first, since Start() then goes through creating the windows, the first show and the first idle
 * pass in one call. The fakes and the message boxes write into one shared journal, so order across
 * windows is read from positions in it, while Slots(), parts and the recorded messages give the
 * end state.
 */
#include <algorithm>
#include <optional>
#include <string>

#include "start_up_fixture.h"

namespace quillmere::testing {
namespace {

// Finds the first occurrence. A missing entry gives the journal's size, which is above each valid
// index, so comparing with size() tells whether the entry is there at all.
std::size_t IndexOf(const std::vector<std::string>& journal, const std::string& entry) {
    const auto it = std::find(journal.begin(), journal.end(), entry);
    return it == journal.end() ? journal.size() : static_cast<std::size_t>(it - journal.begin());
}

using StartSequence = StartUpFixture;

TEST_F(StartSequence, FirstStartInAnEmptyFolderRegistersTheDefaultBrowser) {
    const auto firefox = InstallBrowser(u"C:\\Program Files\\Mozilla Firefox\\firefox.exe");
    desktop.SetAssociation(u".html", firefox);

    Start();

    EXPECT_TRUE(desktop.DirectoryExists(Folder() + u"Data"));
    EXPECT_EQ(Slots().Count(), 6);
    EXPECT_EQ(Slots().At(0).exeName, firefox);
    EXPECT_EQ(Slots().At(0).name, u"Mozilla Firefox");
    EXPECT_TRUE(desktop.FileExists(DataPath(u"Browser0.ico")));
    ASSERT_TRUE(Slots().At(0).icon.has_value());
    // The colour InstallBrowser gives an icon by default, so the picture did come from the
    // executable.
    EXPECT_EQ(Slots().At(0).icon->bgra.front(), 0xFF2040C0u);
    EXPECT_EQ(view.fallbackChoices.front(), u"Mozilla Firefox");
    EXPECT_FALSE(desktop.FileExists(ConfigPath()));  // nothing is saved by the detection

    // One browser is fewer than two: the window opens normal and asks for more.
    EXPECT_TRUE(parts.start.OpensAtStart());
    EXPECT_TRUE(view.normal);
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::RegisterTwoBrowsers));
    EXPECT_EQ(desktop.shownMessages[0].owner, view.Handle());
    EXPECT_EQ(desktop.shownMessages[0].flags, mb::kIconInformation);
    EXPECT_TRUE(programWindow.ticking);
    EXPECT_FALSE(parts.phase.IsStarting());
}

TEST_F(StartSequence, StepsRunInOrderAndTheRequestComesAfterTheWindowIsShown) {
    desktop.SetAssociation(u".html", InstallBrowser(u"C:\\b\\chrome.exe"));
    Start();
    const std::vector<std::string> expectedOrder = {
        "panels from 0",
        "fallback choices 6",
        "fallback select 1",
        "margin slider",
        "fallback choice 0 = Google Chrome",
        "show normal",
        "focus hotkey 0",
        "message: ブラウザを2個以上登録してください。\r\n登録してあるブラウザも登録し直せます。",
        "ticking"};
    // Walks the expected steps with the last position found as a lower bound: other entries may
    // lie between two steps, but a step found before its predecessor fails.
    std::size_t previous = 0;
    for (const std::string& step : expectedOrder) {
        const std::size_t at = IndexOf(journal, step);
        // Fatal, because the size returned for a missing step would become the bound for the steps
        // after it.
        ASSERT_LT(at, journal.size()) << "missing: " << step;
        EXPECT_GE(at, previous) << "out of order: " << step;
        previous = at;
    }
    EXPECT_TRUE(desktop.IsListening(programWindow.Handle()));
    EXPECT_TRUE(parts.phase.AreAllSettingsLoaded());
    // The margin slider runs from minus the widest monitor to -280.
    EXPECT_EQ(view.marginSlider.minimum, -1920);
    EXPECT_EQ(view.marginSlider.maximum, -280);
    // No margin is configured, so the slider starts at its upper end.
    EXPECT_EQ(view.marginSlider.position, -280);
}

TEST_F(StartSequence, DefaultSlotsAreF1ToF6WithCaptionsBrowser1To6) {
    Start();
    // For slot 2 this expects F1 + 2, the label [F3] and a caption ending in 3: indexes count from
    // 0, what the user reads counts from 1.
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(Slots().At(slot).hotkey, vk::kF1 + slot);
        EXPECT_EQ(Slots().At(slot).hotkeyLabel,
                  u"[F" + Utf8ToUtf16(std::to_string(slot + 1)) + u"]");
        EXPECT_EQ(Slots().Caption(slot),
                  Text(TextId::BrowserPrefix) + Utf8ToUtf16(std::to_string(slot + 1)));
    }
    EXPECT_EQ(parts.options.FallbackSlot(), 1);
    EXPECT_EQ(view.fallbackSelection, 1);
}

TEST_F(StartSequence, EdgeLauncherAsDefaultBecomesTheEdgeAppWithTheSuppliedIcon) {
    // The association names a launcher and not a browser, so the slot gets the app's fixed name in
    // place of a path.
    desktop.SetAssociation(u".html",
                           u"C:\\Windows\\SystemApps\\Microsoft.MicrosoftEdge\\LaunchWinApp.exe");
    // The start creates the Data folder itself, but the two icon files have to be in it
    // beforehand.
    desktop.CreateDirectories(Folder() + u"Data");
    // A leftover icon of slot 0. It must be deleted and the picture taken from Edge.ico, so the
    // slot ends with a picture but no icon file of its own.
    desktop.WriteHostFile(DataPath(u"Browser0.ico"), "stale");
    desktop.WriteHostFile(DataPath(u"Edge.ico"), EncodeIco(SolidIcon(0xFF00A0A0)));

    Start();

    EXPECT_EQ(Slots().At(0).exeName, u"Microsoft Edge");
    EXPECT_EQ(Slots().At(0).name, u"Microsoft Edge");
    EXPECT_FALSE(desktop.FileExists(DataPath(u"Browser0.ico")));
    ASSERT_TRUE(Slots().At(0).icon.has_value());
    EXPECT_EQ(Slots().At(0).icon->bgra.front(), 0xFF00A0A0u);
}

TEST_F(StartSequence, NoDefaultBrowserLeavesSlotZeroEmpty) {
    Start();
    EXPECT_FALSE(Slots().IsRegistered(0));
    EXPECT_TRUE(parts.start.OpensAtStart());
    // With no browser name to show, the fallback list uses the slot's caption.
    EXPECT_EQ(view.fallbackChoices.front(), u"ブラウザ1");
    EXPECT_TRUE(desktop.ListFiles(Folder() + u"Data").empty());
}

// The user may have made the program the browser Windows hands links to, or a copy of it that
// has since moved to another folder.
struct OwnDefaultCase {
    std::string name;
    std::u16string association;  // the executable of ".html"
    // ProgId under UserChoiceLatest; without a value the entry is not written and the older choice
    // decides.
    std::optional<std::u16string> choiceLatest;
    std::optional<std::u16string> choice;
    // Whether the associated executable ends up in slot 0; when false the slot must stay empty.
    bool detected;
};

class DefaultBrowserOfTheUser : public StartUpFixture,
                                public ::testing::WithParamInterface<OwnDefaultCase> {};

TEST_P(DefaultBrowserOfTheUser, IsNeverTheProgramItself) {
    const OwnDefaultCase& c = GetParam();
    // Ends in a backslash, as the name of the choice key is appended directly.
    constexpr char16_t kFileExts[] =
        u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.html\\";
    // Chrome is installed in each case, though only two cases associate it: when the default is
    // the program itself, slot 0 must stay empty and not turn to another browser that happens to
    // exist.
    InstallBrowser(u"C:\\b\\chrome.exe");
    desktop.SetAssociation(u".html", c.association);
    if (c.choiceLatest)
        desktop.SetRegistryString(RegistryRoot::CurrentUser,
                                  kFileExts + std::u16string(u"UserChoiceLatest"), u"ProgId",
                                  *c.choiceLatest);
    if (c.choice)
        desktop.SetRegistryString(RegistryRoot::CurrentUser,
                                  kFileExts + std::u16string(u"UserChoice"), u"ProgId", *c.choice);

    Start();

    if (c.detected) {
        EXPECT_EQ(Slots().At(0).exeName, c.association);
        return;
    }
    // A rejected default must look just like having none: the caption in the list, no icon file,
    // and the request to register two browsers.
    EXPECT_FALSE(Slots().IsRegistered(0));
    EXPECT_EQ(view.fallbackChoices.front(), u"ブラウザ1");
    EXPECT_TRUE(desktop.ListFiles(Folder() + u"Data").empty());
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::RegisterTwoBrowsers));
}

// The program is recognised in two ways. By path, c:/QUILLMERE/quillmere.exe counts as the
// program's own file despite its case and slashes. By class, a copy under D:\Old has another path,
// so its ProgId gives it away, again without regard to case.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultBrowserOfTheUser,
    ::testing::Values(
        OwnDefaultCase{"OwnExecutable", u"C:\\Quillmere\\Quillmere.exe", {}, {}, false},
        OwnDefaultCase{"OwnExecutableSpeltOtherwise", u"c:/QUILLMERE/quillmere.exe", {}, {}, false},
        OwnDefaultCase{
            "OwnClassOfACopyThatMoved", u"D:\\Old\\Quillmere.exe", {}, u"QuillmereURL", false},
        OwnDefaultCase{"OwnClassInTheNewerChoice", u"D:\\Old\\Quillmere.exe", u"quillmereurl",
                       u"ChromeHTML", false},
        // The newer choice is the one Windows follows: the older one is left from before.
        OwnDefaultCase{"OwnClassOnlyInTheOlderChoice", u"C:\\b\\chrome.exe", u"ChromeHTML",
                       u"QuillmereURL", true},
        OwnDefaultCase{"AnotherBrowser", u"C:\\b\\chrome.exe", {}, u"ChromeHTML", true}),
    [](const auto& info) { return info.param.name; });

TEST_F(StartSequence, TwoRegisteredBrowsersStartMinimisedAndCheckTheExecutablesOnce) {
    InstallBrowser(u"C:\\b\\a.exe");
    // Two registered slots are enough to start minimised: that decision does not depend on b.exe
    // existing, which the check afterwards finds out.
    WriteConfig(
        u"[ToBrowser0]\r\nExeName=C:\\b\\a.exe\r\nBrowserName=A\r\n"
        u"[ToBrowser1]\r\nExeName=C:\\gone\\b.exe\r\nBrowserName=B\r\n");

    Start();

    EXPECT_FALSE(parts.start.OpensAtStart());
    // The missing-executable check found B and opened the window on its executable.
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::ExeMissing, u"B"));
    EXPECT_EQ(journal.back(), "ticking");
    // Both shows are in the journal: the minimised one of the start, then the normal one from the
    // check that found B missing.
    EXPECT_LT(IndexOf(journal, "show minimized"), IndexOf(journal, "show normal"));
    EXPECT_NE(IndexOf(journal, "focus exe 1"), journal.size());
    EXPECT_EQ(parts.executableCheck.LastRunTime(), desktop.Now());
}

TEST_F(StartSequence, TheIconIsOnTheBrowserInFrontAsSoonAsTheStartEnds) {
    InstallBrowser(u"C:\\b\\a.exe");
    InstallBrowser(u"C:\\b\\b.exe");
    WriteConfig(
        u"[ToBrowser0]\r\nExeName=C:\\b\\a.exe\r\n[ToBrowser1]\r\nExeName=C:\\b\\b.exe\r\n");
    fakes::FakeWindow browser;
    browser.rect = {100, 50, 1100, 750};
    // The process's image path is what ties this window to slot 0.
    browser.process = desktop.AddProcess({u"C:\\b\\a.exe"});
    // In front before the program starts, so no later change of foreground announces it; the start
    // has to look for itself.
    desktop.SetForeground(desktop.AddWindow(browser));

    Start();  // no timer has fired

    EXPECT_TRUE(iconWindow.IsVisible());
    EXPECT_EQ(LastBrowserSlot(), 0);
    EXPECT_EQ(journal.back(), "ticking");
}

TEST_F(StartSequence, NonConvertHotkeysAreResetWithAWarningPerSlotBeforeAnyWindowShows) {
    // Value 29 is the virtual-key code of the Non-Convert key. Slot 2 has an empty ExeName and
    // slot 4 none, yet both are warned about, under their configured names.
    WriteConfig(
        u"[ToBrowser2]\r\nExeName=\r\nBrowserName=Opera\r\n"
        u"[HotKey2]\r\nValue=29\r\nName=[無変換]\r\n"
        u"[ToBrowser4]\r\nBrowserName=Vivaldi\r\n"
        u"[HotKey4]\r\nValue=29\r\nName=[無変換]\r\n");

    Start();

    const std::string head =
        "message: [無変換]キーはホットキーに設定できなくなりました。\r\n設定画面を開いて";
    const std::size_t opera = IndexOf(journal, head + "Operaのホットキーを変更してください。");
    const std::size_t vivaldi = IndexOf(journal, head + "Vivaldiのホットキーを変更してください。");
    ASSERT_LT(opera, journal.size());
    ASSERT_LT(vivaldi, journal.size());
    EXPECT_LT(opera, vivaldi);
    // Vivaldi's warning is the later of the two, so this one comparison puts both before the
    // window.
    EXPECT_LT(vivaldi, IndexOf(journal, "show normal"));

    // Back to the slot's default: F1 is 112, so slot 2 gets 114, which is F3, and slot 4 gets 116,
    // which is F5.
    EXPECT_EQ(Slots().At(2).hotkey, 114);
    EXPECT_EQ(Slots().At(2).hotkeyLabel, u"[F3]");
    // Read from the file and not from the model: the reset has to be saved during the start, or
    // the old values would be loaded again at the next one.
    const IniDocument ini = ReadConfig();
    EXPECT_EQ(ini.ReadInteger(u"HotKey2", u"Value", 0), 114);
    EXPECT_EQ(ini.ReadString(u"HotKey2", u"Name", u""), u"[F3]");
    EXPECT_EQ(ini.ReadInteger(u"HotKey4", u"Value", 0), 116);
    EXPECT_EQ(ini.ReadString(u"HotKey4", u"Name", u""), u"[F5]");
}

// The icon window's part needs the settings window's, which has loaded the settings: come
// first, it waits for it as a state, and is done when the settings window's part ends.
TEST_F(StartSequence, IconWindowWaitsForTheSettingsWindowsPart) {
    // Differs from the default fallback slot, 1, so the 3 at the end must have come from the file.
    WriteConfig(u"[NoHotKeyBrowser]\r\nID=3\r\n");
    int started = 0;
    desktop.ScheduleAfter(30, [&] {
        ++started;
        program.StartSettingsWindow();
    });
    program.StartIconWindow();
    // StartIconWindow has returned without the settings. Had it waited in a loop of its own, the
    // part scheduled for 30 ms would have had to run first.
    EXPECT_FALSE(parts.phase.AreAllSettingsLoaded());
    desktop.RunFor(100);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(parts.phase.AreAllSettingsLoaded());
    EXPECT_EQ(parts.options.FallbackSlot(), 3);  // read once the settings were loaded
}

}  // namespace
}  // namespace quillmere::testing
