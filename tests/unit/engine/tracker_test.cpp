#include "start_up_fixture.h"

namespace quillmere::testing {
namespace {

using Tracker = RegisteredBrowsersFixture;

struct PlacementCase {
    const char* name;
    int choice;
    Rect browser;
    bool maximized;
    int mode;
    Point icon;
};

class TrackerPlacement : public Tracker, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(TrackerPlacement, PutsTheIconInsideOrBesideTheBrowser) {
    const PlacementCase& c = GetParam();
    view.iconPosSelection = c.choice;
    const WindowHandle browser = OpenBrowser(kBrowserA, c.browser);
    desktop.Window(browser).maximized = c.maximized;

    form1.Timer1Timer();

    EXPECT_EQ(form1.IconPosMode, c.mode);
    EXPECT_EQ(iconWindow.TopLeft(), c.icon);
    EXPECT_TRUE(iconWindow.IsVisible());
    EXPECT_EQ(form1.DefBrowserHWND, browser);
    EXPECT_EQ(form1.DefBrowserID, 0);
    EXPECT_EQ(desktop.GetForegroundWindow(), browser);  // the browser keeps the activation
    EXPECT_TRUE(desktop.Window(iconWindow.Handle()).topmost);
}

// The work area is 1920 x 1040; the icon window is 158 wide; the margin is 280.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackerPlacement,
    ::testing::Values(
        PlacementCase{"Inside", 0, {100, 50, 1100, 750}, false, 0, {820, 55}},
        PlacementCase{"OutsideLeft", 1, {400, 50, 1100, 750}, false, 1, {242, 55}},
        PlacementCase{"OutsideLeftJustFits", 1, {158, 50, 1100, 750}, false, 1, {0, 55}},
        PlacementCase{"OutsideLeftNoRoom", 1, {10, 50, 1100, 750}, false, 0, {820, 55}},
        PlacementCase{"OutsideRight", 2, {100, 50, 1100, 750}, false, 2, {1100, 55}},
        PlacementCase{"OutsideRightNoRoom", 2, {100, 50, 1800, 750}, false, 0, {1520, 55}},
        PlacementCase{"MaximisedIsAlwaysInside", 2, {0, 0, 1920, 1040}, true, 0, {1640, 5}},
        PlacementCase{"NoChoiceIsInside", -1, {100, 50, 1100, 750}, false, 0, {820, 55}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tracker, OutsidePlacementUsesTheMonitorSharingMostOfTheBrowser) {
    desktop.SetMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}},
                         {{1920, 0, 3840, 1080}, {1920, 0, 3840, 1040}}});
    view.iconPosSelection = 2;
    OpenBrowser(kBrowserA, {1800, 50, 3600, 750});  // mostly on the right monitor
    form1.Timer1Timer();
    EXPECT_EQ(form1.IconPosMode, 2);
    EXPECT_EQ(iconWindow.TopLeft(), (Point{3600, 55}));
}

TEST_F(Tracker, InsideIconIsShownEveryTickButBesideOnlyWhenHidden) {
    OpenBrowser(kBrowserA, {400, 50, 1100, 750});
    form1.Timer1Timer();
    form1.Timer1Timer();
    EXPECT_EQ(iconWindow.shows, 2);
    view.iconPosSelection = 1;
    form1.Timer1Timer();
    form1.Timer1Timer();
    EXPECT_EQ(iconWindow.shows, 2);
}

TEST_F(Tracker, RecognisesByTitleSuffixThenByProcessPathLowestSlotFirst) {
    // A window whose title ends in the Edge marker is the Edge slot, whatever its process.
    OpenBrowser(u"C:\\Windows\\explorer.exe", {0, 0, 800, 600}, u"新しいタブ - Microsoft Edge");
    form1.Timer1Timer();
    EXPECT_EQ(form1.DefBrowserID, 2);

    // Two slots with one executable: the lower wins.
    form1.Slots().SetExeName(3, kBrowserB);
    OpenBrowser(kBrowserB, {0, 0, 800, 600});
    form1.Timer1Timer();
    EXPECT_EQ(form1.DefBrowserID, 1);

    // Paths compare with case.
    const WindowHandle other = OpenBrowser(u"C:\\BROWSERS\\a\\browser.exe", {0, 0, 800, 600});
    form1.Timer1Timer();
    EXPECT_NE(form1.DefBrowserHWND, other);
    EXPECT_FALSE(iconWindow.IsVisible());
}

TEST_F(Tracker, WindowWhoseProcessCannotBeReadIsNotRecognised) {
    const WindowHandle window = OpenBrowser(kBrowserA, {0, 0, 800, 600});
    desktop.Process(desktop.GetWindowProcessId(window)).protectedProcess = true;
    form1.Timer1Timer();
    EXPECT_EQ(form1.DefBrowserHWND, 0u);
    EXPECT_EQ(iconWindow.closes, 1);
    EXPECT_EQ(listWindow.closes, 1);
}

TEST_F(Tracker, IconOrListWindowInFrontKeepsEverything) {
    const WindowHandle browser = OpenBrowser(kBrowserA, {100, 50, 1100, 750});
    form1.Timer1Timer();
    for (WindowHandle front : {iconWindow.Handle(), listWindow.Handle()}) {
        desktop.SetForeground(front);
        form1.Timer1Timer();
        EXPECT_TRUE(iconWindow.IsVisible());
        EXPECT_EQ(form1.DefBrowserHWND, browser);
    }
    EXPECT_EQ(iconWindow.closes, 0);
}

TEST_F(Tracker, AnotherProgramOrNoWindowInFrontClosesIconAndList) {
    const WindowHandle browser = OpenBrowser(kBrowserA, {100, 50, 1100, 750});
    form1.Timer1Timer();
    OpenBrowser(u"C:\\Windows\\notepad.exe", {0, 0, 300, 300});
    form1.Timer1Timer();
    EXPECT_FALSE(iconWindow.IsVisible());
    EXPECT_EQ(listWindow.closes, 1);
    EXPECT_EQ(form1.DefBrowserHWND, browser);  // still the one a hand-off minimises

    desktop.SetForeground(browser);
    form1.Timer1Timer();
    EXPECT_TRUE(iconWindow.IsVisible());
    desktop.DestroyWindow(desktop.GetForegroundWindow());  // nothing in front for a moment
    form1.Timer1Timer();
    EXPECT_FALSE(iconWindow.IsVisible());
}

TEST_F(Tracker, MinimisedBrowserInFrontIsNotPlacedAndItsIconCloses) {
    const WindowHandle browser = OpenBrowser(kBrowserA, {100, 50, 1100, 750});
    form1.Timer1Timer();
    ASSERT_TRUE(iconWindow.IsVisible());
    desktop.Window(browser).minimized = true;  // minimised but still reported in front
    const WindowHandle other = OpenBrowser(kBrowserB, {0, 0, 10, 10});
    desktop.Window(other).minimized = true;
    form1.Timer1Timer();
    EXPECT_EQ(form1.DefBrowserHWND, browser);  // not replaced by a minimised window
    EXPECT_FALSE(iconWindow.IsVisible());      // its own browser is minimised
    EXPECT_TRUE(desktop.Window(iconWindow.Handle()).topmost);
}

TEST_F(Tracker, HiddenBrowserTakesItsIconAlong) {
    const WindowHandle browser = OpenBrowser(kBrowserA, {100, 50, 1100, 750});
    form1.Timer1Timer();
    desktop.SetForeground(iconWindow.Handle());
    desktop.Window(browser).visible = false;
    form1.Timer1Timer();
    EXPECT_FALSE(iconWindow.IsVisible());
}

// The capture lasts ten seconds whenever it starts, also just before the 32-bit clock wraps.
// The parameter is the clock's reading when the capture starts (0: as the fixture leaves it).
class HotkeyCapture : public Tracker, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(HotkeyCapture, ExpiresAfterTenSeconds) {
    if (GetParam() > desktop.Now()) desktop.AdvanceTime(GetParam() - desktop.Now());
    form1.HotKeyChangeStartTime = desktop.Now();
    form1.Timer1Timer();
    EXPECT_NE(form1.HotKeyChangeStartTime, 0u);
    desktop.AdvanceTime(10000);
    form1.Timer1Timer();
    EXPECT_NE(form1.HotKeyChangeStartTime, 0u);
    desktop.AdvanceTime(1);
    form1.Timer1Timer();
    EXPECT_EQ(form1.HotKeyChangeStartTime, 0u);
}

INSTANTIATE_TEST_SUITE_P(Starts, HotkeyCapture, ::testing::Values(0u, 0xFFFFF000u));

}  // namespace
}  // namespace quillmere::testing
