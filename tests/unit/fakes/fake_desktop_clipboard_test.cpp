#include <gtest/gtest.h>

#include <vector>

#include "fakes/fake_desktop.h"
#include "platform/clipboard_scope.h"

namespace quillmere::fakes {
namespace {

// A listening window that records what reaches it.
struct Listener {
    WindowHandle handle = 0;
    std::vector<std::uint32_t> received;

    explicit Listener(FakeDesktop& desktop, bool hung = false) {
        FakeWindow window;
        window.hung = hung;
        window.handler = [this](std::uint32_t message, std::uintptr_t,
                                std::intptr_t) -> std::intptr_t {
            received.push_back(message);
            return 0;
        };
        handle = desktop.AddWindow(window);
        EXPECT_TRUE(desktop.AddClipboardFormatListener(handle));
    }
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

TEST(FakeDesktopClipboard, PictureOnTheClipboardOffersNoText) {
    FakeDesktop desktop;
    desktop.ScheduleClipboardText(desktop.Now(), u"text");
    // Both changes are due at the same moment, so the later scheduled picture is what remains, and
    // it replaces the text.
    desktop.ScheduleClipboardPicture(desktop.Now());
    EXPECT_FALSE(desktop.ClipboardHasText());
    EXPECT_EQ(desktop.GetClipboardText(), u"");
}

// As the system posts WM_CLIPBOARDUPDATE: each listener on its own, at its next pump, for another
// program's change and for the program's own once the clipboard closes; a listener that never
// answers holds up no other, and one that stopped listening hears nothing.
TEST(FakeDesktopClipboard, EachListenerIsPostedEachChangeOnItsOwn) {
    FakeDesktop desktop;
    Listener hung(desktop, true);
    Listener first(desktop);
    Listener second(desktop);
    EXPECT_FALSE(desktop.AddClipboardFormatListener(first.handle));  // once per window

    desktop.ScheduleClipboardText(desktop.Now() + 10, u"https://example.com/");
    desktop.AdvanceTime(10);
    EXPECT_TRUE(first.received.empty());
    desktop.PumpMessages();
    EXPECT_EQ(first.received, std::vector<std::uint32_t>{wm::kClipboardUpdate});
    EXPECT_EQ(second.received, std::vector<std::uint32_t>{wm::kClipboardUpdate});
    EXPECT_TRUE(hung.received.empty());

    ASSERT_TRUE(desktop.RemoveClipboardFormatListener(second.handle));
    EXPECT_FALSE(desktop.RemoveClipboardFormatListener(second.handle));
    {
        ClipboardScope open(desktop, 0);
        ASSERT_TRUE(desktop.SetClipboardText(u""));
        desktop.PumpMessages();
        EXPECT_EQ(first.received.size(), 1u);  // not while it is held
    }
    desktop.PumpMessages();
    EXPECT_EQ(first.received.size(), 2u);
    EXPECT_EQ(second.received.size(), 1u);
}

}  // namespace
}  // namespace quillmere::fakes
