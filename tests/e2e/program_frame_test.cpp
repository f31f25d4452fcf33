/*
 * Checks two plain facts about the program from outside. One test starts a copy, answers its
 * opening request, closes the settings window and expects a minimised window with the process
 * still alive. The other starts nothing and reads the version resource of the built exe.
 */
#include <gtest/gtest.h>

#include "quillmere_session.h"
#include "quillmere_version.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;

TEST(ProgramFrame, ClosingTheSettingsWindowOnlyPutsItAway) {
    ProgramFolder folder;
    QuillmereRun run(folder);
    const auto request = run.WaitForRegisterRequest();
    ASSERT_TRUE(request.has_value());
    const HWND window = request->settingsWindow.handle;
    ASSERT_TRUE(DismissMessageBox(request->box));

    ASSERT_TRUE(RequestClose(window));
    EXPECT_TRUE(WaitUntil([&] { return ::IsIconic(window) != FALSE; }, 10s));
    EXPECT_TRUE(run.Exe().IsRunning());
    // EndSession returns true once the process has exited, so the exit code read next is the final
    // one.
    EXPECT_TRUE(run.EndSession());
    EXPECT_EQ(run.Exe().ExitCode(), 0u);
}

TEST(ProgramFrame, ExeCarriesTheBuildsVersion) {
    const std::wstring exe = (BinFolder() / L"Quillmere.exe").wstring();
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(exe.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<std::byte> block(size);
    ASSERT_TRUE(::GetFileVersionInfoW(exe.c_str(), 0, size, block.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root block is returned as a pointer into `block`, which must outlive `fixed`.
    ASSERT_TRUE(::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), QUILLMERE_VERSION_MAJOR);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), QUILLMERE_VERSION_MINOR);
}

}  // namespace
}  // namespace quillmere::testing
