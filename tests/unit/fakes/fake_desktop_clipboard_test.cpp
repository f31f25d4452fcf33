/*
 * Exercises the fake desktop's clipboard: counted opens, contention with another program, and the
 * viewer chain that hears of changes. Changes made from outside are scheduled on the fake clock
 * and announced to the chain by a message pump, while the program's own changes are announced when
 * its last ClipboardScope closes. Viewer stands in for a window of the chain, keeping its own link
 * to the next window, so a message sent to the head travels on only because each handler forwards
 * it. Tests that check exact message lists join the chain first and then clear what has been
 * received.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fakes/fake_desktop.h"
#include "platform/clipboard_scope.h"

namespace quillmere::fakes {
namespace {

constexpr std::uint32_t kDraw = wm::kDrawClipboard;
constexpr std::uint32_t kChange = wm::kChangeCbChain;

// A window of the chain that records what reaches it and forwards like a good viewer.
struct Viewer {
    FakeDesktop& desktop;
    WindowHandle handle = 0;
    WindowHandle next = 0;
    std::vector<std::uint32_t> received;

    // The handler captures this, so it writes to this very object. A copied or moved Viewer would
    // leave the registered window updating the old one.
    explicit Viewer(FakeDesktop& d) : desktop(d) {
        FakeWindow window;
        window.handler = [this](std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam) -> std::intptr_t {
            received.push_back(message);
            // When the window that leaves is the direct successor, this viewer takes over the
            // leaver's own next, passed in lParam, and stops the message there. In every other
            // case the message goes on down the chain, so the viewer just before the leaver can
            // still see it.
            if (message == kChange && wParam == next) {
                next = static_cast<WindowHandle>(lParam);
                return 0;
            }
            return desktop.SendWindowMessage(next, message, wParam, lParam);
        };
        handle = desktop.AddWindow(window);
    }
    void Join() { next = desktop.SetClipboardViewer(handle); }
};

TEST(FakeDesktopClipboard, OpensAreCountedSoANestedOpenDoesNotCloseTheOuterOne) {
    FakeDesktop desktop;
    {
        ClipboardScope outer(desktop, 0);
        ASSERT_TRUE(outer.IsOpen());
        {
            ClipboardScope inner(desktop, 0);
            EXPECT_TRUE(inner.IsOpen());
            EXPECT_TRUE(desktop.SetClipboardText(u"https://example.com/"));
            EXPECT_EQ(desktop.ClipboardOpenCount(), 2);
        }
        EXPECT_EQ(desktop.ClipboardOpenCount(), 1);
        EXPECT_EQ(desktop.GetClipboardText(), u"https://example.com/");
    }
    EXPECT_EQ(desktop.ClipboardOpenCount(), 0);
}

TEST(FakeDesktopClipboard, ClipboardHeldByAnotherProgramCannotBeOpenedOrRead) {
    FakeDesktop desktop;
    desktop.ScheduleClipboardText(desktop.Now(), u"secret");
    desktop.SetClipboardHeldByOtherProgram(true);
    // The scope is a temporary that ends with this statement. The count of 0 below shows that a
    // failed open leaves nothing counted.
    EXPECT_FALSE(ClipboardScope(desktop, 0).IsOpen());
    EXPECT_EQ(desktop.GetClipboardText(), u"");
    EXPECT_FALSE(desktop.SetClipboardText(u"x"));
    EXPECT_EQ(desktop.ClipboardOpenCount(), 0);
}

TEST(FakeDesktopClipboard, OtherProgramIsRefusedWhileTheProgramHoldsItAndEachHoldIsRecorded) {
    FakeDesktop desktop;
    const std::uint32_t start = desktop.Now();
    // With a try every 10 ms but one moment per sleep, the tries land at start + 30 (opens), + 55
    // and + 65 (refused) and + 75 (opens): two opens and two refusals.
    desktop.StartOtherProgramOpening(10);
    desktop.Sleep(30);  // one try: a sleep is one moment to the other program
    {
        ClipboardScope outer(desktop, 0);
        desktop.Sleep(25);  // refused
        { ClipboardScope inner(desktop, 0); }
        desktop.Sleep(10);  // refused
    }
    desktop.Sleep(10);
    EXPECT_EQ(desktop.OtherProgramRefusedOpens(), 2);
    EXPECT_EQ(desktop.OtherProgramOpens(), 2);
    ASSERT_EQ(desktop.ClipboardHolds().size(), 1u);  // the nested open is part of the outer hold
    EXPECT_EQ(desktop.ClipboardHolds()[0].openedAt, start + 30);
    EXPECT_EQ(desktop.ClipboardHolds()[0].releasedAt, start + 65);
}

TEST(FakeDesktopClipboard, ExternalChangeReachesTheChainAtTheNextPumpInChainOrder) {
    FakeDesktop desktop;
    Viewer older(desktop);
    older.Join();
    Viewer program(desktop);
    program.Join();
    // The newest viewer heads the chain and points at the one that was head before it.
    EXPECT_EQ(program.next, older.handle);
    older.received.clear();
    program.received.clear();

    desktop.ScheduleClipboardText(desktop.Now() + 5, u"https://a.example/");
    desktop.Sleep(5);
    EXPECT_TRUE(desktop.ClipboardHasText());  // the content changed at once...
    EXPECT_TRUE(program.received.empty());    // ...the news waits for the pump
    desktop.PumpMessages();
    EXPECT_EQ(program.received, std::vector<std::uint32_t>{kDraw});
    EXPECT_EQ(older.received, std::vector<std::uint32_t>{kDraw});
}

TEST(FakeDesktopClipboard, OwnChangeNotifiesWhenTheLastOpenCloses) {
    FakeDesktop desktop;
    Viewer program(desktop);
    program.Join();
    program.received.clear();
    {
        ClipboardScope outer(desktop, 0);
        desktop.EmptyClipboard();
        // Nothing is sent while the clipboard is still open. The closing scope alone delivers the
        // message, with no pump in between.
        EXPECT_TRUE(program.received.empty());
    }
    EXPECT_EQ(program.received, std::vector<std::uint32_t>{kDraw});
    EXPECT_FALSE(desktop.ClipboardHasText());
}

TEST(FakeDesktopClipboard, PictureOnTheClipboardOffersNoText) {
    FakeDesktop desktop;
    desktop.ScheduleClipboardText(desktop.Now(), u"text");
    // Both changes are due at the same moment, so the later scheduled picture is what remains, and
    // it replaces the text.
    desktop.ScheduleClipboardPicture(desktop.Now());
    EXPECT_FALSE(desktop.ClipboardHasText());
    EXPECT_EQ(desktop.GetClipboardText(), u"");
}

TEST(FakeDesktopClipboard, LeavingTheChainRelinksItForTheRemainingViewers) {
    FakeDesktop desktop;
    Viewer first(desktop);
    first.Join();
    Viewer middle(desktop);
    middle.Join();
    Viewer head(desktop);
    head.Join();

    // The middle viewer leaves: the head is told and passes it down until it reaches the
    // viewer just before it.
    desktop.ChangeClipboardChain(middle.handle, middle.next);
    // The message names middle as the leaver and first as its successor. Since head.next was
    // middle, head relinks to first and does not forward.
    EXPECT_EQ(head.next, first.handle);

    // The head leaves: the system makes its successor the head.
    desktop.ChangeClipboardChain(head.handle, head.next);
    EXPECT_EQ(desktop.ClipboardViewerHead(), first.handle);
}

}  // namespace
}  // namespace quillmere::fakes
