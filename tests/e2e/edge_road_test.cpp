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

    // The pointer settles on the icon until the program has seen it there (the list opens): under
    // Wine the X server's shape of the colour-keyed icon lags its painting for a moment after a
    // tick raises it, and a pointer arriving then is seen by the browser below.
    const std::optional<POINT> icon = windows.IconCentre();
    ASSERT_TRUE(icon.has_value());
    bool seen = false;
    for (int attempt = 0; attempt < 3 && !seen; ++attempt) {
        ASSERT_TRUE(XGlidePointer(*icon, 6));
        for (const LONG dx : {1, 0, 1, 0}) {
            Sleep(80);
            ASSERT_TRUE(XMovePointer(POINT{icon->x + dx, icon->y}));
        }
        // With no hotkey held, pointing at the icon with a page at hand opens the list.
        seen = WaitUntil([&] { return windows.ListVisible(); }, 3s);
        if (!seen) {
            ASSERT_TRUE(XGlidePointer(POINT{icon->x - 150, icon->y + 250}, 6));
            Sleep(500);
        }
    }
    ASSERT_TRUE(seen) << WideToUtf8(windows.HintText());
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
