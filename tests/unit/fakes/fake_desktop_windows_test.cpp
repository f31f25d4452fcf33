/*
 * Checks the parts of the fake desktop that imitate windows, monitors, icons, processes, mutexes
 * and dialogs. Tests add objects, get back handles or ids, and then change the live object through
 * accessors such as Window() and Process() before asking the same questions the program would ask.
 * Handles that are destroyed or unknown must give empty or zero answers instead of failing.
 * Dialogs and program launches take their results from lists filled beforehand and record each
 * call, so a test can look at both sides.
 */
#include <gtest/gtest.h>

#include "fakes/fake_desktop.h"

namespace quillmere::fakes {
namespace {

// Builds a window with only title and rectangle set. All other fields keep the defaults of
// FakeWindow, and tests change them before or after adding it.
FakeWindow BrowserWindow(std::u16string title, Rect rect) {
    FakeWindow window;
    window.title = std::move(title);
    window.rect = rect;
    return window;
}

TEST(FakeDesktopWindows, MinimisingTheForegroundWindowActivatesTheNextVisibleOne) {
    FakeDesktop desktop;
    const WindowHandle below = desktop.AddWindow(BrowserWindow(u"below", {0, 0, 100, 100}));
    const WindowHandle hidden = desktop.AddWindow(BrowserWindow(u"hidden", {0, 0, 100, 100}));
    // The hidden window is a candidate that must be passed over when the foreground window is
    // minimised.
    desktop.Window(hidden).visible = false;
    const WindowHandle top = desktop.AddWindow(BrowserWindow(u"top", {0, 0, 100, 100}));
    desktop.SetForeground(top);

    desktop.ShowWindow(top, ShowCommand::MinimizeNoActivate);
    EXPECT_TRUE(desktop.IsIconic(top));
    EXPECT_EQ(desktop.GetForegroundWindow(), below);

    // ShowNormal does three things at once: it restores the window, makes it the foreground window
    // and puts it first in the z-order.
    desktop.ShowWindow(top, ShowCommand::ShowNormal);
    EXPECT_FALSE(desktop.IsIconic(top));
    EXPECT_EQ(desktop.GetForegroundWindow(), top);
    EXPECT_EQ(desktop.ZOrder().front(), top);
}

// The frame Windows 10 and 11 show lies inside the window rectangle by the invisible borders; a
// minimised window has the far-off rectangle either way.
TEST(FakeDesktopWindows, VisibleFrameIsTheRectangleLessItsInvisibleBorders) {
    FakeDesktop desktop;
    const WindowHandle window = desktop.AddWindow(BrowserWindow(u"page", {93, 50, 1107, 757}));
    // Without insets the two rectangles are equal, so any difference below comes from the borders
    // alone.
    EXPECT_EQ(desktop.GetVisibleFrame(window), desktop.GetWindowRect(window));
    desktop.Window(window).frameInsets = FakeWindows::kInvisibleBorders;
    // The borders take 7 from the left, right and bottom and nothing from the top: 93 + 7 = 100,
    // 1107 - 7 = 1100, 757 - 7 = 750, and 50 stays.
    EXPECT_EQ(desktop.GetVisibleFrame(window), (Rect{100, 50, 1100, 750}));
    // The insets are still set here, yet they must not be subtracted from the minimised rectangle.
    desktop.Window(window).minimized = true;
    EXPECT_EQ(desktop.GetVisibleFrame(window), FakeWindows::kMinimizedRect);
}

TEST(FakeDesktopWindows, ChildWindowsStayOutOfTheZOrderAndAreFoundDownToTheirChildren) {
    FakeDesktop desktop;
    const WindowHandle frame = desktop.AddWindow(BrowserWindow(u"frame", {0, 0, 100, 100}));
    FakeWindow child = BrowserWindow(u"child", {0, 0, 50, 50});
    child.parent = frame;
    const WindowHandle inside = desktop.AddWindow(child);
    // The same FakeWindow is added a second time under a new parent. The first child must keep
    // frame as its parent, which the search below confirms by finding both, parent before child.
    child.parent = inside;
    const WindowHandle deeper = desktop.AddWindow(child);
    EXPECT_EQ(desktop.ZOrder(), std::vector<WindowHandle>{frame});
    EXPECT_EQ(desktop.ChildWindows(frame), (std::vector<WindowHandle>{inside, deeper}));
    EXPECT_TRUE(desktop.ChildWindows(deeper).empty());
}

TEST(FakeDesktopWindows, DestroyedWindowAnswersLikeAnInvalidHandle) {
    FakeDesktop desktop;
    const WindowHandle window = desktop.AddWindow(BrowserWindow(u"gone", {0, 0, 10, 10}));
    desktop.SetForeground(window);
    desktop.DestroyWindow(window);
    EXPECT_FALSE(desktop.IsWindowVisible(window));
    EXPECT_FALSE(desktop.GetWindowRect(window).has_value());
    EXPECT_EQ(desktop.GetWindowTitle(window), u"");
    // No other window is left to activate, so the foreground becomes 0 and does not keep the dead
    // handle.
    EXPECT_EQ(desktop.GetForegroundWindow(), 0u);
    EXPECT_EQ(desktop.SendWindowMessage(window, 0x7F, 1, 0), 0);
}

TEST(FakeDesktopWindows, TitleIsCutAt1023Units) {
    FakeDesktop desktop;
    const WindowHandle window =
        desktop.AddWindow(BrowserWindow(std::u16string(1500, u'ア'), {0, 0, 10, 10}));
    EXPECT_EQ(desktop.GetWindowTitle(window).size(), 1023u);
}

TEST(FakeDesktopWindows, WorkAreaComesFromTheMonitorSharingMostOrNearest) {
    FakeDesktop desktop;
    desktop.SetMonitors(
        {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}, {{1920, 0, 3200, 1024}, {1920, 0, 3200, 984}}});
    // The rectangle starts on the first monitor but shares only 120 units of width with it,
    // against 480 with the second, so the larger share wins.
    EXPECT_EQ(desktop.WorkAreaNearest(Rect{1800, 10, 2400, 500}), (Rect{1920, 0, 3200, 984}));
    // This one touches no monitor, so distance decides: it ends 100 units left of the first
    // monitor and 2020 left of the second.
    EXPECT_EQ(desktop.WorkAreaNearest(Rect{-500, 10, -100, 500}), (Rect{0, 0, 1920, 1040}));
    EXPECT_EQ(desktop.WorkAreaNearest(Point{5000, 100}), (Rect{1920, 0, 3200, 984}));
}

TEST(FakeDesktopWindows, HungWindowCostsTheWholeBoundedWaitAndGivesNoIcon) {
    FakeDesktop desktop;
    FakeWindow window = BrowserWindow(u"hung", {0, 0, 10, 10});
    // The window does have a big icon, so the 0 below can only come from its being hung.
    window.bigIcon = desktop.AddIcon(IconImage{1, 1, {0xFF0000FF}, {0}});
    window.hung = true;
    const WindowHandle handle = desktop.AddWindow(window);
    const std::uint32_t before = desktop.Now();
    EXPECT_EQ(desktop.GetWindowIcon(handle, IconSize::Big, 500), 0u);
    // The call itself moves the fake clock by the full 500 ms timeout; no Sleep is involved.
    EXPECT_EQ(desktop.Now() - before, 500u);
}

TEST(FakeDesktopWindows, ExtractedIconsBelongToTheCallerUntilDestroyed) {
    FakeDesktop desktop;
    desktop.SetExecutableIcons(u"C:\\b\\browser.exe", {IconImage{1, 1, {0xFF00FF00}, {0}}});
    const IconHandle icon = desktop.ExtractExecutableIcon(u"C:\\b\\browser.exe", 0);
    ASSERT_NE(icon, 0u);
    // An index past the last icon gives 0 and adds nothing to the live count, which stays at 1
    // below.
    EXPECT_EQ(desktop.ExtractExecutableIcon(u"C:\\b\\browser.exe", 1), 0u);
    EXPECT_EQ(desktop.ReadIconImage(icon)->bgra.front(), 0xFF00FF00u);
    EXPECT_EQ(desktop.LiveExtractedIcons(), 1u);
    desktop.DestroyIcon(icon);
    EXPECT_EQ(desktop.LiveExtractedIcons(), 0u);
    EXPECT_FALSE(desktop.ReadIconImage(icon).has_value());
}

TEST(FakeDesktopWindows, ProcessPathIsEmptyOnceTheProcessEnded) {
    FakeDesktop desktop;
    const ProcessId browser = desktop.AddProcess({u"C:\\b\\browser.exe"});
    EXPECT_EQ(desktop.QueryProcessImagePath(browser), u"C:\\b\\browser.exe");
    // An ended process and an id that was never handed out give the same empty path, so callers
    // cannot tell them apart by it.
    desktop.Process(browser).ended = true;
    EXPECT_EQ(desktop.QueryProcessImagePath(browser), u"");
    EXPECT_EQ(desktop.QueryProcessImagePath(9999), u"");
}

TEST(FakeDesktopWindows, MutexTellsASecondInstanceAndAnAbandonedOne) {
    FakeDesktop desktop;
    EXPECT_EQ(desktop.CreateAndTestMutex(u"M"), 0u);
    // The first call took the mutex, so the second times out. An abandoned mutex gives a third
    // value, different from both.
    EXPECT_EQ(desktop.CreateAndTestMutex(u"M"), kWaitTimeout);
    desktop.SetMutexAbandoned(u"N");
    EXPECT_EQ(desktop.CreateAndTestMutex(u"N"), 0x80u);
}

TEST(FakeDesktopWindows, ScriptedAnswersAndResultsAreUsedInOrderThenDefaults) {
    FakeDesktop desktop;
    // One answer is queued for two questions: the first call uses it up and the second falls back
    // to Yes.
    desktop.messageBoxAnswers = {mb::kIdNo};
    EXPECT_EQ(desktop.ShowMessageBox(1, u"削除しますか?", u"クイルメア", mb::kYesNo), mb::kIdNo);
    EXPECT_EQ(desktop.ShowMessageBox(1, u"again", u"クイルメア", mb::kYesNo), mb::kIdYes);
    desktop.ShowPlainMessage(u"ブラウザ起動に失敗しました。");
    ASSERT_EQ(desktop.shownMessages.size(), 3u);
    // Plain messages are recorded in the same list as message boxes, so the third entry is this
    // one.
    EXPECT_TRUE(desktop.shownMessages[2].plain);

    // As with ShellExecute, a result above 32 means success, so the scripted 2 is a failure and
    // the default is not.
    desktop.shellResults = {2};
    EXPECT_EQ(desktop.ShellOpen(0, u"missing.exe", u"", u"", ShowCommand::ShowNormal), 2);
    EXPECT_GT(desktop.ShellOpen(0, u"b.exe", u"\"https://x/\"", u"", ShowCommand::ShowNormal), 32);
    // The failed launch is recorded too, which puts the second launch at index 1.
    EXPECT_EQ(desktop.shellLaunches[1].parameters, u"\"https://x/\"");
}

TEST(FakeDesktopWindows, MessageBoxLetsEventsRunWhileItIsUp) {
    FakeDesktop desktop;
    int ticks = 0;
    desktop.StartTimer(200, [&] { ++ticks; });
    // The callback runs while ShowMessageBox has not yet returned. Ten rounds of 100 ms make 1000
    // ms, and pumping each round lets the 200 ms timer fire 1000 / 200 = 5 times; a single pump at
    // the end would give one tick.
    desktop.onMessageBox = [&](const ShownMessage&) {
        for (int i = 0; i < 10; ++i) {  // the user reads for a second
            desktop.Sleep(100);
            desktop.PumpMessages();
        }
    };
    desktop.ShowMessageBox(0, u"text", u"クイルメア", mb::kIconInformation);
    EXPECT_EQ(ticks, 5);
}

}  // namespace
}  // namespace quillmere::fakes
