#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/utf16.h"
#include "quillmere_session.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;

// Sixty-four registered slots whose executables are not there, slot 2 with the NonConvert
// hotkey the start warns about, and hand-off options away from their defaults.
std::u16string SixtyFourSlots() {
    std::u16string text = u"[ToBrowser]\r\nCount=64\r\n";
    for (int slot = 0; slot < 64; ++slot) {
        const std::u16string n = Utf8ToUtf16(std::to_string(slot));
        text += u"[ToBrowser" + n + u"]\r\nExeName=C:\\gone\\" + n + u".exe\r\nBrowserName=B" + n +
                u"\r\n[HotKey" + n + u"]\r\nValue=" + (slot == 2 ? u"29" : u"120") +
                u"\r\nName=[F9]\r\n";
    }
    return text + u"[NoHotKeyBrowser]\r\nID=5\r\n[IsDeleteURL]\r\nValue=1\r\n";
}

TEST(StoredSettings, SessionEndDuringTheStartLeavesConfigIniByteForByte) {
    ProgramFolder folder;
    ASSERT_TRUE(folder.WriteConfig(SixtyFourSlots()));
    const auto before = ReadFileBytes(folder.ConfigPath());
    ASSERT_TRUE(before.has_value());

    QuillmereRun run(folder);
    // The start waits in the NonConvert warning, dispatching messages: the session ends there.
    const auto warning = run.WaitForMessageBox(
        L"[無変換]"
        L"キーはホットキーに設定できなくなりました。\r\n設定画面を開いてB2のホットキーを変更"
        L"してください。");
    ASSERT_TRUE(warning.has_value());
    SaveShot(L"session-end-during-start");
    ASSERT_TRUE(run.EndSession());

    EXPECT_EQ(ReadFileBytes(folder.ConfigPath()), before);
}

TEST(StoredSettings, RefusedSaveDoesNotHoldUpTheSessionEndAndIsToldAtTheNextStart) {
    ProgramFolder folder;
    {
        QuillmereRun run(folder);
        ASSERT_TRUE(run.DismissRegisterRequest());
        // A folder where Config.ini should go: no file can be put in its place.
        ASSERT_TRUE(std::filesystem::create_directory(folder.ConfigPath()));

        // A box in the way would leave the session waiting until someone pressed OK.
        ASSERT_TRUE(run.EndSession());
        EXPECT_EQ(run.Exe().ExitCode(), 0u);
    }
    ASSERT_TRUE(std::filesystem::remove(folder.ConfigPath()));

    QuillmereRun next(folder);
    const auto told =
        next.WaitForMessageBox(L"Windowsの終了時に設定ファイルに書き込めませんでした。\r\n" +
                               folder.ConfigPath().wstring());
    ASSERT_TRUE(told.has_value());
    SaveShot(L"session-end-refused-save-told");
    ASSERT_TRUE(DismissMessageBox(*told));
    ASSERT_TRUE(next.DismissRegisterRequest());
    EXPECT_TRUE(next.EndSession());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.ConfigPath()));
}

TEST(StoredSettings, ConfigLockedAtTheStartIsToldOnceAndNotOverwrittenAtTheEnd) {
    ProgramFolder folder;
    ASSERT_TRUE(
        folder.WriteConfig(u"[ToBrowser1]\r\nBrowserName=Mine\r\n[IsDeleteURL]\r\nValue=1\r\n"));
    const auto before = ReadFileBytes(folder.ConfigPath());
    ASSERT_TRUE(before.has_value());
    // Another program holds the file open without sharing it while Quillmere starts.
    HANDLE lock = ::CreateFileW(folder.ConfigPath().c_str(), GENERIC_READ, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);

    QuillmereRun run(folder);
    const auto told = run.WaitForMessageBox(
        L"設定ファイルを読み込めなかったため、終了するまで設定ファイルには書き込みません。\r\n" +
        folder.ConfigPath().wstring());
    ::CloseHandle(lock);
    ASSERT_TRUE(told.has_value());
    SaveShot(L"stored-settings-locked-config");
    ASSERT_TRUE(DismissMessageBox(*told));
    ASSERT_TRUE(run.DismissRegisterRequest());
    EXPECT_EQ(run.CountMessageBoxes(), 0);  // told once

    ASSERT_TRUE(run.EndSession());
    EXPECT_EQ(ReadFileBytes(folder.ConfigPath()), before);
}

}  // namespace
}  // namespace quillmere::testing
