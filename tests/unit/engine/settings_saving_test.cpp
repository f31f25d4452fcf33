#include <gmock/gmock.h>

#include "component_fixture.h"
#include "engine/exit_save.h"

namespace quillmere::testing {
namespace {

// The exit save and the settings window's handlers, after the start read the file.
class SettingsSaving : public SettingsWindowComponents {
  protected:
    void SaveAllOnExit() { exitSave.SaveAllOnExit(ExitCause::ProgramExit, view.Handle()); }

    ExitSave exitSave{desktop, store, slots, identity, placement, options, phase, loader, view};
};
using ::testing::Contains;
using ::testing::Not;

TEST_F(SettingsSaving, ExitWritesEverySettingInTheFileLayout) {
    InstallBrowser(u"C:\\Program Files\\Mozilla Firefox\\firefox.exe");
    WriteConfig(
        u"[ToBrowser0]\r\nExeName=C:\\Program Files\\Mozilla Firefox\\firefox.exe\r\n"
        u"BrowserName=Mozilla Firefox\r\n"
        u"[ToBrowser1]\r\nExeName=Microsoft Edge\r\nBrowserName=Microsoft Edge\r\n");
    LoadAsTheStartDoes();
    options.SetClearsClipboard(true);
    handlers.OnMarginSliderMoved(-300);

    SaveAllOnExit();

    const IniDocument ini = ReadConfig();
    EXPECT_EQ(ini.ReadInteger(u"ToBrowser", u"Count", 0), 6);
    EXPECT_EQ(ini.ReadString(u"ToBrowser0", u"BrowserName", u""), u"Mozilla Firefox");
    EXPECT_EQ(ini.ReadString(u"ToBrowser1", u"ExeName", u""), u"Microsoft Edge");
    EXPECT_EQ(ini.ReadInteger(u"HotKey1", u"Value", 0), 113);
    EXPECT_EQ(ini.ReadString(u"HotKey5", u"Name", u""), u"[F6]");
    EXPECT_TRUE(ini.Find(u"ToBrowser5", u"ExeName").has_value());  // empty slots are written too
    EXPECT_EQ(ini.ReadInteger(u"IconFormRightMargin", u"Value", 0), 300);
    EXPECT_EQ(ini.ReadInteger(u"NoHotKeyBrowser", u"ID", 0), 1);
    EXPECT_EQ(ini.ReadString(u"IsDeleteURL", u"Value", u""), u"1");
    // The file is UTF-16 with a BOM, which the Windows profile functions read as Unicode.
    EXPECT_EQ(desktop.ReadFileBytes(ConfigPath())->substr(0, 2), "\xFF\xFE");
}

TEST_F(SettingsSaving, ExitRemovesTheSectionsAndIconsOfSlotsThatNoLongerExist) {
    WriteConfig(
        u"[ToBrowser]\r\nCount=6\r\n"
        u"[ToBrowser6]\r\nExeName=C:\\x.exe\r\n[HotKey6]\r\nValue=-1\r\n"
        u"[ToBrowser7]\r\nExeName=C:\\y.exe\r\n[HotKey7]\r\nValue=-1\r\n"
        u"[HotKey9]\r\nValue=5\r\n"               // its partner is already gone: stays
        u"[tobrowser8]\r\nExeName=C:\\z.exe\r\n"  // other case: never matched
        u"[Custom]\r\nKey=1\r\n");
    desktop.CreateDirectories(Folder() + u"Data");
    // "browser12" differs from a slot's file by case only; it is not Browser7's name either, so
    // it is its own file on a case-insensitive file system too.
    for (const char16_t* name : {u"Browser6.ico", u"Browser7.ico", u"Browser10.ico", u"Edge.ico",
                                 u"Logo.ico", u"browser12.ico", u"Browser2.ico", u"notes.txt"})
        desktop.WriteHostFile(DataPath(name), "x");
    LoadAsTheStartDoes();

    SaveAllOnExit();

    const std::vector<std::u16string> sections = ReadConfig().SectionNames();
    EXPECT_THAT(sections, Not(Contains(u"ToBrowser6")));
    EXPECT_THAT(sections, Not(Contains(u"HotKey6")));
    EXPECT_THAT(sections, Not(Contains(u"ToBrowser7")));
    EXPECT_THAT(sections, Not(Contains(u"HotKey7")));
    EXPECT_THAT(sections, Contains(u"HotKey9"));
    EXPECT_THAT(sections, Contains(u"tobrowser8"));
    EXPECT_THAT(sections, Contains(u"Custom"));
    EXPECT_THAT(sections, Contains(u"ToBrowser5"));
    EXPECT_EQ(desktop.ListFiles(Folder() + u"Data"),
              (std::vector<std::u16string>{u"Browser2.ico", u"Edge.ico", u"Logo.ico",
                                           u"browser12.ico", u"notes.txt"}));
}

TEST_F(SettingsSaving, SlotsAboveTheBoundKeepTheirSectionsIconsAndStoredCount) {
    std::u16string text = u"[ToBrowser]\r\nCount=100\r\n";
    desktop.CreateDirectories(Folder() + u"Data");
    for (int slot = 0; slot < 100; ++slot) {
        const std::u16string n = Utf8ToUtf16(std::to_string(slot));
        text += u"[ToBrowser" + n + u"]\r\nBrowserName=B" + n + u"\r\n[HotKey" + n +
                u"]\r\nValue=-1\r\n";
        desktop.WriteHostFile(DataPath(u"Browser" + n + u".ico"), "icon");
    }
    WriteConfig(text);
    LoadAsTheStartDoes();
    ASSERT_EQ(Slots().Count(), 64);

    SaveAllOnExit();

    const IniDocument ini = ReadConfig();
    EXPECT_EQ(ini.ReadInteger(u"ToBrowser", u"Count", 0), 100);
    EXPECT_EQ(ini.ReadString(u"ToBrowser63", u"BrowserName", u""), u"B63");
    EXPECT_EQ(ini.ReadString(u"ToBrowser99", u"BrowserName", u""), u"B99");
    EXPECT_TRUE(ini.Find(u"HotKey64", u"Value").has_value());
    EXPECT_EQ(desktop.ListFiles(Folder() + u"Data").size(), 100u);
}

// Another program holds Config.ini through the start (longer than the read keeps trying), or
// the user marked it read-only: either way it stays as it is for the whole run.
struct UntouchedCase {
    const char* name;
    void (*arrange)(fakes::FakeDesktop& desktop, const std::u16string& config);
    TextId told;
};

class ConfigLeftUntouched : public StartUpFixture,
                            public ::testing::WithParamInterface<UntouchedCase> {};

TEST_P(ConfigLeftUntouched, IsToldOnceAndNeverReplaced) {
    WriteConfig(
        u"[ToBrowser]\r\nCount=8\r\n[ToBrowser6]\r\nExeName=C:\\b\\six.exe\r\n"
        u"BrowserName=Six\r\n");
    desktop.CreateDirectories(Folder() + u"Data");
    desktop.WriteHostFile(DataPath(u"Browser0.ico"), "mine");
    desktop.WriteHostFile(DataPath(u"Browser6.ico"), "mine");
    desktop.SetAssociation(u".html", InstallBrowser(u"C:\\b\\chrome.exe"));
    const auto before = desktop.ReadFileBytes(ConfigPath());
    GetParam().arrange(desktop, ConfigPath());

    Start();
    desktop.AdvanceTime(20000);  // a program holding the file has let go by now
    settingsEvents.OnCloseButton();
    SaveAllOnExit();

    const std::u16string told = Text(GetParam().told) + ConfigPath();
    EXPECT_EQ(std::count_if(desktop.shownMessages.begin(), desktop.shownMessages.end(),
                            [&](const fakes::ShownMessage& m) { return m.text == told; }),
              1);
    EXPECT_EQ(desktop.ReadFileBytes(ConfigPath()), before);
    EXPECT_EQ(desktop.ReadFileBytes(DataPath(u"Browser0.ico")), "mine");
    EXPECT_EQ(desktop.ReadFileBytes(DataPath(u"Browser6.ico")), "mine");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigLeftUntouched,
    ::testing::Values(UntouchedCase{"HeldByAnotherProgram",
                                    [](fakes::FakeDesktop& d, const std::u16string& config) {
                                        d.LockFile(config, d.Now() + 10000);
                                    },
                                    TextId::ConfigUnreadable},
                      UntouchedCase{"MarkedReadOnly",
                                    [](fakes::FakeDesktop& d, const std::u16string& config) {
                                        d.SetReadOnly(config, true);
                                    },
                                    TextId::ConfigReadOnly}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsSaving, ExitWithoutADataFolderStillEnds) {
    LoadAsTheStartDoes();
    desktop.RemoveFile(Folder() + u"Data");  // not a file: nothing happens
    std::filesystem::remove_all(desktop.HostPath(Folder() + u"Data"));
    SaveAllOnExit();
    EXPECT_TRUE(desktop.FileExists(ConfigPath()));
}

// Each action that writes at once tells of a refusal itself, once, in a box owned by the window
// the user acted in; the old file stays.
struct RefusedWriteCase {
    const char* name;
    void (*act)(Program& program);
    // True for the action taken from the menu, whose box belongs to the icon window. The others
    // belong to the settings window.
    bool ownedByIconWindow;
};

// GoogleTest finds this by the argument's type and uses it to print the parameter. Without it the
// struct is printed as raw bytes, function pointer included.
void PrintTo(const RefusedWriteCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedWrite : public StartUpFixture,
                     public ::testing::WithParamInterface<RefusedWriteCase> {};

TEST_P(RefusedWrite, IsToldOnceWithTheFileNameAndKeepsTheOldFile) {
    WriteConfig(u"[ToBrowser0]\r\nBrowserName=Keep\r\n");
    Start();
    desktop.shownMessages.clear();
    desktop.writesFail = true;

    GetParam().act(program);

    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    const fakes::ShownMessage& shown = desktop.shownMessages[0];
    EXPECT_EQ(shown.text, Text(TextId::ConfigWriteFailed) + ConfigPath());
    EXPECT_EQ(shown.title, Text(TextId::ProductName));
    EXPECT_EQ(shown.flags, mb::kIconError);
    EXPECT_EQ(shown.owner, GetParam().ownedByIconWindow ? iconWindow.Handle() : view.Handle());
    desktop.writesFail = false;
    EXPECT_EQ(ReadConfig().ReadString(u"ToBrowser0", u"BrowserName", u""), u"Keep");
    EXPECT_FALSE(ReadConfig().Find(u"ToBrowser", u"Count").has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Actions, RefusedWrite,
    ::testing::Values(
        RefusedWriteCase{"Exit", [](Program& p) { p.PartsForTests().end.Exit(); }, false},
        RefusedWriteCase{"CloseButton",
                         [](Program& p) { p.SettingsWindowEvents().OnCloseButton(); }, false},
        RefusedWriteCase{"PlacementChosen",
                         [](Program& p) {
                             p.SettingsWindowEvents().OnPlacementChosen(IconPlacement::OutsideLeft);
                         },
                         false},
        RefusedWriteCase{"AddButton", [](Program& p) { p.SettingsWindowEvents().OnAddButton(); },
                         false},
        RefusedWriteCase{
            "ClearOnSwitchToggled",
            [](Program& p) { p.PartsForTests().menu.Choose(MenuCommand::ClearOnSwitch); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsSaving, CloseButtonRefusesARegisteredSlotWithoutHotkey) {
    WriteConfig(
        u"[ToBrowser]\r\nCount=8\r\n[ToBrowser6]\r\nExeName=C:\\b\\six.exe\r\n"
        u"BrowserName=Six\r\n");
    LoadAsTheStartDoes();
    desktop.shownMessages.clear();
    desktop.RemoveFile(ConfigPath());

    handlers.OnCloseButton();

    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::SetHotkey, u"Six"));
    EXPECT_EQ(journal.back(), "focus change hotkey 6");
    EXPECT_FALSE(desktop.FileExists(ConfigPath()));  // nothing saved
}

TEST_F(SettingsSaving, CloseButtonMinimisesRestoresTheBrowserAndSavesOnlyTheSlots) {
    const std::u16string exe = InstallBrowser(u"C:\\b\\a.exe");
    LoadAsTheStartDoes();
    Slots().SetExeName(0, exe);
    fakes::FakeWindow window;
    window.rect = {0, 0, 800, 600};
    window.process = desktop.AddProcess({exe});
    const WindowHandle browser = desktop.AddWindow(window);
    desktop.SetForeground(browser);
    (void)tracker.Tick();  // the icon goes on the browser
    handlers.ShowOverBrowser();
    ASSERT_TRUE(desktop.IsIconic(browser));
    ASSERT_TRUE(view.normal);
    Slots().SetName(0, u"名前");

    handlers.OnCloseButton();

    EXPECT_FALSE(view.normal);
    EXPECT_FALSE(desktop.IsIconic(browser));
    desktop.ShowWindow(browser, ShowCommand::MinimizeNoActivate);
    handlers.OnCloseButton();  // restored once, not at every close
    EXPECT_TRUE(desktop.IsIconic(browser));
    const IniDocument ini = ReadConfig();
    EXPECT_EQ(ini.ReadString(u"ToBrowser0", u"BrowserName", u""), u"名前");
    EXPECT_FALSE(ini.Find(u"ToBrowser", u"Count").has_value());
    EXPECT_FALSE(ini.Find(u"NoHotKeyBrowser", u"ID").has_value());
}

}  // namespace
}  // namespace quillmere::testing
