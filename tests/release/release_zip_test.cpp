// The release zip as a user meets it: check-release has unpacked it into an empty folder; the
// exe started from a copy of that folder shows its settings window.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "quillmere_session.h"

namespace quillmere::testing {
namespace {

// Where check-release unpacks the zip: beside bin/ in the Windows build folder.
std::filesystem::path UnpackedRelease() {
    return BinFolder().parent_path() / L"release-check" / L"unpacked";
}

TEST(ReleaseZip, UnpackedIntoAnEmptyFolderStartsAndShowsTheSettingsWindow) {
    ASSERT_TRUE(std::filesystem::exists(UnpackedRelease() / L"Quillmere.exe"))
        << "no unpacked release: the test release_is_reproducible makes it";
    ProgramFolder folder(UnpackedRelease());
    ASSERT_FALSE(std::filesystem::exists(folder.ConfigPath()));

    QuillmereRun run(folder);
    const auto request = run.WaitForRegisterRequest();
    ASSERT_TRUE(request.has_value());
    EXPECT_TRUE(::IsWindowVisible(request->settingsWindow.handle));
    EXPECT_FALSE(::IsIconic(request->settingsWindow.handle));
    SaveShot(L"release-zip-first-start");
    ASSERT_TRUE(DismissMessageBox(request->box));

    ASSERT_TRUE(run.EndSession());
    EXPECT_EQ(run.Exe().ExitCode(), 0u);
    // The exit save lands beside the exe, and the zip's Data folder is the one the program uses.
    EXPECT_TRUE(folder.ReadConfig().has_value());
    EXPECT_TRUE(std::filesystem::exists(folder.DataPath(L"Edge.ico")));
}

}  // namespace
}  // namespace quillmere::testing
