#include "engine/tracker.h"

#include <functional>

#include "component_fixture.h"

namespace quillmere::testing {
namespace {

// The tracker alone, with the slots of a running program and the icon and list windows.
class Tracker : public ComponentFixture {
  protected:
    // The browser window the icon was last put on; 0 for none yet.
    WindowHandle LastBrowserWindow() {
        const std::optional<TrackedBrowser>& browser = tracker.LastBrowser();
        return browser ? browser->window : 0;
    }
    std::optional<int> LastBrowserSlot() {
        const std::optional<TrackedBrowser>& browser = tracker.LastBrowser();
        return browser ? std::optional<int>(browser->slot) : std::nullopt;
    }
    void Tick() { (void)tracker.Tick(); }

    quillmere::Tracker tracker{desktop, slots, identity, placement, iconWindow, listWindow};
};

struct PlacementCase {
    const char* name;
    int choice;
    Rect browser;
    bool maximized;
    IconPlacement placement;
    Point icon;
};

class TrackerPlacement : public Tracker, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(TrackerPlacement, PutsTheIconInsideOrBesideTheBrowser) {
    const PlacementCase& c = GetParam();
    placement.SetChoice(PlacementFromStored(c.choice));
    const WindowHandle browser = OpenBrowser(kBrowserA, c.browser);
    desktop.Window(browser).maximized = c.maximized;

    Tick();

    ASSERT_TRUE(tracker.LastBrowser().has_value());
    EXPECT_EQ(tracker.LastBrowser()->placement, c.placement);
    EXPECT_EQ(iconWindow.TopLeft(), c.icon);
    EXPECT_TRUE(iconWindow.IsVisible());
    EXPECT_EQ(LastBrowserWindow(), browser);
    EXPECT_EQ(LastBrowserSlot(), 0);
    EXPECT_EQ(desktop.GetForegroundWindow(), browser);  // the browser keeps the activation
    EXPECT_TRUE(desktop.Window(iconWindow.Handle()).topmost);
}

// The work area is 1920 x 1040; the icon window is 158 wide; the margin is 280.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackerPlacement,
    ::testing::Values(
        PlacementCase{"Inside", 0, {100, 50, 1100, 750}, false, IconPlacement::Inside, {820, 55}},
        PlacementCase{
            "OutsideLeft", 1, {400, 50, 1100, 750}, false, IconPlacement::OutsideLeft, {242, 55}},
        PlacementCase{"OutsideLeftJustFits",
                      1,
                      {158, 50, 1100, 750},
                      false,
                      IconPlacement::OutsideLeft,
                      {0, 55}},
        PlacementCase{
            "OutsideLeftNoRoom", 1, {10, 50, 1100, 750}, false, IconPlacement::Inside, {820, 55}},
        PlacementCase{"OutsideRight",
                      2,
                      {100, 50, 1100, 750},
                      false,
                      IconPlacement::OutsideRight,
                      {1100, 55}},
        PlacementCase{"OutsideRightNoRoom",
                      2,
                      {100, 50, 1800, 750},
                      false,
                      IconPlacement::Inside,
                      {1520, 55}},
        PlacementCase{"MaximisedIsAlwaysInside",
                      2,
                      {0, 0, 1920, 1040},
                      true,
                      IconPlacement::Inside,
                      {1640, 5}},
        PlacementCase{
            "NoChoiceIsInside", -1, {100, 50, 1100, 750}, false, IconPlacement::Inside, {820, 55}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScaleCase {
    std::int32_t dpi;
    std::int32_t below;  // the icon's top, below the browser's
};

class TrackerAtScale : public Tracker, public ::testing::WithParamInterface<ScaleCase> {};

// The five pixels between the browser's top and the icon's are the icon window's, at its scale.
TEST_P(TrackerAtScale, PutsTheIconFivePixelsAtItsScaleBelowTheBrowsersTop) {
    iconWindow.dpi = GetParam().dpi;
    OpenBrowser(kBrowserA, {100, 50, 1100, 750});
    Tick();
    EXPECT_EQ(iconWindow.TopLeft(), (Point{820, 50 + GetParam().below}));
}

INSTANTIATE_TEST_SUITE_P(Scales, TrackerAtScale,
                         ::testing::Values(ScaleCase{96, 5}, ScaleCase{144, 8}, ScaleCase{192, 10}),
                         [](const auto& info) { return "Dpi" + std::to_string(info.param.dpi); });

// Windows 10 and 11 put invisible resize borders around the visible frame, and a maximised
// window's rectangle hangs 8 px over the screen on every side: the icon goes by what the user sees.
struct FrameCase {
    const char* name;
    int choice;
    Rect windowRect;
    Rect insets;
    bool maximized;
    IconPlacement placement;
    Point icon;
};

class TrackerFrame : public Tracker, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(TrackerFrame, PlacesTheIconAgainstTheVisibleFrame) {
    const FrameCase& c = GetParam();
    placement.SetChoice(PlacementFromStored(c.choice));
    const WindowHandle browser = OpenBrowser(kBrowserA, c.windowRect);
    desktop.Window(browser).frameInsets = c.insets;
    desktop.Window(browser).maximized = c.maximized;

    Tick();

    ASSERT_TRUE(tracker.LastBrowser().has_value());
    EXPECT_EQ(tracker.LastBrowser()->placement, c.placement);
    EXPECT_EQ(iconWindow.TopLeft(), c.icon);
    // What the rest of the program takes for the browser (the copy gesture's "pointer inside")
    // is the frame too: a press on the invisible border resizes the window.
    EXPECT_EQ(tracker.LastBrowser()->rect, desktop.GetVisibleFrame(browser));
    EXPECT_GE(iconWindow.TopLeft().y, 0);  // never above the screen
}

// Each window rectangle is 7 px wider than its frame left and right and 7 px taller below; the
// work area is 1920 x 1040; the icon window is 158 wide; the margin is 280.
INSTANTIATE_TEST_SUITE_P(Cases, TrackerFrame,
                         ::testing::Values(FrameCase{"Inside",
                                                     0,
                                                     {93, 50, 1107, 757},
                                                     fakes::FakeWindows::kInvisibleBorders,
                                                     false,
                                                     IconPlacement::Inside,
                                                     {820, 55}},
                                           FrameCase{"OutsideLeft",
                                                     1,
                                                     {393, 50, 1107, 757},
                                                     fakes::FakeWindows::kInvisibleBorders,
                                                     false,
                                                     IconPlacement::OutsideLeft,
                                                     {242, 55}},
                                           FrameCase{"OutsideLeftFitsBesideTheFrameOnly",
                                                     1,
                                                     {151, 50, 1107, 757},
                                                     fakes::FakeWindows::kInvisibleBorders,
                                                     false,
                                                     IconPlacement::OutsideLeft,
                                                     {0, 55}},
                                           FrameCase{"OutsideRight",
                                                     2,
                                                     {93, 50, 1107, 757},
                                                     fakes::FakeWindows::kInvisibleBorders,
                                                     false,
                                                     IconPlacement::OutsideRight,
                                                     {1100, 55}},
                                           FrameCase{"OutsideRightFitsBesideTheFrameOnly",
                                                     2,
                                                     {93, 50, 1769, 757},
                                                     fakes::FakeWindows::kInvisibleBorders,
                                                     false,
                                                     IconPlacement::OutsideRight,
                                                     {1762, 55}},
                                           FrameCase{"MaximisedInsideTheScreen",
                                                     2,
                                                     {-8, -8, 1928, 1048},
                                                     fakes::FakeWindows::kMaximizedOverhang,
                                                     true,
                                                     IconPlacement::Inside,
                                                     {1640, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tracker, OutsidePlacementUsesTheMonitorSharingMostOfTheBrowser) {
    desktop.SetMonitors(
        {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}, {{1920, 0, 3840, 1080}, {1920, 0, 3840, 1040}}});
    placement.SetChoice(IconPlacement::OutsideRight);
    OpenBrowser(kBrowserA, {1800, 50, 3600, 750});  // mostly on the right monitor
    Tick();
    EXPECT_EQ(tracker.LastBrowser()->placement, IconPlacement::OutsideRight);
    EXPECT_EQ(iconWindow.TopLeft(), (Point{3600, 55}));
}

// Ticks enough for the icon to settle after the browser came to the front.
void SettleOnTheBrowser(quillmere::Tracker& tracker) {
    for (int tick = 0; tick < 6; ++tick) (void)tracker.Tick();
}

// Once the icon has settled on the browser, a tick touches it again only when it must: each
// case changes one thing between two ticks.
struct SecondTickCase {
    const char* name;
    std::function<void(fakes::FakeDesktop&, fakes::FakeIconWindow&, WindowHandle browser)> change;
    bool placedAgain;
};

class TrackerSecondTick : public Tracker, public ::testing::WithParamInterface<SecondTickCase> {};

TEST_P(TrackerSecondTick, TouchesTheIconOnlyWhenSomethingChanged) {
    for (const std::optional<IconPlacement> choice :
         {std::optional(IconPlacement::Inside), std::optional(IconPlacement::OutsideLeft)}) {
        placement.SetChoice(choice);
        const WindowHandle browser = OpenBrowser(kBrowserA, {400, 50, 1100, 750});
        SettleOnTheBrowser(tracker);
        const int placed = iconWindow.placements;
        ASSERT_GE(placed, 1);
        ASSERT_FALSE(iconWindow.HasWindowAbove());

        GetParam().change(desktop, iconWindow, browser);
        Tick();

        EXPECT_EQ(iconWindow.placements - placed, GetParam().placedAgain ? 1 : 0);
        EXPECT_TRUE(iconWindow.IsVisible());
        EXPECT_FALSE(iconWindow.HasWindowAbove());
        EXPECT_EQ(desktop.GetForegroundWindow(), browser);  // never activated
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrackerSecondTick,
    ::testing::Values(SecondTickCase{"NothingChanged", [](auto&, auto&, WindowHandle) {}, false},
                      SecondTickCase{"BrowserMoved",
                                     [](auto& desktop, auto&, WindowHandle browser) {
                                         desktop.Window(browser).rect = {300, 80, 1000, 700};
                                     },
                                     true},
                      SecondTickCase{"AnotherTopmostWindowCameAbove",
                                     [](auto& desktop, auto&, WindowHandle) {
                                         fakes::FakeWindow cover;
                                         cover.rect = {0, 0, 1920, 200};
                                         cover.topmost = true;
                                         desktop.AddWindow(cover);
                                     },
                                     true},
                      SecondTickCase{"IconHiddenBySomeoneElse",
                                     [](auto& desktop, auto& icon, WindowHandle) {
                                         desktop.ShowWindow(icon.Handle(), ShowCommand::Hide);
                                     },
                                     true}),

    [](const auto& info) { return std::string(info.param.name); });

// The icon window hears of every change of the window in front, and only of a change: a window
// that comes up over the icon a moment later is the window layer's to watch for.
TEST_F(Tracker, IconWindowHearsWhenTheWindowInFrontChanges) {
    const WindowHandle browser = OpenBrowser(kBrowserA, {100, 50, 1100, 750});
    SettleOnTheBrowser(tracker);
    const int changesBefore = iconWindow.frontWindowChanges;
    const int placedBefore = iconWindow.placements;
    OpenBrowser(u"C:\\Windows\\notepad.exe", {0, 0, 300, 300});
    Tick();
    desktop.SetForeground(browser);
    for (int tick = 0; tick < 10; ++tick) Tick();
    EXPECT_EQ(iconWindow.frontWindowChanges - changesBefore, 2);
    EXPECT_EQ(iconWindow.placements - placedBefore, 1);  // shown again once, then left alone
}

TEST_F(Tracker, ProcessPathIsReadOncePerWindow) {
    const WindowHandle browser = OpenBrowser(kBrowserA, {100, 50, 1100, 750});
    for (int tick = 0; tick < 5; ++tick) Tick();
    EXPECT_EQ(desktop.processImagePathQueries, 1);
    EXPECT_EQ(LastBrowserWindow(), browser);

    // Another window in front is read once; back again, the first is read anew.
    const WindowHandle notepad = OpenBrowser(u"C:\\Windows\\notepad.exe", {0, 0, 300, 300});
    Tick();
    Tick();
    EXPECT_EQ(desktop.processImagePathQueries, 2);
    desktop.SetForeground(browser);
    Tick();
    EXPECT_EQ(desktop.processImagePathQueries, 3);

    // A browser registered meanwhile is recognised from the path already read.
    desktop.SetForeground(notepad);
    Tick();
    EXPECT_EQ(desktop.processImagePathQueries, 4);
    EXPECT_FALSE(iconWindow.IsVisible());
    Slots().SetExeName(4, u"C:\\Windows\\notepad.exe");
    Tick();
    EXPECT_EQ(desktop.processImagePathQueries, 4);
    EXPECT_EQ(LastBrowserSlot(), 4);
}

TEST_F(Tracker, RecognisesByTitleSuffixThenByProcessPathLowestSlotFirst) {
    // A window whose title ends in the Edge marker is the Edge slot, whatever its process.
    OpenBrowser(u"C:\\Windows\\explorer.exe", {0, 0, 800, 600}, u"新しいタブ - Microsoft Edge");
    Tick();
    EXPECT_EQ(LastBrowserSlot(), 2);

    // Two slots with one executable: the lower wins.
    Slots().SetExeName(3, kBrowserB);
    OpenBrowser(kBrowserB, {0, 0, 800, 600});
    Tick();
    EXPECT_EQ(LastBrowserSlot(), 1);

    // Another file of the same folder is no slot's.
    const WindowHandle other = OpenBrowser(u"C:\\Browsers\\a\\browser2.exe", {0, 0, 800, 600});
    Tick();
    EXPECT_NE(LastBrowserWindow(), other);
    EXPECT_FALSE(iconWindow.IsVisible());
}

// Slot 0 holds `registered`; a window of `running` comes to the front. The file system knows
// "C:\BROWS~1\a\browser.exe" as the short form of browser A.
struct PathFormCase {
    const char* name;
    const char16_t* registered;
    const char16_t* running;
    bool docks;
};

class TrackerPathForms : public Tracker, public ::testing::WithParamInterface<PathFormCase> {};

TEST_P(TrackerPathForms, RegisteredAndRunningPathsCompareAsTheFileSystemDoes) {
    const PathFormCase& c = GetParam();
    desktop.AddShortName(u"C:\\BROWS~1\\a\\browser.exe", kBrowserA);
    Slots().SetExeName(0, c.registered);
    const WindowHandle window = OpenBrowser(c.running, {0, 0, 800, 600});
    Tick();
    EXPECT_EQ(LastBrowserWindow() == window, c.docks);
    if (c.docks) {
        EXPECT_EQ(LastBrowserSlot(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrackerPathForms,
    ::testing::Values(
        PathFormCase{"OtherCase", u"c:\\BROWSERS\\A\\Browser.EXE", kBrowserA, true},
        PathFormCase{"ShortForm", u"C:\\BROWS~1\\a\\browser.exe", kBrowserA, true},
        PathFormCase{"ShortFormInOtherCase", u"c:\\brows~1\\A\\BROWSER.exe", kBrowserA, true},
        PathFormCase{"RunningFromItsShortForm", kBrowserA, u"C:\\BROWS~1\\a\\browser.exe", true},
        PathFormCase{"ShortFormOfNothing", u"C:\\BROWS~2\\a\\browser.exe", kBrowserA, false},
        PathFormCase{"AnotherFile", u"C:\\Browsers\\a\\browser2.exe", kBrowserA, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tracker, EdgeTitleIsReadWithoutItsInvisibleCharacters) {
    // Current Edge windows end their titles in "Microsoft", a zero-width space, then " Edge".
    OpenBrowser(u"C:\\Windows\\explorer.exe", {0, 0, 800, 600}, u"New tab - Microsoft\u200B Edge");
    Tick();
    EXPECT_EQ(LastBrowserSlot(), 2);
}

TEST_F(Tracker, WindowWhoseProcessCannotBeReadIsNotRecognised) {
    const WindowHandle window = OpenBrowser(kBrowserA, {0, 0, 800, 600});
    desktop.Process(desktop.GetWindowProcessId(window)).protectedProcess = true;
    Tick();
    EXPECT_EQ(LastBrowserWindow(), 0u);
    EXPECT_EQ(iconWindow.hides, 1);
    EXPECT_EQ(listWindow.hides, 1);
}

TEST_F(Tracker, IconOrListWindowInFrontKeepsEverything) {
    const WindowHandle browser = OpenBrowser(kBrowserA, {100, 50, 1100, 750});
    Tick();
    for (WindowHandle front : {iconWindow.Handle(), listWindow.Handle()}) {
        desktop.SetForeground(front);
        Tick();
        EXPECT_TRUE(iconWindow.IsVisible());
        EXPECT_EQ(LastBrowserWindow(), browser);
    }
    EXPECT_EQ(iconWindow.hides, 0);
}

TEST_F(Tracker, AnotherProgramOrNoWindowInFrontClosesIconAndList) {
    const WindowHandle browser = OpenBrowser(kBrowserA, {100, 50, 1100, 750});
    Tick();
    OpenBrowser(u"C:\\Windows\\notepad.exe", {0, 0, 300, 300});
    Tick();
    EXPECT_FALSE(iconWindow.IsVisible());
    EXPECT_EQ(listWindow.hides, 1);
    EXPECT_EQ(LastBrowserWindow(), browser);  // still the one a hand-off minimises

    desktop.SetForeground(browser);
    Tick();
    EXPECT_TRUE(iconWindow.IsVisible());
    desktop.DestroyWindow(desktop.GetForegroundWindow());  // nothing in front for a moment
    Tick();
    EXPECT_FALSE(iconWindow.IsVisible());
}

// Before the list window is first shown it has no handle, which no window in front is either.
TEST_F(Tracker, NoWindowInFrontBeforeTheListIsMadeClosesTheIcon) {
    listWindow.madeYet = false;
    OpenBrowser(kBrowserA, {100, 50, 1100, 750});
    Tick();
    ASSERT_TRUE(iconWindow.IsVisible());
    desktop.LoseForeground();
    Tick();
    EXPECT_FALSE(iconWindow.IsVisible());
}

// Only the browser's own top-level page window carries the icon: its dialogs, tool windows and
// windows on another virtual desktop in front count as any other window and close icon and list.
struct NotAPageCase {
    const char* name;
    std::function<void(fakes::FakeWindow&, WindowHandle page)> make;
};

class TrackerNotAPage : public Tracker, public ::testing::WithParamInterface<NotAPageCase> {};

TEST_P(TrackerNotAPage, ClosesTheIconLikeAnyOtherWindow) {
    const WindowHandle page = OpenBrowser(kBrowserA, {100, 50, 1100, 750});
    Tick();
    ASSERT_TRUE(iconWindow.IsVisible());

    fakes::FakeWindow window;
    window.title = u"Save as";
    window.rect = {300, 200, 900, 600};
    window.process = desktop.GetWindowProcessId(page);  // the browser's own process
    GetParam().make(window, page);
    const WindowHandle other = desktop.AddWindow(window);
    desktop.SetForeground(other);
    Tick();

    EXPECT_FALSE(iconWindow.IsVisible());
    EXPECT_EQ(listWindow.hides, 1);
    EXPECT_EQ(LastBrowserWindow(), page);  // a hand-off still minimises the page, not the dialog

    desktop.SetForeground(page);
    Tick();
    EXPECT_TRUE(iconWindow.IsVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrackerNotAPage,
    ::testing::Values(
        NotAPageCase{"OwnedDialog",
                     [](fakes::FakeWindow& w, WindowHandle page) { w.owner = page; }},
        NotAPageCase{"ToolWindow", [](fakes::FakeWindow& w, WindowHandle) { w.toolWindow = true; }},
        NotAPageCase{"Cloaked", [](fakes::FakeWindow& w, WindowHandle) { w.cloaked = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A Store app's page window is a frame of ApplicationFrameHost.exe with the app's window inside.
TEST_F(Tracker, StoreAppFrameIsTheAppInsideIt) {
    const WindowHandle frame =
        OpenBrowser(u"C:\\Windows\\System32\\ApplicationFrameHost.exe", {100, 50, 1100, 750});
    Tick();  // the app has no window in its frame yet
    EXPECT_FALSE(iconWindow.IsVisible());

    fakes::FakeWindow app;
    app.parent = frame;
    app.process = desktop.AddProcess({kBrowserB});
    desktop.AddWindow(app);
    Tick();
    EXPECT_TRUE(iconWindow.IsVisible());
    EXPECT_EQ(LastBrowserWindow(), frame);
    EXPECT_EQ(LastBrowserSlot(), 1);
}

TEST_F(Tracker, MinimisedBrowserInFrontIsNotPlacedAndItsIconCloses) {
    const WindowHandle browser = OpenBrowser(kBrowserA, {100, 50, 1100, 750});
    Tick();
    ASSERT_TRUE(iconWindow.IsVisible());
    desktop.Window(browser).minimized = true;  // minimised but still reported in front
    const WindowHandle other = OpenBrowser(kBrowserB, {0, 0, 10, 10});
    desktop.Window(other).minimized = true;
    Tick();
    EXPECT_EQ(LastBrowserWindow(), browser);  // not replaced by a minimised window
    EXPECT_FALSE(iconWindow.IsVisible());     // its own browser is minimised
    EXPECT_TRUE(desktop.Window(iconWindow.Handle()).topmost);
}

TEST_F(Tracker, MinimisedIsAskedOnlyWhenTheBrowserOrItsRectangleChanged) {
    const WindowHandle browser = OpenBrowser(kBrowserA, {100, 50, 1100, 750});
    Tick();
    ASSERT_TRUE(iconWindow.IsVisible());
    desktop.minimizedQueries = 0;
    for (int tick = 0; tick < 5; ++tick) Tick();
    EXPECT_EQ(desktop.minimizedQueries, 0);

    desktop.Window(browser).rect = Rect{120, 50, 1120, 750};
    Tick();
    EXPECT_EQ(desktop.minimizedQueries, 1);
    EXPECT_EQ(iconWindow.Bounds().left, 1120 - 280);  // the icon followed

    // Minimised where it stood and still reported in front: the system's rectangle for a
    // minimised window differs, so the question is asked and the icon goes.
    desktop.Window(browser).minimized = true;
    Tick();
    EXPECT_FALSE(iconWindow.IsVisible());
    EXPECT_EQ(LastBrowserWindow(), browser);
}

TEST_F(Tracker, PageQuestionsAndTheFrameAreAskedOnlyAfterAChange) {
    const WindowHandle browser = OpenBrowser(kBrowserA, {100, 50, 1100, 750});
    Tick();
    ASSERT_TRUE(iconWindow.IsVisible());
    desktop.visibleFrameQueries = 0;
    desktop.ownerQueries = 0;
    for (int tick = 0; tick < 5; ++tick) Tick();
    EXPECT_EQ(desktop.visibleFrameQueries, 0);
    EXPECT_EQ(desktop.ownerQueries, 0);

    // Moved: the frame is read again, and the icon follows it.
    desktop.Window(browser).rect = Rect{120, 50, 1120, 750};
    Tick();
    EXPECT_EQ(desktop.visibleFrameQueries, 1);
    EXPECT_EQ(iconWindow.Bounds().left, 1120 - 280);

    // Another window in front and back again: a window cloaked meanwhile (another virtual
    // desktop) is not taken for a page.
    OpenBrowser(u"C:\\other\\app.exe", {0, 0, 400, 300});
    Tick();
    desktop.Window(browser).cloaked = true;
    desktop.SetForeground(browser);
    Tick();
    EXPECT_EQ(desktop.ownerQueries, 1);
    EXPECT_FALSE(iconWindow.IsVisible());
}

TEST_F(Tracker, HiddenBrowserTakesItsIconAlong) {
    const WindowHandle browser = OpenBrowser(kBrowserA, {100, 50, 1100, 750});
    Tick();
    desktop.SetForeground(iconWindow.Handle());
    desktop.Window(browser).visible = false;
    Tick();
    EXPECT_FALSE(iconWindow.IsVisible());
}
}  // namespace
}  // namespace quillmere::testing
