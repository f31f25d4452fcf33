#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/scoped_win.h"
#include "ui/icon_window.h"
#include "ui/theme.h"

namespace quillmere::testing {
namespace {

using ::testing::ElementsAre;

// What the icon's behaviour hears of the pointer, in order.
class PointerEvents final : public IconWindowEvents {
  public:
    void OnPointerEnter() override { heard.push_back("enter"); }
    void OnPointerMove(bool leftButtonHeld, Point) override {
        heard.push_back(leftButtonHeld ? "move held" : "move");
    }
    void OnPointerLeave() override { heard.push_back("leave"); }
    void OnButtonDown(MouseButton, Point) override { heard.push_back("press"); }
    void OnClick() override { heard.push_back("click"); }
    void OnLinkDragEnter(const DraggedLink&) override {}
    void OnLinkDragLeave() override {}
    void OnLinkDrop() override {}
    void OnClosing() override {}

    std::vector<std::string> heard;
};

// The real icon window, fed the mouse messages the system sends it.
class IconWindowPointer : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(window_.Create(nullptr, events_)); }

    // A point on the program's icon, which sits at the middle of the window's top edge.
    static constexpr POINT kOnTheIcon{ui::IconWindow::kWidth / 2 + 4, 4};

    void Send(UINT message, WPARAM keys, POINT client) {
        ::SendMessageW(window_.hwnd(), message, keys, MAKELPARAM(client.x, client.y));
    }

    win32::ScopedOleInit ole_;
    ui::Theme theme_;
    PointerEvents events_;
    ui::IconWindow window_{theme_};
};

// A link dragged from the page, or a selection swept across, holds a button that went down on
// another window: the icon must not take it for its own drag.
TEST_F(IconWindowPointer, AButtonPressedElsewhereIsNoHoldOfTheIcon) {
    Send(WM_MOUSEMOVE, MK_LBUTTON, kOnTheIcon);
    Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{kOnTheIcon.x + 10, kOnTheIcon.y});
    EXPECT_THAT(events_.heard, ElementsAre("enter", "move", "move"));
}

TEST_F(IconWindowPointer, APressOnTheIconHoldsItUntilTheRelease) {
    Send(WM_MOUSEMOVE, 0, kOnTheIcon);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, kOnTheIcon);
    Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{kOnTheIcon.x + 1, kOnTheIcon.y});
    Send(WM_LBUTTONUP, 0, kOnTheIcon);
    Send(WM_MOUSEMOVE, MK_LBUTTON, kOnTheIcon);  // the next press was not on the icon
    EXPECT_THAT(events_.heard, ElementsAre("enter", "move", "press", "move held", "click", "move"));
}

// Under Wine the system's z-order can say "on top" while the X server keeps a window mapped a
// moment ago above the icon: for a second after the window in front changes, the icon does not
// trust it and is put back on top at every tick.
TEST_F(IconWindowPointer, DistrustsTheZOrderForASecondAfterTheWindowInFrontChanged) {
    window_.ShowOnTopAt(Point{40, 40});
    ASSERT_FALSE(window_.HasWindowAbove());
    window_.FrontWindowChanged();
    EXPECT_TRUE(window_.HasWindowAbove());
    window_.ShowOnTopAt(Point{40, 40});  // restacked, and still on top afterwards
    EXPECT_EQ(::GetWindow(window_.hwnd(), GW_HWNDPREV), nullptr);
    ::Sleep(ui::WineRestackAfterFrontChange::kSettlingMs + 200);
    EXPECT_FALSE(window_.HasWindowAbove());
}

// A top-most window the system keeps hidden (a tooltip waiting for its next show) lies above the
// icon for good: only a window the user can see makes the icon rise again.
TEST_F(IconWindowPointer, OnlyAVisibleWindowAboveCountsForARaise) {
    window_.ShowOnTopAt(Point{40, 40});
    ASSERT_FALSE(window_.HasWindowAbove());
    const HWND hidden =
        ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"STATIC",
                          L"tooltip", WS_POPUP, 40, 40, 60, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hidden, nullptr);
    ::SetWindowPos(hidden, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_EQ(::GetWindow(window_.hwnd(), GW_HWNDPREV), hidden);  // above the icon, hidden
    EXPECT_FALSE(window_.HasWindowAbove());

    ::ShowWindow(hidden, SW_SHOWNA);
    EXPECT_TRUE(window_.HasWindowAbove());
    window_.ShowOnTopAt(Point{40, 40});
    EXPECT_FALSE(window_.HasWindowAbove());
    ::DestroyWindow(hidden);
}

TEST(WineRestackAfterFrontChange, RunsOnlyUnderWine) {
    // These tests run under Wine.
    EXPECT_TRUE(win32::RunsUnderWine());
    ui::WineRestackAfterFrontChange onWindows(false);
    onWindows.FrontWindowChanged(5000);
    EXPECT_FALSE(onWindows.IsSettling(5000));
}

TEST(WineRestackAfterFrontChange, SettlesForOneSecondFromTheLastChange) {
    ui::WineRestackAfterFrontChange rule;
    EXPECT_FALSE(rule.IsSettling(0));
    rule.FrontWindowChanged(5000);
    EXPECT_TRUE(rule.IsSettling(5000));
    EXPECT_TRUE(rule.IsSettling(5999));
    rule.FrontWindowChanged(5500);  // a second change starts the second again
    EXPECT_TRUE(rule.IsSettling(6400));
    EXPECT_FALSE(rule.IsSettling(6500));
}

}  // namespace
}  // namespace quillmere::testing
