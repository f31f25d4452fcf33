#include <filesystem>

#include "start_up_fixture.h"

namespace quillmere::testing {
namespace {

// Sixty-four slots, one with the NonConvert hotkey that the start asks about, and the hand-off
// options away from their defaults: a save of half-loaded settings would change all of it.
std::u16string SixtyFourSlots() {
    std::u16string text = u"[ToBrowser]\r\nCount=64\r\n";
    for (int slot = 0; slot < 64; ++slot) {
        const std::u16string n = Utf8ToUtf16(std::to_string(slot));
        text += u"[ToBrowser" + n + u"]\r\nExeName=C:\\b\\" + n + u".exe\r\nBrowserName=B" + n +
                u"\r\n[HotKey" + n + u"]\r\nValue=" + (slot == 2 ? u"29" : u"120") + u"\r\n";
    }
    return text + u"[NoHotKeyBrowser]\r\nID=5\r\n[IsDeleteURL]\r\nValue=1\r\n";
}

class SessionEnd : public StartUpFixture {
  protected:
    SessionEnd() { desktop.WriteEnvironment(u"LOCALAPPDATA", u"C:\\Users\\u\\AppData\\Local"); }

    // What Windows does at the end of a session, here with the session really ending.
    void EndTheSession() {
        program.OnSessionEnding();
        program.OnSessionEnded();
    }
    // Config.ini becomes a folder: no file can be put in its place.
    void MakeConfigUnwritable() {
        std::filesystem::remove(desktop.HostPath(ConfigPath()));
        std::filesystem::create_directory(desktop.HostPath(ConfigPath()));
    }
    void MakeConfigWritableAgain() { std::filesystem::remove(desktop.HostPath(ConfigPath())); }
};

// The start sequence is interrupted at two moments: while the NonConvert warning is up (the box
// dispatches messages), and after the settings window's part, before the icon window read its
// own two settings.
TEST_F(SessionEnd, DuringTheStartLeavesTheFileByteForByte) {
    WriteConfig(SixtyFourSlots());
    const auto before = desktop.ReadFileBytes(ConfigPath());
    desktop.onMessageBox = [this](const fakes::ShownMessage&) { EndTheSession(); };
    Start();
    EXPECT_EQ(desktop.ReadFileBytes(ConfigPath()), before);
}

TEST_F(SessionEnd, BeforeTheIconWindowsSettingsLeavesTheFileByteForByte) {
    WriteConfig(
        u"[ToBrowser]\r\nCount=8\r\n[NoHotKeyBrowser]\r\nID=5\r\n[IsDeleteURL]\r\nValue=1\r\n");
    const auto before = desktop.ReadFileBytes(ConfigPath());
    program.StartSettingsWindow();
    EndTheSession();
    EXPECT_EQ(desktop.ReadFileBytes(ConfigPath()), before);
}

TEST_F(SessionEnd, CancelledDuringTheStartLetsTheExitSaveLater) {
    WriteConfig(u"[NoHotKeyBrowser]\r\nID=5\r\n");
    program.StartSettingsWindow();
    program.OnSessionEnding();
    program.OnSessionEndCancelled();
    program.StartIconWindow();
    program.StartListWindow();
    program.OnShow();
    program.OnIdle();
    settingsEvents.OnMarginSliderMoved(-320);

    SaveAllOnExit();

    const IniDocument ini = ReadConfig();
    EXPECT_EQ(ini.ReadInteger(u"IconFormRightMargin", u"Value", 0), 320);
    EXPECT_EQ(ini.ReadInteger(u"NoHotKeyBrowser", u"ID", 0), 5);
}

TEST_F(SessionEnd, SaveIsTheOnlyTimeTheSessionEndIsHeldUp) {
    Start();
    program.OnSessionEnding();
    EXPECT_EQ(desktop.sessionEndBlocks,
              (std::vector<std::u16string>{u"block: 設定を保存しています。", u"unblock"}));
    EXPECT_EQ(ReadConfig().ReadInteger(u"ToBrowser", u"Count", 0), 6);
    SaveAllOnExit();
    EXPECT_EQ(desktop.sessionEndBlocks.size(), 2u);
}

// The end is announced more than once (the session's question, the program's own exit): every
// setting is written once, and again only after the session went on after all.
TEST_F(SessionEnd, EveryAnnouncementOfTheEndSavesOnceUntilTheSessionGoesOn) {
    Start();
    program.OnSessionEnding();
    program.OnSessionEnding();
    EXPECT_EQ(desktop.sessionEndBlocks.size(), 2u);  // one save, the end held up once
    settingsEvents.OnMarginSliderMoved(-320);
    parts.end.Exit();
    EXPECT_TRUE(programWindow.ended);
    EXPECT_NE(ReadConfig().ReadInteger(u"IconFormRightMargin", u"Value", 0), 320);

    program.OnSessionEndCancelled();
    program.OnSessionEnding();
    EXPECT_EQ(desktop.sessionEndBlocks.size(), 4u);
    EXPECT_EQ(ReadConfig().ReadInteger(u"IconFormRightMargin", u"Value", 0), 320);
}

// A second start of the program on the same machine, after the first one ended.
struct NextStart {
    explicit NextStart(fakes::FakeDesktop& desktop)
        : programWindow(desktop, journal),
          view(desktop, journal),
          iconWindow(desktop),
          listWindow(desktop),
          aboutWindow(desktop),
          menuView(desktop, programWindow.Handle()),
          rulesWindow(desktop),
          program(desktop, programWindow, view, iconWindow, listWindow, aboutWindow, menuView,
                  rulesWindow) {
        program.StartSettingsWindow();
        program.StartIconWindow();
    }
    std::vector<std::string> journal;
    fakes::FakeProgramWindow programWindow;
    fakes::FakeSettingsView view;
    fakes::FakeIconWindow iconWindow;
    fakes::FakeListWindow listWindow;
    fakes::FakeAboutWindow aboutWindow;
    fakes::FakeMenuView menuView;
    fakes::FakeRulesWindow rulesWindow;
    Program program;
};

TEST_F(SessionEnd, RefusedSaveShowsNothingThenAndIsToldOnceAtTheNextStart) {
    Start();
    desktop.shownMessages.clear();
    MakeConfigUnwritable();

    EndTheSession();

    EXPECT_TRUE(desktop.shownMessages.empty());
    MakeConfigWritableAgain();
    {
        NextStart next(desktop);
        ASSERT_EQ(desktop.shownMessages.size(), 1u);
        EXPECT_EQ(desktop.shownMessages[0].text,
                  Text(TextId::ConfigWriteFailedAtSessionEnd) + ConfigPath());
        EXPECT_EQ(desktop.shownMessages[0].owner, next.view.Handle());
    }
    desktop.shownMessages.clear();
    NextStart again(desktop);
    EXPECT_TRUE(desktop.shownMessages.empty());
}

TEST_F(SessionEnd, RefusedSaveIsToldWhenTheSessionGoesOnAfterAll) {
    Start();
    desktop.shownMessages.clear();
    MakeConfigUnwritable();

    program.OnSessionEnding();
    EXPECT_TRUE(desktop.shownMessages.empty());
    program.OnSessionEndCancelled();

    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_NE(desktop.shownMessages[0].text.find(ConfigPath()), std::u16string::npos);
    MakeConfigWritableAgain();
    desktop.shownMessages.clear();
    NextStart next(desktop);  // already told: not again
    EXPECT_TRUE(desktop.shownMessages.empty());
}

// Why the save is refused; the note of it is kept beside Config.ini whatever stops that file.
enum class Refusal { ConfigIsAFolder, ConfigIsReadOnly };

class RefusedSaves : public SessionEnd, public ::testing::WithParamInterface<Refusal> {
  protected:
    void Refuse(bool refused) {
        if (GetParam() == Refusal::ConfigIsReadOnly) {
            desktop.SetReadOnly(ConfigPath(), refused);
        } else if (refused) {
            MakeConfigUnwritable();
        } else {
            MakeConfigWritableAgain();
        }
    }
};

TEST_P(RefusedSaves, NoteIsKeptInTheProgramFolderAndNothingInTheProfile) {
    Start();
    desktop.shownMessages.clear();
    Refuse(true);

    EndTheSession();

    EXPECT_TRUE(desktop.FileExists(Folder() + u"UnsavedSettings.txt"));
    EXPECT_FALSE(desktop.DirectoryExists(u"C:\\Users\\u\\AppData\\Local\\Quillmere"));
    Refuse(false);
    {
        NextStart next(desktop);
        ASSERT_EQ(desktop.shownMessages.size(), 1u);
        EXPECT_NE(desktop.shownMessages[0].text.find(ConfigPath()), std::u16string::npos);
    }
    EXPECT_FALSE(desktop.FileExists(Folder() + u"UnsavedSettings.txt"));
}

INSTANTIATE_TEST_SUITE_P(Causes, RefusedSaves,
                         ::testing::Values(Refusal::ConfigIsAFolder, Refusal::ConfigIsReadOnly),
                         [](const auto& info) {
                             return info.param == Refusal::ConfigIsAFolder ? "ConfigIsAFolder"
                                                                           : "ConfigIsReadOnly";
                         });

TEST_F(SessionEnd, FolderThatRefusesEveryWriteKeepsNoNoteAndNothingIsToldLater) {
    Start();
    desktop.shownMessages.clear();
    desktop.writesFail = true;

    EndTheSession();

    EXPECT_TRUE(desktop.shownMessages.empty());
    EXPECT_FALSE(desktop.FileExists(Folder() + u"UnsavedSettings.txt"));
    desktop.writesFail = false;
    NextStart next(desktop);
    EXPECT_TRUE(desktop.shownMessages.empty());
}

// The earlier version kept the note in the user's profile, one Config.ini path a line for every
// copy of the program: this copy's line is told once and taken out, the others stay for theirs.
TEST_F(SessionEnd, NoteOfTheEarlierVersionIsToldOnceAndTakenOut) {
    const std::u16string record = u"C:\\Users\\u\\AppData\\Local\\Quillmere\\UnsavedSettings.txt";
    desktop.WriteHostFile(record, Utf16ToUtf8(u"D:\\Other\\Config.ini\n" + ConfigPath() + u"\n"));
    {
        NextStart next(desktop);
        ASSERT_EQ(desktop.shownMessages.size(), 1u);
        EXPECT_NE(desktop.shownMessages[0].text.find(ConfigPath()), std::u16string::npos);
    }
    EXPECT_EQ(desktop.ReadFileBytes(record), std::string("D:\\Other\\Config.ini\n"));
    desktop.shownMessages.clear();
    {
        NextStart again(desktop);
        EXPECT_TRUE(desktop.shownMessages.empty());
    }

    desktop.WriteHostFile(record, Utf16ToUtf8(ConfigPath() + u"\n"));
    NextStart last(desktop);
    EXPECT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_FALSE(desktop.FileExists(record));
}

}  // namespace
}  // namespace quillmere::testing
