/*
 * Runs the program's menu on a fake desktop and checks what its commands change outside it: the
 * Startup folder and its approval record in the registry, the config file, the clipboard, the
 * windows and the activation. A test usually starts the program, picks a command with Choose or
 * through the fake menu view, and reads the result back from the fakes. Ticks and greying are
 * settled when the menu opens, so the tests open it anew before looking at a line. Messages and
 * journal entries pile up in shared lists, so tests that compare them whole need them cleared
 * after the start.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/startup_approval.h"
#include "core/texts.h"
#include "engine/startup_shortcut.h"
#include "start_up_fixture.h"

namespace quillmere::testing {
namespace {

// Keeps the order in which the boxes were shown, so one comparison with a list proves both the
// wording and that no further box came up.
std::vector<std::u16string> ShownTexts(const fakes::FakeDesktop& desktop) {
    std::vector<std::u16string> texts;
    for (const auto& shown : desktop.shownMessages) texts.push_back(shown.text);
    return texts;
}

// A command's line as the menu shows it when it opens now, closed again with nothing chosen.
MenuLine LineShown(IconMenu& menu, const fakes::FakeMenuView& view, MenuCommand command) {
    // Relies on the fake view having no choice set; with one set, opening the menu here would also
    // carry out that command.
    menu.PopUp({});
    return view.Shown(command);
}

// The Startup folder as a person may have left it: shortcuts made by hand under any name, a
// hidden one, files that are no shortcut at all.
class StartupFolderFixture : public StartUpFixture {
  protected:
    // The folder is there before any test body runs, so shortcuts can be put in it ahead of the
    // program's start.
    StartupFolderFixture() { desktop.CreateDirectories(Startup()); }

    std::u16string Startup() { return desktop.StartupFolder(); }
    std::u16string Exe() { return desktop.ExecutablePath(); }
    // Returns the full path, the same form Found() gives, so the two can be compared directly. The
    // target is stored as passed, including odd case or an environment variable.
    std::u16string Put(const std::u16string& name, const std::u16string& target) {
        const std::u16string path = Startup() + u"\\" + name;
        ShellLinkInfo link;
        link.target = target;
        EXPECT_TRUE(desktop.CreateShellLink(path, link));
        return path;
    }
    // Builds a new searcher for each call, so a second call in the same test answers for the
    // folder as it is by then.
    std::optional<std::u16string> Found() {
        return StartupShortcut(desktop).Find(Exe(), Startup());
    }
    // With no browser registered the start asks for two; that box is no part of these tests.
    void StartRunning() {
        // The clearing has to come after the start. A test about boxes shown during the start
        // cannot use this helper and must call Start() itself.
        Start();
        desktop.shownMessages.clear();
    }
    // Whether the Startup line is ticked when the menu opens now (closed again without a choice).
    bool StartupTickedAtOpening() {
        (void)program.OnTrayMenu({0, 0});
        // Goes in through the program's own tray handler, and reads the tick from the opening that
        // this call has just caused.
        return menuView.Shown(MenuCommand::Startup).checked;
    }
};

// Three files that must not match are listed before the right one: a plain file, a .lnk that
// cannot be read as a shortcut, and a shortcut to another program. The search has to go on past
// each of them instead of stopping at the first failure.
TEST_F(StartupFolderFixture, SearchFindsAHandMadeShortcutWhoseTargetDiffersInCase) {
    desktop.WriteHostFile(Startup() + u"\\aaa-notes.txt", "a note");  // listed first
    desktop.WriteHostFile(Startup() + u"\\aab-readme.lnk", "not a shortcut at all");
    Put(u"abc-other.lnk", u"C:\\Other\\Tool.exe");
    // Differs from the executable's path only in upper and lower case, and its file name is not
    // the product's, so only a case-blind comparison of targets can find it.
    const std::u16string handMade = Put(u"my quillmere.lnk", u"c:\\QUILLMERE\\quillmere.EXE");
    EXPECT_EQ(Found(), handMade);
}

TEST_F(StartupFolderFixture, SearchPassesOverHiddenAndSystemFiles) {
    // The target is right, so the attribute alone is what makes the search pass over this
    // shortcut.
    desktop.SetHiddenOrSystem(Put(u"hidden.lnk", Exe()));
    EXPECT_EQ(Found(), std::nullopt);
    const std::u16string visible = Put(u"visible.lnk", Exe());
    // The hidden shortcut is still in the folder; it is skipped and the search goes on to the
    // visible one.
    EXPECT_EQ(Found(), visible);
}

TEST_F(StartupFolderFixture, SearchExpandsEnvironmentStringsInTheStoredTarget) {
    desktop.WriteEnvironment(u"QUILLMERE_HOME", u"C:\\Quillmere");
    // The variable is stored unexpanded and is replaced at the time of the search:
    // %QUILLMERE_HOME%\Quillmere.exe becomes C:\Quillmere\Quillmere.exe.
    const std::u16string link = Put(u"env.lnk", u"%QUILLMERE_HOME%\\Quillmere.exe");
    EXPECT_EQ(Found(), link);
    // Without the variable the same shortcut no longer leads to the executable, so the match ends
    // although the file has not changed.
    desktop.WriteEnvironment(u"QUILLMERE_HOME", std::nullopt);
    EXPECT_EQ(Found(), std::nullopt);
}

TEST_F(StartupFolderFixture, SearchInAFolderThatIsNotThereFindsNothing) {
    // A folder that is missing and an empty path both give an empty result, the same answer as a
    // folder with no matching shortcut.
    EXPECT_EQ(StartupShortcut(desktop).Find(Exe(), u"C:\\nowhere"), std::nullopt);
    EXPECT_EQ(StartupShortcut(desktop).Find(Exe(), u""), std::nullopt);
}

TEST_F(StartupFolderFixture, HandMadeShortcutIsCheckedAtStartAndTheMenuRemovesIt) {
    // The name has nothing to do with the one the program uses itself. The removal below therefore
    // has to delete the path that was found, not a path put together from the product name.
    const std::u16string handMade = Put(u"自分で作った.lnk", u"C:\\quillmere\\QUILLMERE.exe");
    StartRunning();
    ASSERT_TRUE(parts.menu.IsStartupRegistered());
    EXPECT_TRUE(LineShown(parts.menu, menuView, MenuCommand::Startup).checked);

    // With the mark on, the command removes; with the mark off, the same command registers, as the
    // next test does.
    parts.menu.Choose(MenuCommand::Startup);
    EXPECT_FALSE(desktop.FileExists(handMade));
    EXPECT_FALSE(parts.menu.IsStartupRegistered());
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::StartupRemoved));
    EXPECT_EQ(desktop.shownMessages[0].title, Text(TextId::ProductName));
    EXPECT_EQ(desktop.shownMessages[0].flags, mb::kIconInformation);
    EXPECT_EQ(desktop.shownMessages[0].owner, iconWindow.Handle());
}

TEST_F(StartupFolderFixture, RegisteringWritesTheProductNamedShortcutToTheExecutable) {
    StartRunning();
    ASSERT_FALSE(parts.menu.IsStartupRegistered());
    parts.menu.Choose(MenuCommand::Startup);
    // The file name is spelled out rather than taken from the program, so a change of the name the
    // program writes fails here.
    const auto link = desktop.ReadShellLink(Startup() + u"\\クイルメア.lnk");
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->target, Exe());
    EXPECT_EQ(link->workingDirectory, Folder());
    EXPECT_EQ(link->arguments, u"");
    EXPECT_TRUE(parts.menu.IsStartupRegistered());
    // Compared as a whole list: exactly one box, and no failure message beside it.
    EXPECT_EQ(ShownTexts(desktop), std::vector<std::u16string>{Text(TextId::StartupRegistered)});
}

TEST_F(StartupFolderFixture, RefusedWriteIsReportedAndLeavesTheMarkOff) {
    StartRunning();
    // Set only after the start, so that the one write to fail is the one the menu command makes.
    desktop.writesFail = true;
    parts.menu.Choose(MenuCommand::Startup);
    EXPECT_FALSE(desktop.FileExists(Startup() + u"\\クイルメア.lnk"));
    // The mark follows the outcome of the write, not the click.
    EXPECT_FALSE(parts.menu.IsStartupRegistered());
    EXPECT_EQ(ShownTexts(desktop),
              std::vector<std::u16string>{Text(TextId::StartupRegisterFailed)});
}

TEST_F(StartupFolderFixture, ShortcutRemovedByHandKeepsTheMarkAndReportsTheFailedRemoval) {
    const std::u16string link = Put(u"クイルメア.lnk", Exe());
    StartRunning();
    // Deleted behind the program's back. The mark was set at the start and the menu is not opened
    // again, so the command still takes the removing branch and finds nothing it can delete.
    desktop.RemoveFile(link);
    parts.menu.Choose(MenuCommand::Startup);
    // A failed removal leaves the mark as it was, in the same way as a failed registration does.
    EXPECT_TRUE(parts.menu.IsStartupRegistered());
    EXPECT_EQ(ShownTexts(desktop), std::vector<std::u16string>{Text(TextId::StartupRemoveFailed)});
}

// The search stops at the first match, here a.lnk, and one choice deletes just that file.
TEST_F(StartupFolderFixture, TwoShortcutsToTheProgramLoseOnlyTheFirstPerChoice) {
    const std::u16string first = Put(u"a.lnk", Exe());
    const std::u16string second = Put(u"b.lnk", Exe());
    StartRunning();
    parts.menu.Choose(MenuCommand::Startup);
    EXPECT_FALSE(desktop.FileExists(first));
    EXPECT_TRUE(desktop.FileExists(second));
    // The mark goes off because the removal succeeded, even though b.lnk still points at the
    // program.
    EXPECT_FALSE(parts.menu.IsStartupRegistered());
}

// Task Manager's record for a shortcut it switched off: the state, then the time it did so.
std::string SwitchedOffRecord() {
    // The length is passed because the bytes include zeros. Built from the bare literal, the
    // string would end at the first zero and hold one byte instead of twelve.
    return std::string("\x03\0\0\0\x10\x32\x54\x76\x98\xba\x0c\x01", 12);
}

// The record is filed under the shortcut's file name, without its folder, so the name here has to
// match the one given to Put.
void SwitchOff(fakes::FakeDesktop& desktop, const std::u16string& shortcutName) {
    desktop.SetRegistryBinary(RegistryRoot::CurrentUser, kStartupApprovalKey, shortcutName,
                              SwitchedOffRecord());
}

// Returns the stored bytes as they are, so a test can compare them directly with
// StartupApprovalOn().
std::optional<std::string> ApprovalOf(fakes::FakeDesktop& desktop, const std::u16string& name) {
    return desktop.RegistryBinary(RegistryRoot::CurrentUser, kStartupApprovalKey, name, 64);
}

TEST_F(StartupFolderFixture, ShortcutSwitchedOffByTaskManagerLeavesTheMarkOff) {
    const std::u16string link = Put(u"クイルメア.lnk", Exe());
    // The record is in place before the start, so both the mark made at the start and the tick at
    // the menu's opening are tested against it.
    SwitchOff(desktop, u"クイルメア.lnk");
    StartRunning();
    EXPECT_FALSE(parts.menu.IsStartupRegistered());
    EXPECT_FALSE(StartupTickedAtOpening());

    // Ticking switches the same shortcut on, as Task Manager would, and makes no second one.
    parts.menu.Choose(MenuCommand::Startup);
    EXPECT_TRUE(parts.menu.IsStartupRegistered());
    // The switched-off record has been replaced by the approving one. A shortcut file alone would
    // not be enough, since it was there all along while the mark was off.
    EXPECT_EQ(ApprovalOf(desktop, u"クイルメア.lnk"), StartupApprovalOn());
    // The folder still holds one file: switching on reuses the shortcut that is there.
    EXPECT_EQ(desktop.ListFiles(Startup()), std::vector<std::u16string>{u"クイルメア.lnk"});
    EXPECT_EQ(ShownTexts(desktop), std::vector<std::u16string>{Text(TextId::StartupRegistered)});
    EXPECT_TRUE(desktop.FileExists(link));
}

TEST_F(StartupFolderFixture, SwitchingOffWhileRunningShowsAtTheMenusNextOpening) {
    Put(u"mine.lnk", Exe());
    StartRunning();
    // Establishes the tick first; without it, the missing tick after the switch-off would prove
    // nothing.
    ASSERT_TRUE(StartupTickedAtOpening());
    SwitchOff(desktop, u"MINE.LNK");  // value names are found without regard to case
    EXPECT_FALSE(StartupTickedAtOpening());
    // The way back works too: once the record approves the shortcut again, the next opening shows
    // the tick without a restart.
    desktop.SetRegistryBinary(RegistryRoot::CurrentUser, kStartupApprovalKey, u"mine.lnk",
                              StartupApprovalOn());
    EXPECT_TRUE(StartupTickedAtOpening());
}

TEST_F(StartupFolderFixture, RecordOfAnotherShortcutOrShapeLeavesTheMarkOn) {
    Put(u"mine.lnk", Exe());
    // Two records that must not count: this one has the right shape under another shortcut's name,
    // the next has the right name but is stored as text.
    SwitchOff(desktop, u"someone-else.lnk");
    desktop.SetRegistryString(RegistryRoot::CurrentUser, kStartupApprovalKey, u"mine.lnk",
                              u"03");  // not binary: a shape Explorer does not write
    StartRunning();
    EXPECT_TRUE(parts.menu.IsStartupRegistered());
}

TEST_F(StartupFolderFixture, NewShortcutIsSwitchedOnOverARecordLeftFromAnEarlierOne) {
    // An old record outlives its file. If registering only wrote the shortcut, the new one would
    // be switched off from the beginning by this leftover, so the record has to be rewritten as
    // well.
    SwitchOff(desktop, u"クイルメア.lnk");  // the file itself was deleted since
    StartRunning();
    parts.menu.Choose(MenuCommand::Startup);
    EXPECT_TRUE(desktop.FileExists(Startup() + u"\\クイルメア.lnk"));
    EXPECT_EQ(ApprovalOf(desktop, u"クイルメア.lnk"), StartupApprovalOn());
    EXPECT_TRUE(parts.menu.IsStartupRegistered());
}

TEST_F(StartupFolderFixture, SwitchingOnThatTheRegistryRefusesIsReported) {
    Put(u"mine.lnk", Exe());
    SwitchOff(desktop, u"mine.lnk");
    StartRunning();
    // Set after SwitchOff has stored its record, so that only the menu's own write is refused.
    desktop.registryWritesFail = true;
    parts.menu.Choose(MenuCommand::Startup);
    EXPECT_FALSE(parts.menu.IsStartupRegistered());
    // The shortcut exists and only its record could not be changed, yet the user reads the same
    // message as when a shortcut cannot be written.
    EXPECT_EQ(ShownTexts(desktop),
              std::vector<std::u16string>{Text(TextId::StartupRegisterFailed)});
}

TEST_F(StartupFolderFixture, CommandsThatWriteStateAreIgnoredOrUnsavedDuringTheStart) {
    // Takes the steps of the start one by one instead of calling Start(), to stop before the idle
    // pass that ends it.
    program.StartSettingsWindow();
    program.StartIconWindow();  // the start goes on until the first idle pass
    parts.menu.Choose(MenuCommand::Startup);
    parts.menu.Choose(MenuCommand::ClearOnSwitch);
    // The Startup choice is dropped without a shortcut or a message, and the clearing choice
    // leaves no config file behind.
    EXPECT_TRUE(desktop.ListFiles(Startup()).empty());
    EXPECT_TRUE(desktop.shownMessages.empty());
    EXPECT_FALSE(desktop.FileExists(ConfigPath()));
}

using IconMenuTest = RegisteredBrowsersFixture;

// The lines as the user reads them, top to bottom: each command's text with its access key, the
// separators, and the two greyed blank lines.
TEST(IconMenuItemsTest, AreTheLinesInOrder) {
    using Kind = MenuItem::Kind;
    // Written out in full as a second copy of the menu, so a line added, moved or reworded under
    // another text has to be changed here too. Separators and blanks carry no command.
    const struct {
        Kind kind;
        std::optional<MenuCommand> command;
        std::u16string caption;
    } expected[] = {
        {Kind::Command, MenuCommand::Startup, Text(TextId::MenuStartup)},
        {Kind::Command, MenuCommand::BrowserForLinks, Text(TextId::MenuBrowserForLinks)},
        {Kind::Separator, std::nullopt, u"-"},
        {Kind::Command, MenuCommand::ShowBrowsers, Text(TextId::MenuShowBrowsers)},
        {Kind::Separator, std::nullopt, u"-"},
        {Kind::Command, MenuCommand::RemoveTracking, Text(TextId::MenuRemoveTracking)},
        {Kind::Command, MenuCommand::OpenRedirectTargets, Text(TextId::MenuOpenRedirectTargets)},
        {Kind::Separator, std::nullopt, u"-"},
        {Kind::Command, MenuCommand::ClearOnSwitch, Text(TextId::MenuClearOnSwitch)},
        {Kind::Blank, std::nullopt, u" "},
        {Kind::Command, MenuCommand::ClearClipboard, Text(TextId::MenuClearClipboard)},
        {Kind::Separator, std::nullopt, u"-"},
        {Kind::Command, MenuCommand::Settings, Text(TextId::MenuSettings)},
        {Kind::Command, MenuCommand::LinkRules, Text(TextId::MenuLinkRules)},
        {Kind::Separator, std::nullopt, u"-"},
        {Kind::Command, MenuCommand::CloseMenu, Text(TextId::MenuCloseMenu)},
        {Kind::Separator, std::nullopt, u"-"},
        {Kind::Command, MenuCommand::Help, Text(TextId::MenuHelp)},
        {Kind::Blank, std::nullopt, u" "},
        {Kind::Command, MenuCommand::About, Text(TextId::MenuVersion)},
        {Kind::Separator, std::nullopt, u"-"},
        {Kind::Command, MenuCommand::Exit, Text(TextId::MenuExit)},
    };
    const std::vector<MenuItem>& items = IconMenuItems();
    // Has to stop the test on a mismatch, because the loop below uses the same index for both
    // lists.
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The number printed on failure counts from one, as a person counts the lines of the menu.
        EXPECT_EQ(items[i].kind, expected[i].kind) << i + 1;
        EXPECT_EQ(items[i].command, expected[i].command) << i + 1;
        EXPECT_EQ(items[i].caption, expected[i].caption) << i + 1;
    }
}

TEST_F(IconMenuTest, ClearOnSwitchIsWrittenAtOnceAndUsedByTheHandOff) {
    ASSERT_FALSE(LineShown(parts.menu, menuView, MenuCommand::ClearOnSwitch).checked);
    parts.menu.Choose(MenuCommand::ClearOnSwitch);
    EXPECT_TRUE(parts.options.ClearsClipboard());
    EXPECT_TRUE(LineShown(parts.menu, menuView, MenuCommand::ClearOnSwitch).checked);
    // The fallback value is the opposite of what is expected, here and in the check for off below.
    // A key that was never written therefore fails the test instead of passing by default.
    EXPECT_TRUE(ReadConfig().ReadBool(u"IsDeleteURL", u"Value", false));
    parts.menu.Choose(MenuCommand::ClearOnSwitch);
    EXPECT_FALSE(ReadConfig().ReadBool(u"IsDeleteURL", u"Value", true));
    // The rest of the file is as it was.
    EXPECT_EQ(ReadConfig().ReadString(u"ToBrowser1", u"ExeName", u""), kBrowserB);
}

// The two ways of cleaning addresses: each its own check item, off until the user turns it on,
// written at once, and used by the roads from then on.
struct CleaningItemCase {
    const char* name;
    MenuCommand command;
    // A pointer to the member, so that one test body can read whichever of the two flags the case
    // is about.
    bool CleaningChoices::*choice;
    const char16_t* key;
    // The key of the other choice, which has to stay out of the file when only this one is ticked.
    const char16_t* otherKey;
};

class CleaningItem : public IconMenuTest, public ::testing::WithParamInterface<CleaningItemCase> {};

TEST_P(CleaningItem, IsOffByDefaultThenTickedAndWrittenAtOnce) {
    const CleaningItemCase& c = GetParam();
    // Neither choice is on at first, so what is ticked and written further down comes from the
    // command.
    EXPECT_FALSE(parts.options.Cleaning().Any());
    ASSERT_FALSE(LineShown(parts.menu, menuView, c.command).checked);

    parts.menu.Choose(c.command);
    EXPECT_TRUE(parts.options.Cleaning().*c.choice);
    // Adds the two flags as numbers: a sum of 1, together with the check above, means that the
    // other flag stayed off.
    EXPECT_EQ(
        parts.options.Cleaning().trackingParameters + parts.options.Cleaning().redirectWrappers, 1);
    EXPECT_TRUE(LineShown(parts.menu, menuView, c.command).checked);
    EXPECT_EQ(ReadConfig().ReadString(u"LinkCleaning", c.key, u""), u"1");
    // The fallback word tells a key that is missing from one written with an empty value; only a
    // missing key gives "absent".
    EXPECT_EQ(ReadConfig().ReadString(u"LinkCleaning", c.otherKey, u"absent"), u"absent");

    // The second choice of the same command takes the first one back.
    parts.menu.Choose(c.command);
    EXPECT_FALSE(parts.options.Cleaning().Any());
    EXPECT_FALSE(LineShown(parts.menu, menuView, c.command).checked);
    EXPECT_FALSE(ReadConfig().ReadBool(u"LinkCleaning", c.key, false));
    // The rest of the file is as it was.
    EXPECT_EQ(ReadConfig().ReadString(u"ToBrowser1", u"ExeName", u""), kBrowserB);
}

// The two cases mirror each other, each naming the other's key as the one to leave alone.
INSTANTIATE_TEST_SUITE_P(
    Both, CleaningItem,
    ::testing::Values(CleaningItemCase{"TrackingParameters", MenuCommand::RemoveTracking,
                                       &CleaningChoices::trackingParameters, u"TrackingParameters",
                                       u"RedirectWrappers"},
                      CleaningItemCase{"RedirectWrappers", MenuCommand::OpenRedirectTargets,
                                       &CleaningChoices::redirectWrappers, u"RedirectWrappers",
                                       u"TrackingParameters"}),
    [](const auto& info) { return std::string(info.param.name); });

// What the file holds is in place after the start, and the menu shows it so.
TEST_F(StartUpFixture, StoredCleaningChoicesAreTickedAfterTheStart) {
    InstallBrowser(kBrowserA);
    // Has to be written before Start(), which reads it. The two values differ, so mixing up the
    // keys would show in the checks below.
    WriteConfig(std::u16string(u"[ToBrowser0]\r\nExeName=") + kBrowserA +
                u"\r\n[LinkCleaning]\r\nTrackingParameters=0\r\nRedirectWrappers=1\r\n");
    Start();
    EXPECT_FALSE(parts.options.Cleaning().trackingParameters);
    EXPECT_TRUE(parts.options.Cleaning().redirectWrappers);
    EXPECT_FALSE(LineShown(parts.menu, menuView, MenuCommand::RemoveTracking).checked);
    EXPECT_TRUE(LineShown(parts.menu, menuView, MenuCommand::OpenRedirectTargets).checked);
}

TEST_F(IconMenuTest, ClipboardItemIsEnabledByTheAddressRule) {
    // The prefix has to stand at the very beginning in lower case. "file:" alone is enough, while
    // a leading space, a capital or the cut-off "htt" leaves the line greyed.
    const std::pair<std::u16string, bool> cases[] = {
        {u"http://example.com/", true},
        {u"https://example.com/", true},
        {u"file:", true},
        {u"file:///C:/a.html", true},
        {u"HTTP://example.com/", false},
        {u"File:///C:/a.html", false},
        {u"htt", false},
        {u"", false},
        {u" http://x", false},
    };
    // The menu is opened anew for each text, because the line is enabled by what the clipboard
    // holds at the opening.
    for (const auto& [text, enabled] : cases) {
        desktop.SetClipboardText(text);
        EXPECT_EQ(LineShown(parts.menu, menuView, MenuCommand::ClearClipboard).enabled, enabled)
            << Utf16ToUtf8(text);
    }
}

TEST_F(IconMenuTest, ClearClipboardLeavesItEmpty) {
    desktop.SetClipboardText(u"http://example.com/");
    parts.menu.Choose(MenuCommand::ClearClipboard);
    EXPECT_EQ(desktop.GetClipboardText(), u"");
    EXPECT_EQ(desktop.ClipboardOpenCount(), 0);
}

TEST_F(IconMenuTest, SettingsCommandMinimisesTheBrowserInFrontAndRaisesTheWindow) {
    const WindowHandle browser = OpenBrowser(kBrowserA, {100, 100, 900, 700});
    // The tick is how the program notices the browser in front; the command below has a browser to
    // minimise only after that.
    program.OnTick();
    ASSERT_EQ(LastBrowserWindow(), browser);
    parts.menu.Choose(MenuCommand::Settings);
    EXPECT_TRUE(desktop.IsIconic(browser));
    EXPECT_TRUE(view.normal);
    EXPECT_TRUE(desktop.Window(view.Handle()).topmost);
    // At least once, not exactly once: the test leaves open how many times the command hides the
    // icon.
    EXPECT_GE(iconWindow.hides, 1);
}

// The menu from the icon: its owner, the program's hidden window, comes in front while it is
// open; the icon stays on the browser, and the browser gets the activation back afterwards unless
// the command opened a window.
struct MenuCloseCase {
    // One command, or none, and whether the browser is the window in front once the menu has
    // closed.
    const char* name;
    std::optional<MenuCommand> chosen;
    bool browserInFrontAfter;
};

class IconMenuClose : public IconMenuTest, public ::testing::WithParamInterface<MenuCloseCase> {};

TEST_P(IconMenuClose, LeavesTheIconOnTheBrowserAndReturnsTheActivation) {
    const WindowHandle browser = OpenBrowser(kBrowserA, {100, 100, 900, 700});
    program.OnTick();
    ASSERT_TRUE(iconWindow.IsVisible());
    // Taken before the menu opens, both to place the press inside the icon and to show later that
    // the icon did not move.
    const Point iconPlace = iconWindow.TopLeft();

    // The menu's owner is in front while it is open, for a second of ticks.
    menuView.whileOpen = [this, iconPlace] {
        ASSERT_EQ(desktop.GetForegroundWindow(), programWindow.Handle());
        for (int tick = 0; tick < 5; ++tick) program.OnTick();
        EXPECT_TRUE(iconWindow.IsVisible());
        EXPECT_EQ(iconWindow.TopLeft(), iconPlace);
        EXPECT_EQ(iconWindow.hides, 0);
    };
    // Has to be set before the press, since the menu opens, closes and carries out the choice
    // within that one call.
    menuView.choice = GetParam().chosen;
    iconWindow.events->OnButtonDown(MouseButton::Right, {iconPlace.x + 10, iconPlace.y + 10});
    // Compares two truth values, so a case marked false fails if the browser does come back to the
    // front.
    EXPECT_EQ(desktop.GetForegroundWindow() == browser, GetParam().browserInFrontAfter);
}

// Commands that only change a setting or the clipboard give the browser its activation back, just
// like closing the menu. The ones marked false bring up something of their own, which has to keep
// the front.
INSTANTIATE_TEST_SUITE_P(
    Cases, IconMenuClose,
    ::testing::Values(MenuCloseCase{"NothingChosen", std::nullopt, true},
                      MenuCloseCase{"CloseMenu", MenuCommand::CloseMenu, true},
                      MenuCloseCase{"ClearOnSwitch", MenuCommand::ClearOnSwitch, true},
                      MenuCloseCase{"ClearClipboard", MenuCommand::ClearClipboard, true},
                      MenuCloseCase{"Settings", MenuCommand::Settings, false},
                      MenuCloseCase{"About", MenuCommand::About, false},
                      MenuCloseCase{"ShowBrowsers", MenuCommand::ShowBrowsers, false},
                      MenuCloseCase{"Help", MenuCommand::Help, false},
                      MenuCloseCase{"BrowserForLinks", MenuCommand::BrowserForLinks, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IconMenuTest, OnceClosedTheProgramInFrontClosesTheIconAgain) {
    OpenBrowser(kBrowserA, {100, 100, 900, 700});
    program.OnTick();
    // Chosen so that the activation does not go back to the browser when the menu closes.
    menuView.choice = MenuCommand::About;  // the About window keeps the front
    parts.menu.PopUp({});
    // The same window in front kept the icon alive while the menu was open. With the menu closed
    // that exception has to be over, and the next tick hides the icon.
    desktop.SetForeground(programWindow.Handle());
    program.OnTick();
    EXPECT_FALSE(iconWindow.IsVisible());
}

TEST_F(IconMenuTest, MenuFromTheTrayGivesNoBrowserTheActivation) {
    const WindowHandle browser = OpenBrowser(kBrowserA, {100, 100, 900, 700});
    program.OnTick();
    fakes::FakeWindow taskbar;
    // Gives the window a process of its own, so the next tick sees a program in front that is not
    // the browser.
    taskbar.process = desktop.AddProcess({u"C:\\Windows\\explorer.exe"});
    const WindowHandle tray = desktop.AddWindow(taskbar);
    desktop.SetForeground(tray);
    // The second tick lets the program see that the browser has lost the front before the tray
    // menu opens.
    program.OnTick();

    programWindow.events->OnTrayMenu({1800, 1040});
    // Makes sure that the menu did open; otherwise the check below would hold without testing
    // anything.
    ASSERT_EQ(menuView.popUps.size(), 1u);
    EXPECT_NE(desktop.GetForegroundWindow(), browser);
}

// The menu's round: it opens where the right press was, shows the nineteen lines with only the
// commands live, and what the user picked is carried out once it has closed, the hint put away.
enum class PressRoad { Tray, Icon };

class IconMenuPress : public IconMenuTest, public ::testing::WithParamInterface<PressRoad> {
  protected:
    // Both ways in get the same point, so the test can expect the menu there whichever one was
    // used.
    void Press(Point at) {
        if (GetParam() == PressRoad::Tray) programWindow.events->OnTrayMenu(at);
        if (GetParam() == PressRoad::Icon) iconWindow.events->OnButtonDown(MouseButton::Right, at);
    }
};

TEST_P(IconMenuPress, OpensAtThePressAndCarriesOutTheChoice) {
    OpenBrowser(kBrowserA, {100, 100, 900, 700});
    program.OnTick();
    // Shown beforehand so that finding it hidden at the end means the menu put it away.
    iconWindow.ShowIdleHint(IdleHintPlace::RightEdge);
    menuView.choice = MenuCommand::About;
    // Starts at -1 so that a callback that never ran cannot pass for "zero shows while the menu
    // was open".
    int aboutShowsWhileMenuOpen = -1;
    menuView.whileOpen = [&] { aboutShowsWhileMenuOpen = aboutWindow.shows; };

    // The choice has been carried out by the time this returns, so the About window is counted
    // once inside the callback and once after the press.
    Press({640, 90});

    ASSERT_EQ(menuView.popUps.size(), 1u);
    EXPECT_EQ(menuView.popUps[0].at, (Point{640, 90}));
    const std::vector<MenuLine>& lines = menuView.popUps[0].lines;
    const std::vector<MenuItem>& items = IconMenuItems();
    // Stops the test on a mismatch, since the loop indexes both lists together.
    ASSERT_EQ(lines.size(), items.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].item.caption, items[i].caption) << i + 1;
        EXPECT_EQ(lines[i].item.command, items[i].command) << i + 1;
        const bool isCommand = items[i].kind == MenuItem::Kind::Command;
        // Nothing on the clipboard: the clipboard line is the one command that is greyed.
        const bool live = isCommand && items[i].command != MenuCommand::ClearClipboard;
        EXPECT_EQ(lines[i].enabled, live) << i + 1;
        // No shortcut exists and no option has been turned on in this fixture, so no line may
        // carry a tick.
        EXPECT_FALSE(lines[i].checked) << i + 1;
    }
    EXPECT_EQ(aboutShowsWhileMenuOpen, 0);
    EXPECT_EQ(aboutWindow.shows, 1);
    EXPECT_EQ(iconWindow.hint, fakes::FakeIconWindow::Hint::Hidden);
}

INSTANTIATE_TEST_SUITE_P(Roads, IconMenuPress, ::testing::Values(PressRoad::Tray, PressRoad::Icon),
                         [](const auto& info) {
                             return std::string(info.param == PressRoad::Tray ? "Tray" : "Icon");
                         });

TEST_F(IconMenuTest, TrayClickBringsBackOnlyAPutAwayWindow) {
    ASSERT_FALSE(view.normal);  // two browsers registered: the start minimised it
    parts.menu.OnTrayClick();
    EXPECT_TRUE(view.normal);
    // Cleared between the clicks, so the empty journal after the second one shows that a window
    // already up is left alone.
    journal.clear();
    parts.menu.OnTrayClick();
    EXPECT_TRUE(journal.empty());
}

TEST_F(IconMenuTest, CommandsReachTheirWindows) {
    parts.menu.Choose(MenuCommand::ShowBrowsers);
    EXPECT_EQ(listWindow.shows, 1);
    parts.menu.Choose(MenuCommand::About);
    EXPECT_EQ(aboutWindow.shows, 1);
    parts.menu.Choose(MenuCommand::Help);
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].file, Folder() + u"ReadMe.txt");
    EXPECT_EQ(desktop.shellLaunches[0].show, ShowCommand::ShowNormal);
    parts.menu.Choose(MenuCommand::CloseMenu);
    // Still the one launch from Help: closing the menu starts nothing.
    EXPECT_EQ(desktop.shellLaunches.size(), 1u);
}

// On an English Windows the menu and its messages are English, help is the English ReadMe, and the
// Startup shortcut keeps its one name, so either language finds what the other made.
TEST_F(StartupFolderFixture, EnglishWindowsReadsEnglishButNamesTheShortcutAsEver) {
    // Set before the start and kept in a named local, so that the start, the menu and the messages
    // all fall within it.
    const fakes::TextLanguageScope english(Language::English);
    StartRunning();
    // The English words are spelled out here and below. Text() would follow the language in use
    // and would agree with whatever the program showed.
    EXPECT_EQ(IconMenuItems().front().caption, u"Start with &Windows");
    parts.menu.Choose(MenuCommand::Startup);
    // The Japanese file name is expected on purpose: a name that changed with the language would
    // not match the shortcut made under the other one.
    EXPECT_TRUE(desktop.ReadShellLink(Startup() + u"\\クイルメア.lnk").has_value());
    EXPECT_EQ(ShownTexts(desktop),
              std::vector<std::u16string>{u"Quillmere will start with Windows."});
    EXPECT_EQ(desktop.shownMessages[0].title, u"Quillmere");
    parts.menu.Choose(MenuCommand::Help);
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].file, Folder() + u"ReadMe-en.txt");
}

// The access key of a caption: the letter after a single "&", upper-cased; 0 for none.
char16_t AccessKey(const std::u16string& caption) {
    // Stops one short of the end, so an "&" in the last place, with no letter after it, is never
    // read past.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] == u'&') {
            // Steps over the second half of "&&", which stands for a plain ampersand. In "A && &b"
            // the pair is skipped and the answer is B; "Start with &Windows" gives W.
            ++i;
            continue;
        }
        const char16_t key = caption[i + 1];
        // Only a to z are raised to capitals; a digit or another sign is returned unchanged.
        return key >= u'a' && key <= u'z' ? static_cast<char16_t>(key - u'a' + u'A') : key;
    }
    return 0;
}

// A group of commands may share a key only if it is listed here as a whole.
struct AccessKeyCase {
    Language language;
    // Pairs of commands the historic texts gave one key; pressing it moves between them.
    std::set<std::set<MenuCommand>> sharedOfOld;
};

class IconMenuAccessKeys : public ::testing::TestWithParam<AccessKeyCase> {};

TEST_P(IconMenuAccessKeys, AreOnePerCommandAndDistinct) {
    const fakes::TextLanguageScope chosen(GetParam().language);
    std::map<char16_t, std::set<MenuCommand>> byKey;
    for (const MenuItem& item : IconMenuItems()) {
        if (item.kind != MenuItem::Kind::Command) continue;
        const char16_t key = AccessKey(item.caption);
        // Does not stop the loop, so one run reports each command that lacks a key.
        EXPECT_NE(key, 0) << Utf16ToUtf8(item.caption);
        // The command can be read without a check because lines of other kinds, which carry none,
        // were skipped above.
        byKey[key].insert(*item.command);
    }
    for (const auto& [key, commands] : byKey) {
        if (commands.size() > 1) {
            // Looks for the complete set of commands on that key. A third command given the key of
            // a permitted pair makes a different set and fails.
            EXPECT_TRUE(GetParam().sharedOfOld.contains(commands)) << static_cast<int>(key);
        }
    }
}

// Japanese has one permitted pair; English has none, so there each command needs a key to itself.
INSTANTIATE_TEST_SUITE_P(
    Both, IconMenuAccessKeys,
    ::testing::Values(AccessKeyCase{Language::Japanese,
                                    {{MenuCommand::Startup, MenuCommand::ClearClipboard}}},
                      AccessKeyCase{Language::English, {}}),
    [](const auto& info) {
        return std::string(info.param.language == Language::Japanese ? "Japanese" : "English");
    });

TEST_F(IconMenuTest, ExitChoosesTheEndAndClosesTheSettingsWindow) {
    // Drops what the start wrote, so that the comparison below covers only what Exit caused.
    journal.clear();
    parts.menu.Choose(MenuCommand::Exit);
    EXPECT_TRUE(parts.phase.IsEnding());
    EXPECT_EQ(journal, std::vector<std::string>{"end"});
}

// The menu's line and the settings window's button open the one rules window, with the rules in
// it; opened again it only comes to the front.
TEST_F(IconMenuTest, LinkRulesOpensTheOneRulesWindowFromTheMenuAndTheSettings) {
    // Stored before the window first opens, so the row found further down shows that opening fills
    // in the existing rules.
    ASSERT_TRUE(parts.linkRules.Add({u"example.com", u"", kBrowserA, {}}));
    parts.menu.Choose(MenuCommand::LinkRules);
    EXPECT_EQ(rulesWindow.shows, 1);
    ASSERT_EQ(rulesWindow.rows.size(), 1u);
    EXPECT_EQ(rulesWindow.rows[0].pattern, u"example.com");
    const WindowHandle window = rulesWindow.Handle();
    // The second way in, through the settings window's button. The show count rises to 2 while the
    // handle stays the same, so the window was brought up again and not created a second time.
    program.SettingsWindowEvents().OnLinkRulesButton();
    EXPECT_EQ(rulesWindow.shows, 2);
    EXPECT_EQ(rulesWindow.Handle(), window);
}

}  // namespace
}  // namespace quillmere::testing
