#include <gtest/gtest.h>

#include "core/utf16.h"
#include "driver.h"
#include "fakebrowser_launch.h"
#include "icon_and_list.h"
#include "quillmere_session.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;

constexpr RECT kBrowserRect{200, 100, 1000, 600};
constexpr wchar_t kPage[] = L"https://example.com/edge-road?a=1";

// The Edge app is the browser used when no hotkey is held; a click on the icon hands it the
// page on the clipboard through the command processor. A stand-in Cmd.exe in the program
// folder, where the shell looks before the system folder, notes how it was asked to show and
// ends at once, as the command processor does once it has passed the address on.
TEST(EdgeRoad, CommandProcessorIsStartedHidden) {
    ProgramFolder folder;
    const std::filesystem::path browserA = folder.InstallBrowser(L"browserA.exe");
    const std::filesystem::path commandProcessor = folder.InstallBrowser(L"Cmd.exe");
    ASSERT_TRUE(folder.WriteConfig(u"[ToBrowser0]\r\nExeName=" + ToU16(browserA) +
                                   u"\r\n[ToBrowser1]\r\nExeName=Microsoft Edge\r\n"));
    QuillmereRun run(folder);
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForSettingsWindow());
    const auto browser = StartBrowserInFront(browserA, L"https://example.com/start", L"browserA - ",
                                             kBrowserRect, folder.Path());
    ASSERT_TRUE(browser.has_value());
    const IconAndList windows(run.Exe().Id());
    ASSERT_TRUE(WaitUntil([&] { return windows.IconVisible(); }, 10s));
    ASSERT_TRUE(WriteClipboardText(kPage));
    ASSERT_TRUE(WaitUntil([&] { return ReadClipboardText() == kPage; }, 5s));

    const std::optional<POINT> icon = windows.IconCentre();
    ASSERT_TRUE(icon.has_value());
    ASSERT_TRUE(XLeftClickAt(*icon));

    const std::filesystem::path log = LaunchLogOf(commandProcessor);
    const std::filesystem::path shows = fakebrowser::ShowLogPath(log);
    ASSERT_TRUE(WaitUntil(
        [&] { return ReadFileLines(shows).value_or(std::vector<std::string>{}).size() == 1; }, 20s))
        << "the command processor was not started";
    SaveShot(L"edge-road-hidden-command-processor");
    // SW_HIDE: no console window comes up.
    EXPECT_EQ(ReadFileLines(shows), std::vector<std::string>{"show 0"});
    const std::vector<LaunchRecord> launches = ReadLaunchLog(log);
    ASSERT_EQ(launches.size(), 1u);
    ASSERT_GE(launches[0].args.size(), 3u);
    EXPECT_EQ(launches[0].args[1], L"/c");
    EXPECT_EQ(launches[0].args[2].find(L"example.com"), std::wstring::npos);  // in the environment
    EXPECT_TRUE(run.EndSession());
}

}  // namespace
}  // namespace quillmere::testing
