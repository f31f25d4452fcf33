#include <gtest/gtest.h>

#include <cstdlib>

#include "icon_and_list.h"
#include "whole_road.h"

// The desk most people who keep several browsers have: a second monitor left of the primary, so
// that its coordinates are negative. These scenarios need Wine to see two monitors, which the
// e2e_two_monitors run gives them (an X server with two outputs, no virtual desktop); on a desk of
// one monitor they are skipped, unless that run asked for two and Wine shows one.

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;

constexpr wchar_t kF3[] = L"F3";
constexpr LONG kIconWidth = 158;  // the icon window at 96 DPI
constexpr LONG kRightMargin = 280;
constexpr LONG kTopOffset = 5;

struct Monitor {
    RECT area{};
    RECT work{};
};

BOOL CALLBACK CollectSecondary(HMONITOR monitor, HDC, LPRECT, LPARAM found) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (::GetMonitorInfoW(monitor, &info) && (info.dwFlags & MONITORINFOF_PRIMARY) == 0 &&
        info.rcMonitor.right <= 0) {
        *reinterpret_cast<std::optional<Monitor>*>(found) = Monitor{info.rcMonitor, info.rcWork};
        return FALSE;
    }
    return TRUE;
}

std::optional<Monitor> MonitorLeftOfThePrimary() {
    std::optional<Monitor> found;
    ::EnumDisplayMonitors(nullptr, nullptr, CollectSecondary, reinterpret_cast<LPARAM>(&found));
    return found;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string Text(const RECT& r) {
    // Appended piece by piece: GCC 12 warns (-Wrestrict, a false alarm) on a literal + a string.
    std::string text = "(";
    text.append(std::to_string(r.left)).append(",").append(std::to_string(r.top));
    text.append(")-(").append(std::to_string(r.right)).append(",");
    return text.append(std::to_string(r.bottom)).append(")");
}

// Quillmere's road (A, B, C in slots 0–2 with F1–F3, B without a hotkey) with A on the second
// monitor, `offset` from that monitor's top left and `width` wide.
class SecondMonitor : public ::testing::Test {
  protected:
    void SetUp() override {
        second_ = MonitorLeftOfThePrimary();
        if (!second_) {
            ASSERT_EQ(std::getenv("QUILLMERE_TWO_MONITORS"), nullptr)
                << "this run asked for two monitors and Wine shows "
                << ::GetSystemMetrics(SM_CMONITORS);
            GTEST_SKIP() << "one monitor here: the e2e_two_monitors run has two";
        }
    }

    // A's rectangle on the second monitor, from its top left.
    RECT OnSecond(LONG left, LONG top, LONG width, LONG height) const {
        const LONG x = second_->area.left + left;
        const LONG y = second_->area.top + top;
        return RECT{x, y, x + width, y + height};
    }

    void Open(const RECT& windowA, int placement) {
        WholeRoadOptions options;
        options.windowA = windowA;
        options.iconPlacement = placement;
        road_.emplace(std::move(options));
        ASSERT_TRUE(road_->Open());
        windows_.emplace(road_->Run().Exe().Id());
        const auto a = WindowRect(road_->WindowA());
        ASSERT_TRUE(a.has_value());
        ASSERT_TRUE(::EqualRect(&*a, &windowA)) << Text(*a);
    }

    // Moves A and waits for the icon to take its place on it.
    void MoveATo(const RECT& rect) {
        ASSERT_TRUE(SetWindowRect(road_->WindowA(), rect));
        ASSERT_TRUE(road_->BringAToFront());
    }

    bool IconAt(LONG left, LONG top) { return windows_->WaitForIconAt(left, top, 15s); }

    std::string IconPlace() {
        const auto icon = windows_->Icon();
        return icon ? Text(icon->rect) : std::string("no icon window");
    }

    std::optional<Monitor> second_;
    std::optional<WholeRoad> road_;
    std::optional<IconAndList> windows_;
};

// The outside placements ask for room on the monitor the browser is on: with the work area of
// the primary, the answers here would be the other way round.
TEST_F(SecondMonitor, OutsideLeftNeedsRoomOnThatMonitor) {
    const RECT roomy = OnSecond(300, 100, 700, 500);
    Open(roomy, 1);
    EXPECT_TRUE(IconAt(roomy.left - kIconWidth, roomy.top + kTopOffset)) << IconPlace();
    SaveShot(L"two-monitors-outside-left");

    const RECT atTheEdge = OnSecond(10, 100, 700, 500);
    MoveATo(atTheEdge);
    EXPECT_TRUE(IconAt(atTheEdge.right - kRightMargin, atTheEdge.top + kTopOffset)) << IconPlace();
}

TEST_F(SecondMonitor, OutsideRightNeedsRoomOnThatMonitor) {
    // 50 px left of the second monitor's right edge: no room there, though the primary has plenty.
    const RECT noRoom = OnSecond(480, 100, 750, 500);
    Open(noRoom, 2);
    EXPECT_TRUE(IconAt(noRoom.right - kRightMargin, noRoom.top + kTopOffset)) << IconPlace();

    const RECT roomy = OnSecond(200, 100, 700, 500);
    MoveATo(roomy);
    EXPECT_TRUE(IconAt(roomy.right, roomy.top + kTopOffset)) << IconPlace();
    SaveShot(L"two-monitors-outside-right");
}

// A browser across both monitors is placed by the monitor that holds more of it.
TEST_F(SecondMonitor, ABrowserAcrossBothTakesTheMonitorThatHoldsMoreOfIt) {
    const RECT mostlyOnTheSecond = OnSecond(second_->area.right - second_->area.left - 700, 100,
                                            900, 500);  // 700 px there, 200 on the primary
    Open(mostlyOnTheSecond, 2);
    // The second monitor's right edge is at 0: no room beside a browser ending at x = 200.
    EXPECT_TRUE(IconAt(mostlyOnTheSecond.right - kRightMargin, mostlyOnTheSecond.top + kTopOffset))
        << IconPlace();

    const RECT mostlyOnThePrimary{-200, 100, 700, 600};
    MoveATo(mostlyOnThePrimary);
    EXPECT_TRUE(IconAt(mostlyOnThePrimary.right, mostlyOnThePrimary.top + kTopOffset))
        << IconPlace();
}

TEST_F(SecondMonitor, AMaximisedBrowserThereHasTheIconInsideItsTopEdge) {
    Open(OnSecond(300, 100, 700, 500), 2);
    ASSERT_TRUE(::ShowWindow(road_->WindowA(), SW_MAXIMIZE) || ::IsZoomed(road_->WindowA()));
    ASSERT_TRUE(WaitUntil([&] { return ::IsZoomed(road_->WindowA()) != FALSE; }, 5s));
    ASSERT_TRUE(road_->BringAToFront());
    // Wine puts no invisible borders around a window: its visible frame is its rectangle.
    const auto frame = WindowRect(road_->WindowA());
    ASSERT_TRUE(frame.has_value());
    EXPECT_TRUE(IconAt(frame->right - kRightMargin, frame->top + kTopOffset))
        << IconPlace() << " on " << Text(*frame);
    const auto icon = windows_->Icon();
    ASSERT_TRUE(icon.has_value());
    EXPECT_TRUE(Inside(icon->rect, second_->work)) << Text(icon->rect);
    SaveShot(L"two-monitors-maximised");
}

// The list opens beside the icon within the second monitor's work area: to the icon's left where
// there is room, to its right at the monitor's left edge. The hint under the icon stays on it.
TEST_F(SecondMonitor, TheListStaysOnThatMonitorOnBothSidesOfTheIcon) {
    const RECT a = OnSecond(400, 100, 700, 500);
    Open(a, 0);
    ASSERT_TRUE(IconAt(a.right - kRightMargin, a.top + kTopOffset)) << IconPlace();
    ASSERT_TRUE(ShareClipboardText(WholeRoad::kPage));
    ASSERT_TRUE(windows_->PointAtTheIconUntilTheListOpens());
    RECT list = windows_->List()->rect;
    RECT icon = windows_->Icon()->rect;
    EXPECT_EQ(list.right, icon.left) << Text(list);
    EXPECT_EQ(list.top, icon.top);
    EXPECT_TRUE(Inside(list, second_->work)) << Text(list);
    EXPECT_TRUE(Inside(windows_->HintRect(), second_->area)) << Text(windows_->HintRect());
    SaveShot(L"two-monitors-list-left-of-the-icon");

    // Away, so that the list closes, then A at the monitor's left edge: the icon's left is 70 px
    // from it, narrower than the list.
    ASSERT_TRUE(XGlidePointer(POINT{a.left + 100, a.top + 300}, 6));
    ASSERT_TRUE(road_->BringAToFront());
    ASSERT_TRUE(WaitUntil([&] { return !windows_->ListVisible(); }, 5s));
    const RECT atTheEdge = OnSecond(0, 100, 350, 500);
    MoveATo(atTheEdge);
    ASSERT_TRUE(IconAt(atTheEdge.right - kRightMargin, atTheEdge.top + kTopOffset)) << IconPlace();
    ASSERT_TRUE(windows_->PointAtTheIconUntilTheListOpens());
    list = windows_->List()->rect;
    icon = windows_->Icon()->rect;
    EXPECT_EQ(list.left, icon.right) << Text(list);
    EXPECT_EQ(list.top, icon.top);
    EXPECT_TRUE(Inside(list, second_->work)) << Text(list);
    SaveShot(L"two-monitors-list-right-of-the-icon");
}

// The copy gesture and a hand-off by the icon work there as on the primary.
TEST_F(SecondMonitor, TheCopyGestureHandsTheSecondMonitorsPageOver) {
    const RECT a = OnSecond(300, 100, 700, 500);
    Open(a, 0);
    ASSERT_TRUE(IconAt(a.right - kRightMargin, a.top + kTopOffset)) << IconPlace();
    ASSERT_TRUE(road_->CopyGestureInA().has_value());
    EXPECT_TRUE(road_->WaitForLaunches(WholeRoad::kSlotB, 1, 15s));
    const std::vector<LaunchRecord> toB = road_->Launches(WholeRoad::kSlotB);
    ASSERT_EQ(toB.size(), 1u);
    EXPECT_EQ(toB[0].args.back(), WholeRoad::kPage);
    EXPECT_TRUE(WaitUntil([&] { return road_->IsAMinimised(); }, 5s));
}

TEST_F(SecondMonitor, AClickOnTheIconWithAHotkeyHeldHandsThePageOver) {
    const RECT a = OnSecond(300, 100, 700, 500);
    Open(a, 0);
    ASSERT_TRUE(IconAt(a.right - kRightMargin, a.top + kTopOffset)) << IconPlace();
    ASSERT_TRUE(ShareClipboardText(WholeRoad::kPage));
    HeldXKey f3(kF3, VK_F3);
    ASSERT_TRUE(f3.IsDown());
    // The click comes once the hint shows the held key's browser: the icon has the pointer.
    const auto centre = windows_->IconCentre();
    ASSERT_TRUE(centre.has_value());
    bool named = false;
    for (int attempt = 0; attempt < 3 && !named; ++attempt) {
        ASSERT_TRUE(XGlidePointer(POINT{a.left + 100, a.top + 300}, 6));
        WaitUntil([&] { return !windows_->HintShown(); }, 3s);
        ASSERT_TRUE(XGlidePointer(*centre, 6));
        for (const LONG dx : {1, 0, 1, 0}) {
            ASSERT_TRUE(XMovePointer(POINT{centre->x + dx, centre->y}));
        }
        named = WaitUntil([&] { return windows_->TargetShown(); }, 3s);
    }
    ASSERT_TRUE(named) << WideToUtf8(windows_->HintText());
    ASSERT_TRUE(XLeftClickAt(*centre));
    EXPECT_TRUE(road_->WaitForLaunches(WholeRoad::kSlotC, 1, 15s));
    const std::vector<LaunchRecord> toC = road_->Launches(WholeRoad::kSlotC);
    ASSERT_EQ(toC.size(), 1u);
    EXPECT_EQ(toC[0].args.back(), WholeRoad::kPage);
    EXPECT_TRUE(WaitUntil([&] { return road_->IsAMinimised(); }, 5s));
    EXPECT_TRUE(f3.Release());
}

}  // namespace
}  // namespace quillmere::testing
