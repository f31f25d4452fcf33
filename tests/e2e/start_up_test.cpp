/*
 * Runs the program from a fresh folder and checks its start-up: which message box appears, whether
 * the settings window opens normal or minimised, and what ends up on disk. Browsers, Config.ini
 * and the file association are put in place before the QuillmereRun is constructed, because the
 * start acts on them. A box that appears is dismissed before the session is ended. Config.ini is
 * read back only after EndSession, since the saved slots are expected there from the end of the
 * session.
 */
#include <windows.h>
// The Windows headers below need windows.h before them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <shellapi.h>

#include "core/utf16.h"
#include "quillmere_session.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::Not;

// The break is a bare \r, while the missing-executable message further down uses \r\n. Evening
// them out would change the text the test waits for.
const std::wstring kAlreadyRunning =
    L"「クイルメア」は既に起動しています。\rタスクトレイを確認してください。";

// Both runs use the same folder, and the first has its register request answered so that it is
// idle in the background. The locals are destroyed in reverse order: second run, first run, then
// the folder they run from.
TEST(StartUp, SecondStartShowsTheMessageOnceAndTheFirstKeepsRunning) {
    ProgramFolder folder;
    QuillmereRun first(folder);
    ASSERT_TRUE(first.DismissRegisterRequest());

    QuillmereRun second(folder);
    ASSERT_TRUE(second.Started());
    const auto message = second.WaitForMessageBox(kAlreadyRunning);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(second.CountMessageBoxes(), 1);
    EXPECT_FALSE(second.WaitForSettingsWindow(0ms).has_value());  // no window of its own
    // No owner, in contrast to the register request, whose owner is the settings window.
    EXPECT_EQ(::GetWindow(*message, GW_OWNER), nullptr);
    SaveShot(L"start-up-second-instance");

    ASSERT_TRUE(DismissMessageBox(*message));
    ASSERT_TRUE(second.Exe().WaitForExit(20s));
    EXPECT_EQ(second.Exe().ExitCode(), 0u);
    // Checked only once the second process has exited, so this also covers anything its exit could
    // do to the first.
    EXPECT_TRUE(first.Exe().IsRunning());
    EXPECT_TRUE(first.WaitForSettingsWindow(0ms).has_value());
    EXPECT_TRUE(first.EndSession());
}

TEST(StartUp, FirstStartInAnEmptyFolderTakesTheDefaultBrowserAndAsksForTwo) {
    ProgramFolder folder;
    QuillmereRun run(folder);
    const auto request = run.WaitForRegisterRequest();
    ASSERT_TRUE(request.has_value());
    const WindowInfo& window = request->settingsWindow;
    EXPECT_EQ(::GetWindow(request->box, GW_OWNER), window.handle);
    EXPECT_FALSE(::IsIconic(window.handle));  // opened in normal state
    EXPECT_TRUE(std::filesystem::is_directory(folder.DataPath()));
    EXPECT_FALSE(std::filesystem::exists(folder.ConfigPath()));  // not created at start-up
    SaveShot(L"start-up-first-start");
    ASSERT_TRUE(DismissMessageBox(request->box));

    // Ending the session is what creates Config.ini here: it was absent a moment ago, so reading
    // it any earlier would find nothing.
    ASSERT_TRUE(run.EndSession());
    const auto ini = folder.ReadConfig();
    ASSERT_TRUE(ini.has_value());
    const std::u16string exe = ini->ReadString(u"ToBrowser0", u"ExeName", u"");
    // Only the file name is looked for, as the folder in front of it belongs to the Wine
    // installation.
    EXPECT_NE(exe.find(u"winebrowser.exe"), std::u16string::npos);
    EXPECT_EQ(ini->ReadString(u"ToBrowser0", u"BrowserName", u""), u"winebrowser");
    EXPECT_EQ(ini->ReadInteger(u"ToBrowser", u"Count", 0), 6);

    // The slot's icon file exists exactly when the browser's executable has an icon.
    HICON icon = ::ExtractIconW(::GetModuleHandleW(nullptr),
                                reinterpret_cast<const wchar_t*>(exe.c_str()), 0);
    // ExtractIconW returns null when the file holds no icon and 1 when it is not an executable,
    // DLL or icon file. Neither is a handle, so only other values count as an icon and go to
    // DestroyIcon.
    const bool exeHasIcon = icon != nullptr && reinterpret_cast<std::uintptr_t>(icon) != 1;
    if (exeHasIcon) ::DestroyIcon(icon);
    EXPECT_EQ(std::filesystem::exists(folder.DataPath(L"Browser0.ico")), exeHasIcon);
}

TEST(StartUp, DefaultBrowserWithAnIconGetsItsIconFileInData) {
    ProgramFolder folder;
    const auto browser = folder.InstallBrowser(L"firefox.exe");
    // Web pages opened with a browser that has an icon in its file.
    const FileAssociation association(L".html", browser, L"htmlfile");

    // The association must exist before this line, because the default browser is looked up during
    // the start. Being declared earlier, it also outlives the run.
    QuillmereRun run(folder);
    const auto request = run.WaitForRegisterRequest();
    ASSERT_TRUE(request.has_value());
    // Looked at while the box is still open, so the icon file has to come from the start and not
    // from the save at the end.
    EXPECT_TRUE(std::filesystem::exists(folder.DataPath(L"Browser0.ico")));
    SaveShot(L"start-up-default-browser-with-icon");
    ASSERT_TRUE(DismissMessageBox(request->box));
    ASSERT_TRUE(run.EndSession());

    const auto ini = folder.ReadConfig();
    ASSERT_TRUE(ini.has_value());
    EXPECT_EQ(ini->ReadString(u"ToBrowser0", u"ExeName", u""), ToU16(browser));
    // The stored name is not simply the file name without its extension, as it was for
    // winebrowser: firefox.exe gives "Mozilla Firefox".
    EXPECT_EQ(ini->ReadString(u"ToBrowser0", u"BrowserName", u""), u"Mozilla Firefox");
}

TEST(StartUp, EightSlotsAreWrittenBackAtTheEndOfTheSessionWithStaleEntriesRemoved) {
    ProgramFolder folder;
    const auto browserA = folder.InstallBrowser(L"browserA.exe");
    const auto browserB = folder.InstallBrowser(L"browserB.exe");
    // Count=8 makes slots 0 to 7 valid, so ToBrowser9 and HotKey9 are stale. tobrowser8 is out of
    // range too, but its lower-case spelling should keep it from being taken for a slot section.
    ASSERT_TRUE(
        folder.WriteConfig(u"[ToBrowser]\r\nCount=8\r\n"
                           u"[ToBrowser0]\r\nExeName=" +
                           ToU16(browserA) +
                           u"\r\nBrowserName=ブラウザA\r\n"
                           u"[HotKey0]\r\nValue=112\r\nName=[F1]\r\n"
                           u"[ToBrowser1]\r\nExeName=" +
                           ToU16(browserB) +
                           u"\r\nBrowserName=B\r\n"
                           u"[HotKey1]\r\nValue=113\r\nName=[F2]\r\n"
                           u"[ToBrowser9]\r\nExeName=C:\\old.exe\r\n[HotKey9]\r\nValue=120\r\n"
                           u"[tobrowser8]\r\nExeName=C:\\kept.exe\r\n"
                           u"[NoHotKeyBrowser]\r\nID=1\r\n"));
    // copy_file does not create missing folders, and the program has not run yet to make this one.
    std::filesystem::create_directories(folder.DataPath());
    for (const wchar_t* name : {L"Browser9.ico", L"Browser10.ico", L"Logo.ico", L"browser12.ico"})
        std::filesystem::copy_file(BinFolder() / L"Data" / L"Edge.ico", folder.DataPath(name));

    QuillmereRun run(folder);
    ASSERT_TRUE(run.Started());
    const auto window = run.WaitForSettingsWindow();
    ASSERT_TRUE(window.has_value());
    // Two registered browsers: the window starts minimised and nothing is asked.
    EXPECT_TRUE(WaitUntil([&] { return ::IsIconic(window->handle) != FALSE; }, 10s));
    // Watched for a full second, since a single count could come before a late box.
    EXPECT_TRUE(HoldsThroughout([&] { return run.CountMessageBoxes() == 0; }, 1000ms));
    ASSERT_TRUE(run.EndSession());

    const auto ini = folder.ReadConfig();
    ASSERT_TRUE(ini.has_value());
    EXPECT_EQ(ini->ReadInteger(u"ToBrowser", u"Count", 0), 8);
    EXPECT_EQ(ini->ReadString(u"ToBrowser0", u"BrowserName", u""), u"ブラウザA");
    EXPECT_EQ(ini->ReadString(u"ToBrowser1", u"ExeName", u""), ToU16(browserB));
    for (int slot = 2; slot < 8; ++slot) {
        const std::u16string section = u"HotKey" + Utf8ToUtf16(std::to_string(slot));
        // The input has no HotKey2 to HotKey7. With 0 as the fallback, a missing entry would read
        // as 0 and fail, so -1 proves the value was really written.
        EXPECT_EQ(ini->ReadInteger(section, u"Value", 0), -1) << slot;  // no default beyond six
    }
    const auto sections = ini->SectionNames();
    EXPECT_THAT(sections, Contains(u"ToBrowser7"));
    EXPECT_THAT(sections, Not(Contains(u"ToBrowser9")));
    EXPECT_THAT(sections, Not(Contains(u"HotKey9")));
    EXPECT_THAT(sections, Contains(u"tobrowser8"));
    // Neither this section nor IsDeleteURL was in the input, so both values come from the
    // program's own save.
    EXPECT_EQ(ini->ReadInteger(u"IconFormRightMargin", u"Value", 0), 280);
    EXPECT_EQ(ini->ReadString(u"IsDeleteURL", u"Value", u""), u"0");

    EXPECT_FALSE(std::filesystem::exists(folder.DataPath(L"Browser9.ico")));
    EXPECT_FALSE(std::filesystem::exists(folder.DataPath(L"Browser10.ico")));
    EXPECT_TRUE(std::filesystem::exists(folder.DataPath(L"Logo.ico")));
    // Names are matched with case: "browser12" is not a slot's file.
    EXPECT_TRUE(std::filesystem::exists(folder.DataPath(L"browser12.ico")));
}

TEST(StartUp, RegisteredBrowserWhoseExecutableIsMissingIsReported) {
    ProgramFolder folder;
    const auto browserA = folder.InstallBrowser(L"browserA.exe");
    // Only the path is built and no file is put there, unlike browserA, which is really installed.
    const std::filesystem::path gone = folder.Path() / L"browsers" / L"gone.exe";
    ASSERT_TRUE(folder.WriteConfig(u"[ToBrowser0]\r\nExeName=" + ToU16(browserA) +
                                   u"\r\nBrowserName=A\r\n"
                                   u"[ToBrowser1]\r\nExeName=" +
                                   ToU16(gone) + u"\r\nBrowserName=消えたブラウザ\r\n"));

    QuillmereRun run(folder);
    ASSERT_TRUE(run.Started());
    const auto message = run.WaitForMessageBox(
        L"消えたブラウザの実行ファイルが見つかりません。\r\n設定画面で再登録してください。");
    ASSERT_TRUE(message.has_value());
    SaveShot(L"start-up-missing-executable");
    // The box is closed before the window is waited for, because the window is expected only after
    // the answer.
    ASSERT_TRUE(DismissMessageBox(*message));
    // Then the settings window opens on that slot.
    const auto window = run.WaitForSettingsWindow();
    ASSERT_TRUE(window.has_value());
    // Two slots are filled here as well, yet the window must not stay minimised as it does when
    // both executables exist.
    EXPECT_TRUE(WaitUntil([&] { return ::IsIconic(window->handle) == FALSE; }, 10s));
    EXPECT_TRUE(run.EndSession());
}

}  // namespace
}  // namespace quillmere::testing
