#include <gtest/gtest.h>

#include <string>

#include "core/utf16.h"
#include "driver.h"
#include "icon_and_list.h"
#include "quillmere_session.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;

constexpr RECT kBrowserRect{200, 100, 1000, 600};

// The Edge app is the browser used when no hotkey is held: a click on the icon hands it the page
// on the clipboard through the real command processor, hidden, and the shell's protocol handler
// (the test prefix's stand-in for Edge) receives the address whole.
TEST(EdgeRoad, ClickOnTheIconHandsThePageToTheEdgeHandlerThroughTheCommandProcessor) {
    ProgramFolder folder;
    const std::filesystem::path browserA = folder.InstallBrowser(L"browserA.exe");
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
    const std::wstring page =
        L"https://example.com/edge-road?a=1&b=%22x%22&stamp=" + std::to_wstring(::GetTickCount64());
    ASSERT_TRUE(WriteClipboardText(page));
    ASSERT_TRUE(WaitUntil([&] { return ReadClipboardText() == page; }, 5s));
    Sleep(1000);  // Wine hands a new clipboard to the other processes a moment after it is set

    ASSERT_TRUE(windows.PointAtTheIconUntilTheListOpens()) << WideToUtf8(windows.HintText());
    const std::optional<POINT> icon = windows.IconCentre();
    ASSERT_TRUE(icon.has_value());
    ASSERT_TRUE(XLeftClickAt(*icon));
    const auto launch = WaitForLaunchRecord(
        L"C:\\quillmere-test\\edge.log",
        [&](const LaunchRecord& record) {
            return !record.args.empty() && record.args.back() == L"microsoft-edge:" + page;
        },
        20s);
    SaveShot(L"edge-road");
    EXPECT_TRUE(launch.has_value());
    EXPECT_TRUE(run.EndSession());
}

}  // namespace
}  // namespace quillmere::testing
