#include <gtest/gtest.h>

#include <filesystem>

#include "driver.h"
#include "test_support.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;

constexpr wchar_t kProductName[] = L"クイルメア";

std::filesystem::path ShotsFolder() { return BinFolder().parent_path() / L"e2e-shots"; }

// A fresh program folder holding a copy of the exe, as a user unzips it.
class ProgramFolder {
public:
    ProgramFolder() {
        std::filesystem::copy_file(BinFolder() / L"Quillmere.exe", folder_.Path() / L"Quillmere.exe");
    }
    const std::filesystem::path& Path() const { return folder_.Path(); }
    std::optional<Process> Start() const {
        return Process::Launch(L"\"" + (Path() / L"Quillmere.exe").wstring() + L"\"", Path());
    }

private:
    TemporaryFolder folder_;
};

TEST(ProgramFrame, StartsItsMainWindowAndEndsWhenItCloses) {
    ProgramFolder program;
    auto quillmere = program.Start();
    ASSERT_TRUE(quillmere.has_value());
    const auto window = WaitForTopLevelWindow(
        [&](const WindowInfo& w) {
            return w.processId == quillmere->Id() && w.visible && w.title == kProductName;
        },
        30s);
    ASSERT_TRUE(window.has_value()) << "no main window appeared";

    std::filesystem::create_directories(ShotsFolder());
    EXPECT_TRUE(SaveScreenshotPng(ShotsFolder() / L"program-frame-main-window.png"));

    ASSERT_TRUE(RequestClose(window->handle));
    ASSERT_TRUE(quillmere->WaitForExit(20s));
    EXPECT_EQ(quillmere->ExitCode(), 0u);
}

TEST(ProgramFrame, EndOfSessionEndsTheProgram) {
    ProgramFolder program;
    auto quillmere = program.Start();
    ASSERT_TRUE(quillmere.has_value());
    const auto window = WaitForTopLevelWindow(
        [&](const WindowInfo& w) { return w.processId == quillmere->Id() && w.visible; }, 30s);
    ASSERT_TRUE(window.has_value());

    // What Windows sends every top-level window when the user logs off.
    DWORD_PTR answer = 0;
    ASSERT_TRUE(::SendMessageTimeoutW(window->handle, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF,
                                      SMTO_ABORTIFHUNG, 10000, &answer));
    EXPECT_NE(answer, 0u);  // it agrees to end
    ::SendMessageTimeoutW(window->handle, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG,
                          10000, nullptr);
    EXPECT_TRUE(quillmere->WaitForExit(20s));
}

TEST(ProgramFrame, ExeCarriesVersion131) {
    const std::wstring exe = (BinFolder() / L"Quillmere.exe").wstring();
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(exe.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<std::byte> block(size);
    ASSERT_TRUE(::GetFileVersionInfoW(exe.c_str(), 0, size, block.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), 1u);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), 31u);
}

}  // namespace
}  // namespace quillmere::testing
