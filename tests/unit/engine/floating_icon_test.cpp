#include "core/launch_command.h"
#include "road_rules.h"
#include "start_up_fixture.h"

namespace quillmere::testing {
namespace {

constexpr char16_t kUrl[] = u"https://a/b";
constexpr std::int32_t kF1 = 0x70;

// Browser A in front with the icon on it: 280 px left of its right edge, 5 px below its top.
class FloatingIconTest : public RegisteredBrowsersFixture {
  protected:
    // The tick is what places the icon on the browser just opened, at x 1100 - 280 = 820 and y 50
    // + 5 = 55. Launches made so far are dropped, so the tests count only their own.
    FloatingIconTest() {
        source = OpenBrowser(kBrowserA, {100, 50, 1100, 750});
        program.OnTick();
        desktop.shellLaunches.clear();
    }

    // The icon window's events, through the door the window itself uses.
    IconWindowEvents& Icon() { return program.IconEvents(); }
    // The text arrives as a clipboard change that is due now and delivered by the pump, not as a
    // value that is simply there.
    void SetClipboard(std::u16string text) {
        desktop.ScheduleClipboardText(desktop.Now(), std::move(text));
        desktop.PumpMessages();
    }
    // Schedules no release. A hand-off waits until the hotkey is up, so a test that goes on to
    // click or drop has to schedule one itself.
    void HoldHotkey(int slot) {
        desktop.SetKeyDown(kF1 + slot, true);
        desktop.PumpMessages();
    }
    void PointAtTheIcon() { Icon().OnPointerEnter(); }
    void ClickTheIcon() {
        Icon().OnButtonDown(MouseButton::Left, desktop.GetCursorPos());
        Icon().OnClick();
    }

    // Whether a tick that comes due now runs: it reads the window in front, here a new one.
    bool ATickRuns() {
        // The tick shows itself by the tracker's foreground window: it equals the probe only if
        // the tick got as far as reading the desktop. The old window goes back in front
        // afterwards, but the tracker has still seen the probe, so a test that needs the icon in
        // place again must run another tick.
        const WindowHandle before = desktop.GetForegroundWindow();
        fakes::FakeWindow probe;
        probe.title = u"probe";
        const WindowHandle probeWindow = desktop.AddWindow(probe);
        desktop.SetForeground(probeWindow);
        program.OnTick();
        desktop.SetForeground(before);
        return parts.tracker.Foreground() == probeWindow;
    }

    WindowHandle source = 0;
};

// Pointing at the icon previews the target at once: no input is made up and sent to wherever
// the pointer is, where a window other than the icon may be by the time it arrives.
TEST_F(FloatingIconTest, PointingWithAUrlAtHandPreviewsWithoutSendingInputOrWaiting) {
    SetClipboard(kUrl);
    const std::uint32_t start = desktop.Now();
    Icon().OnPointerEnter();

    EXPECT_TRUE(desktop.sentInput.empty());
    EXPECT_EQ(desktop.Now(), start);
    EXPECT_EQ(iconWindow.hint, fakes::FakeIconWindow::Hint::Composed);
    EXPECT_TRUE(parts.iconHint.IsOverIcon());
    EXPECT_TRUE(ATickRuns());
}

TEST_F(FloatingIconTest, PointingWithoutAUrlShowsOnlyTheProductName) {
    // None of the three counts as a URL here: the scheme is matched in lower case, and it has to
    // start at the first character, so one leading space is enough to fail.
    for (const char16_t* text : {u"HTTP://A/B", u"", u" https://a/b"}) {
        SetClipboard(text);
        Icon().OnPointerEnter();
        EXPECT_TRUE(desktop.sentInput.empty());
        EXPECT_EQ(iconWindow.hintText, Text(TextId::ProductName));
        EXPECT_FALSE(listWindow.IsVisible());
    }
}

// A hover is no input that lets a background program take the foreground: the list opens for
// the pointer, and the browser keeps the front and its keys.
TEST_F(FloatingIconTest, SelfClickPreviewsTheNoHotkeyBrowserAndOpensTheListForThePointer) {
    SetClipboard(kUrl);
    PointAtTheIcon();

    EXPECT_EQ(iconWindow.hint, fakes::FakeIconWindow::Hint::Composed);
    EXPECT_EQ(iconWindow.hintText, u"\"a/b\"を\r\nブラウザ2で表示");
    EXPECT_EQ(iconWindow.targetImage, Slots().At(1).icon);
    EXPECT_TRUE(listWindow.IsVisible());
    EXPECT_EQ(desktop.GetForegroundWindow(), LastBrowserWindow());
    EXPECT_EQ(listWindow.listFocused, 0);
    EXPECT_FALSE(parts.browserList.TakesKeys());
    EXPECT_TRUE(desktop.shellLaunches.empty());
}

// From the open list back onto the icon: the list hears of the leave after the icon heard of the
// entry, and the icon's hint stays.
TEST_F(FloatingIconTest, PointerLeavingTheListForTheIconKeepsTheIconsHint) {
    SetClipboard(kUrl);
    PointAtTheIcon();
    Icon().OnPointerLeave();
    // Rows are not slot numbers: row 2 names browser 1, which sits in slot 0.
    program.ListEvents().OnPointerOverRow(2);
    EXPECT_EQ(iconWindow.hintText, u"\"a/b\"を\r\nブラウザ1で表示");

    // The order of these two calls is the point of the test. The icon's entry comes first, so a
    // late leave from the list must not hide the hint the icon has just set.
    Icon().OnPointerEnter();
    program.ListEvents().OnPointerLeave();
    EXPECT_EQ(iconWindow.hint, fakes::FakeIconWindow::Hint::Composed);
    EXPECT_EQ(iconWindow.hintText, u"\"a/b\"を\r\nブラウザ2で表示");
    EXPECT_TRUE(listWindow.IsVisible());

    // Leaving the list anywhere else takes the hint away.
    Icon().OnPointerLeave();
    program.ListEvents().OnPointerOverRow(2);
    program.ListEvents().OnPointerLeave();
    EXPECT_EQ(iconWindow.hint, fakes::FakeIconWindow::Hint::Hidden);
}

TEST_F(FloatingIconTest, SelfClickWithAHotkeyHeldNamesItsBrowserAndOpensNoList) {
    SetClipboard(kUrl);
    // Slot 2 stands for browser 3 in the hint. With the browser already chosen by the key there is
    // nothing to pick, so the list stays closed and the browser keeps the foreground.
    HoldHotkey(2);
    PointAtTheIcon();
    EXPECT_EQ(iconWindow.hintText, u"\"a/b\"を\r\nブラウザ3で表示");
    EXPECT_FALSE(listWindow.IsVisible());
    EXPECT_EQ(desktop.GetForegroundWindow(), source);
}

TEST_F(FloatingIconTest, ClickHandsTheClipboardUrlOverAndMovesThePointerBelowTheIcon) {
    SetClipboard(kUrl);
    ClickTheIcon();

    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].file, kBrowserB);
    EXPECT_EQ(desktop.shellLaunches[0].parameters, BrowserUrlArgument(kUrl));
    const Rect icon = iconWindow.Bounds();
    // The pointer ends up 50 pixels below the icon's lower edge and so no longer over it, in line
    // with the hidden hint and the cleared flag.
    EXPECT_EQ(desktop.GetCursorPos(), (Point{icon.left, icon.bottom + 50}));
    EXPECT_EQ(iconWindow.hint, fakes::FakeIconWindow::Hint::Hidden);
    EXPECT_FALSE(parts.iconHint.IsOverIcon());
    EXPECT_TRUE(ATickRuns());
}

TEST_F(FloatingIconTest, AtTwoHundredPercentThePointerGoesTwiceAsFarBelowTheIcon) {
    // 192 is twice the usual 96 dpi, so the distance of 50 pixels becomes 100.
    iconWindow.dpi = 192;
    SetClipboard(kUrl);
    ClickTheIcon();
    const Rect icon = iconWindow.Bounds();
    EXPECT_EQ(desktop.GetCursorPos(), (Point{icon.left, icon.bottom + 100}));
}

TEST_F(FloatingIconTest, ClickWithAHotkeyHeldHandsTheUrlToThatBrowser) {
    SetClipboard(kUrl);
    HoldHotkey(0);
    desktop.ScheduleKey(desktop.Now() + 300, kF1, false);
    ClickTheIcon();
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].file, kBrowserA);
    // The hand-off holds until the key is let go.
    EXPECT_TRUE(parts.handOff.IsHolding());
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(desktop.GetAsyncKeyState(kF1).IsDown());
}

TEST_F(FloatingIconTest, ClickPrefersTheDroppedLinkAndForgetsIt) {
    SetClipboard(kUrl);
    parts.address.KeepDropped(u"https://dropped/");
    ClickTheIcon();
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].parameters, BrowserUrlArgument(u"https://dropped/"));
    EXPECT_TRUE(parts.address.Dropped().empty());
}

TEST_F(FloatingIconTest, ClickWithNothingAtHandStartsNothing) {
    ClickTheIcon();
    EXPECT_TRUE(desktop.shellLaunches.empty());
    EXPECT_TRUE(ATickRuns());
    // Text that is not a URL reaches the hand-off, which ignores it.
    SetClipboard(u"not an address");
    ClickTheIcon();
    EXPECT_TRUE(desktop.shellLaunches.empty());
}

TEST_F(FloatingIconTest, LeftPressClosesTheListWindow) {
    SetClipboard(kUrl);
    PointAtTheIcon();
    ASSERT_TRUE(listWindow.IsVisible());
    // The press alone closes the list and clears the flag; no click follows here.
    Icon().OnButtonDown(MouseButton::Left, desktop.GetCursorPos());
    EXPECT_FALSE(listWindow.IsVisible());
    EXPECT_FALSE(parts.iconHint.IsOverIcon());
}

TEST_F(FloatingIconTest, RightPressForgetsTheWaitingLinkClosesTheListAndOpensTheMenu) {
    parts.address.KeepDropped(u"https://dropped/");
    parts.browserList.Open();
    desktop.SetCursor({850, 70});
    Icon().OnButtonDown(MouseButton::Right, desktop.GetCursorPos());
    EXPECT_TRUE(parts.address.Dropped().empty());
    EXPECT_FALSE(listWindow.IsVisible());
    EXPECT_EQ(iconWindow.hint, fakes::FakeIconWindow::Hint::Hidden);
    ASSERT_EQ(menuView.popUps.size(), 1u);
    EXPECT_EQ(menuView.popUps[0].at, (Point{850, 70}));
}

TEST_F(FloatingIconTest, MiddlePressOnlyClearsThePointerFlag) {
    Icon().OnPointerEnter();
    Icon().OnButtonDown(MouseButton::Middle, desktop.GetCursorPos());
    EXPECT_FALSE(parts.iconHint.IsOverIcon());
    EXPECT_TRUE(menuView.popUps.empty());
}

TEST_F(FloatingIconTest, PointerLeaveHidesTheHint) {
    SetClipboard(kUrl);
    PointAtTheIcon();
    Icon().OnPointerLeave();
    EXPECT_EQ(iconWindow.hint, fakes::FakeIconWindow::Hint::Hidden);
    EXPECT_FALSE(iconWindow.targetImageShown);
}

// One sideways move of the pointer with the button held, and whether it is enough to start moving
// the icon.
struct DragCase {
    const char* name;
    std::int32_t travel;  // sideways, from the press
    bool moves;
    std::int32_t dpi = 96;  // the icon window's
};

class IconDrag : public FloatingIconTest, public ::testing::WithParamInterface<DragCase> {};

// Three pixels at 100 %, five at 150 %, six at 200 %: the same hand's tremble at any scale.
TEST_P(IconDrag, StartsTheSystemMoveAfterMoreThanThreePixelsAtItsScale) {
    iconWindow.dpi = GetParam().dpi;
    // The press point is what the travel is measured from. The move below also goes 5 pixels down,
    // more than the limit at 100 %, yet the NoTravel row expects no move: only the sideways part
    // counts.
    desktop.SetCursor({900, 70});
    Icon().OnButtonDown(MouseButton::Left, desktop.GetCursorPos());
    // Set by hand, so that finding it false afterwards shows that the move cleared it.
    iconWindow.targetImageShown = true;
    Icon().OnPointerMove(true, {900 + GetParam().travel, 75});
    EXPECT_EQ(desktop.windowMovesByPointer.size(), GetParam().moves ? 1u : 0u);
    EXPECT_EQ(parts.floatingIcon.IsBeingMoved(), GetParam().moves);
    EXPECT_FALSE(iconWindow.targetImageShown);  // on every move with the button held
}

// The rows sit on both sides of each limit. At 144 dpi, 3 * 144 / 96 = 4.5 is rounded up to 5, so
// 5 pixels stay a click and 6 start the move; at 192 dpi the limit is 6 and 7 pixels are needed.
INSTANTIATE_TEST_SUITE_P(
    Cases, IconDrag,
    ::testing::Values(DragCase{"ThreeLeft", -3, false}, DragCase{"ThreeRight", 3, false},
                      DragCase{"FourLeft", -4, true}, DragCase{"FourRight", 4, true},
                      DragCase{"NoTravel", 0, false}, DragCase{"FiveAt150", 5, false, 144},
                      DragCase{"SixAt150", -6, true, 144}, DragCase{"SixAt200", 6, false, 192},
                      DragCase{"SevenAt200", 7, true, 192}),
    [](const auto& info) { return std::string(info.param.name); });

struct MarginCase {
    const char* name;
    std::int32_t margin, pressX, releaseX, expected;
};

class DraggedMargin : public ::testing::TestWithParam<MarginCase> {};

// The new margin is the old one plus the way to the left, pressX - releaseX, held between 280 and
// 65536. For example 380 + 800 - 850 = 330, while 300 + 800 - 900 = 200 is raised to 280. In the
// last row the way is 4,000,000,000, more than 32 signed bits hold, and the result still has to be
// the upper bound.
TEST_P(DraggedMargin, GrowsToTheLeftAndNeverFallsBelow280) {
    const MarginCase& c = GetParam();
    EXPECT_EQ(MarginAfterDrag(c.margin, c.pressX, c.releaseX), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DraggedMargin,
                         ::testing::Values(MarginCase{"HundredLeft", 280, 900, 800, 380},
                                           MarginCase{"BackRight", 380, 800, 850, 330},
                                           MarginCase{"RightBelowTheFloor", 300, 800, 900, 280},
                                           MarginCase{"ExactlyTheFloor", 380, 800, 900, 280},
                                           MarginCase{"StoredBelowTheFloorRisesToIt", 100, 500, 500,
                                                      280},
                                           MarginCase{"FarOffScreenIsBounded", 280, 2'000'000'000,
                                                      -2'000'000'000, 65536}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloatingIconTest, DragMoveSetsTheMarginAndTheSliderAndTheTrackerKeepsIt) {
    desktop.SetCursor({900, 70});
    Icon().OnButtonDown(MouseButton::Left, desktop.GetCursorPos());
    // Plays the system's move, which runs inside the OnPointerMove call below. Whatever has to
    // hold during the drag is checked in here; afterwards the pointer stands where the user let
    // go.
    desktop.onMoveWindowWithPointer = [this](WindowHandle icon) {
        // No tick puts the icon back at the old margin while the system moves it.
        iconWindow.ShowOnTopAt({780, 80});
        program.OnTick();
        EXPECT_EQ(iconWindow.TopLeft(), (Point{780, 80}));
        desktop.SetCursor({800, 90});
        desktop.SetForeground(icon);  // the system's move activates the window it moves
    };
    // Four pixels to the left are just enough to start the move. This point does not enter the
    // margin, which comes from where the pointer stands when the system's move ends.
    Icon().OnPointerMove(true, {896, 70});
    // The move had brought the icon to the front, so the browser has to be given the foreground
    // again.
    EXPECT_EQ(desktop.GetForegroundWindow(), source);

    // 280 + 900 - 800 = 380. The slider holds the negative of the margin, so that moving it to the
    // left widens the margin.
    EXPECT_EQ(parts.placement.RightMargin(), 380);
    EXPECT_EQ(view.marginSlider.position, -380);
    EXPECT_TRUE(ATickRuns());
    // The check above left the tracker on its probe window, so one more tick is needed to put the
    // icon back on the browser. It returns to y 55 even though it was let go at 80: a drag changes
    // only the horizontal place.
    program.OnTick();
    EXPECT_EQ(iconWindow.TopLeft(), (Point{1100 - 380, 55}));

    // A move with the button up is what ends the state of being moved.
    Icon().OnPointerMove(false, {800, 90});
    EXPECT_FALSE(parts.floatingIcon.IsBeingMoved());
}

TEST_F(FloatingIconTest, DragToTheRightStopsAtTheSmallestMargin) {
    desktop.SetCursor({900, 70});
    Icon().OnButtonDown(MouseButton::Left, desktop.GetCursorPos());
    // The sum would be 280 + 900 - 1000 = 180, which the floor raises to 280.
    desktop.onMoveWindowWithPointer = [this](WindowHandle) { desktop.SetCursor({1000, 70}); };
    Icon().OnPointerMove(true, {910, 70});
    EXPECT_EQ(parts.placement.RightMargin(), 280);
    EXPECT_EQ(view.marginSlider.position, -280);
}

TEST_F(FloatingIconTest, DragFartherThanTheSliderReachesKeepsTheSlidersEnd) {
    // The slider reaches as far as the widest monitor is wide: 1920 pixels.
    desktop.SetCursor({900, 70});
    Icon().OnButtonDown(MouseButton::Left, desktop.GetCursorPos());
    // The sum would be 280 + 900 + 2000 = 3180, beyond the slider's end. Margin and slider both
    // stop there, so the two keep agreeing.
    desktop.onMoveWindowWithPointer = [this](WindowHandle) { desktop.SetCursor({-2000, 70}); };
    Icon().OnPointerMove(true, {890, 70});
    EXPECT_EQ(view.marginSlider.position, view.marginSlider.minimum);
    EXPECT_EQ(parts.placement.RightMargin(), -view.marginSlider.minimum);
}

TEST_F(FloatingIconTest, IconBesideTheBrowserIsNotDragged) {
    parts.placement.SetChoice(IconPlacement::OutsideLeft);
    desktop.Window(source).rect = {400, 50, 1100, 750};  // room on its left for the icon
    program.OnTick();
    // Makes sure the icon really stands beside the browser; if it had stayed inside, the rest
    // would test the wrong case.
    ASSERT_EQ(parts.tracker.LastBrowser()->placement, IconPlacement::OutsideLeft);
    desktop.SetCursor({300, 70});
    Icon().OnButtonDown(MouseButton::Left, desktop.GetCursorPos());
    iconWindow.targetImageShown = true;
    // Fifty pixels are far beyond the limit for a drag, so only the placement can be what holds
    // the icon still. The target image stays too, unlike on a move with the icon inside the
    // browser.
    Icon().OnPointerMove(true, {250, 70});
    EXPECT_TRUE(desktop.windowMovesByPointer.empty());
    EXPECT_TRUE(iconWindow.targetImageShown);
    EXPECT_EQ(parts.placement.RightMargin(), 280);
}

// Title and address differ on purpose: the hint shows the title, while the browser is given the
// address.
const DraggedLink kLink{u"https://linked.example/page", u"Linked page"};

TEST_F(FloatingIconTest, LinkDroppedWithAHotkeyHeldIsHandedOverAtOnce) {
    HoldHotkey(0);
    Icon().OnLinkDragEnter(kLink);
    EXPECT_EQ(iconWindow.hintText, u"\"Linked page\"を\r\nブラウザ1で表示");
    EXPECT_TRUE(parts.iconHint.IsOverIcon());

    desktop.ScheduleKey(desktop.Now() + 100, kF1, false);
    Icon().OnLinkDrop();
    // The hand-off holds for the key as a step: the tick goes on following the window in front
    // meanwhile, and nothing runs inside the drop.
    EXPECT_TRUE(parts.handOff.IsHolding());
    bool tickRanDuringTheHold = false;
    desktop.ScheduleAfter(50, [&] { tickRanDuringTheHold = ATickRuns(); });
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(tickRanDuringTheHold);
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].file, kBrowserA);
    EXPECT_EQ(desktop.shellLaunches[0].parameters, BrowserUrlArgument(kLink.url));  // not the title
    EXPECT_FALSE(parts.iconHint.IsOverIcon());
    EXPECT_FALSE(listWindow.IsVisible());
    EXPECT_TRUE(parts.address.Dropped().empty());
    EXPECT_TRUE(ATickRuns());
}

TEST_F(FloatingIconTest, LinkDroppedWithoutAHotkeyWaitsForThePickInTheList) {
    Icon().OnLinkDragEnter(kLink);
    EXPECT_EQ(iconWindow.hint, fakes::FakeIconWindow::Hint::Idle);  // nobody is named yet
    Icon().OnLinkDrop();
    EXPECT_TRUE(desktop.shellLaunches.empty());
    EXPECT_EQ(parts.address.Dropped(), kLink.url);
    EXPECT_TRUE(listWindow.IsVisible());
    EXPECT_EQ(desktop.GetForegroundWindow(), source);  // the list opens without the activation

    // The pick hands the dropped link to the picked browser and forgets it.
    parts.browserList.OnClick(2);
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].file, kBrowserA);
    EXPECT_EQ(desktop.shellLaunches[0].parameters, BrowserUrlArgument(kLink.url));
    EXPECT_TRUE(parts.address.Dropped().empty());
    EXPECT_FALSE(listWindow.IsVisible());
}

TEST_F(FloatingIconTest, LinkDragLeaveHidesTheHintUnlessALinkWaits) {
    HoldHotkey(1);
    Icon().OnLinkDragEnter(kLink);
    Icon().OnLinkDragLeave();
    EXPECT_EQ(iconWindow.hint, fakes::FakeIconWindow::Hint::Hidden);
    EXPECT_FALSE(parts.iconHint.IsOverIcon());

    parts.address.KeepDropped(u"https://waiting/");
    Icon().OnLinkDragEnter(kLink);
    Icon().OnLinkDragLeave();
    EXPECT_EQ(iconWindow.hint, fakes::FakeIconWindow::Hint::Composed);
}

TEST_F(FloatingIconTest, TickRefreshesTheHintWhileAHotkeyIsHeldOverTheIcon) {
    SetClipboard(kUrl);
    Icon().OnPointerEnter();
    program.OnTick();
    EXPECT_EQ(iconWindow.hintText, u"\"a/b\"を\r\nブラウザ2で表示");  // no hotkey: the fallback

    HoldHotkey(0);
    program.OnTick();
    EXPECT_EQ(iconWindow.hintText, u"\"a/b\"を\r\nブラウザ1で表示");
    // F1 has to be let go before F3 goes down, so that just one hotkey is held when the tick
    // looks.
    desktop.SetKeyDown(kF1, false);
    HoldHotkey(2);
    program.OnTick();
    EXPECT_EQ(iconWindow.hintText, u"\"a/b\"を\r\nブラウザ3で表示");
}

TEST_F(FloatingIconTest, TickRefreshesTheHintOfALinkDraggedOverTheIconWhenAHotkeyIsPressed) {
    Icon().OnLinkDragEnter(kLink);
    EXPECT_EQ(iconWindow.hint, fakes::FakeIconWindow::Hint::Idle);
    // The key goes down after the drag came in, and no further drag event follows, so only the
    // tick can bring the browser's name into the hint.
    HoldHotkey(2);
    program.OnTick();
    EXPECT_EQ(iconWindow.hintText, u"\"Linked page\"を\r\nブラウザ3で表示");
}

TEST_F(FloatingIconTest, TickLeavesTheHintAloneOnceThePointerLeft) {
    SetClipboard(kUrl);
    HoldHotkey(0);
    // The hotkey is held throughout, so the tick would have a browser to name. The cleared flag is
    // what keeps it from showing the hint again.
    Icon().OnPointerEnter();
    Icon().OnPointerLeave();
    program.OnTick();
    EXPECT_EQ(iconWindow.hint, fakes::FakeIconWindow::Hint::Hidden);
}

TEST_F(FloatingIconTest, ClosingTheIconWindowClearsThePointerFlag) {
    Icon().OnPointerEnter();
    ASSERT_TRUE(parts.iconHint.IsOverIcon());
    fakes::FakeWindow other;
    other.title = u"Another program";
    desktop.SetForeground(desktop.AddWindow(other));  // the tracker closes the icon
    program.OnTick();
    EXPECT_FALSE(iconWindow.IsVisible());
    // The icon vanished under the pointer and no leave event was sent, so closing the window has
    // to clear the flag itself.
    EXPECT_FALSE(parts.iconHint.IsOverIcon());
}

// --- The page already open follows the rules ----------------------------------------------

constexpr char16_t kBrowserC[] = u"C:\\Browsers\\c\\third.exe";
constexpr char16_t kRuled[] = u"https://docs.example.com/page";
constexpr char16_t kGoneBrowser[] = u"C:\\Gone\\gone.exe";

// Browser A's page in front as before, and a third browser in slot 4 for the rules to send to.
class PageRoads : public FloatingIconTest {
  protected:
    PageRoads() {
        InstallBrowser(kBrowserC);
        Slots().SetExeName(3, kBrowserC);
    }
    void AddRules(const std::vector<LinkRule>& rules) {
        for (const LinkRule& rule : rules) ASSERT_TRUE(parts.linkRules.Add(rule));
    }
    // The hint's second line: the browser it names.
    std::u16string NamedBrowser() const {
        const std::size_t lineBreak = iconWindow.hintText.find(u"\r\n");
        return lineBreak == std::u16string::npos ? u"" : iconWindow.hintText.substr(lineBreak + 2);
    }
    std::u16string Opened() const {
        if (desktop.shellLaunches.size() != 1)
            return u"launches: " +
                   std::u16string(1, u'0' + static_cast<char16_t>(desktop.shellLaunches.size()));
        return desktop.shellLaunches[0].file + u" " + desktop.shellLaunches[0].parameters;
    }
};

struct PageRoadCase {
    const char* name;
    std::vector<LinkRule> rules;
    std::optional<int> heldSlot;
    std::u16string opensIn;
    std::u16string named;  // the browser the hint names
};

class PageRoadTarget : public PageRoads, public ::testing::WithParamInterface<PageRoadCase> {};

// The hint and the click agree: the held hotkey, else a rule (unless it is the page's own
// browser), else the no-hotkey browser.
TEST_P(PageRoadTarget, TheHintNamesWhereTheClickSendsThePage) {
    AddRules(GetParam().rules);
    SetClipboard(kRuled);
    if (GetParam().heldSlot) HoldHotkey(*GetParam().heldSlot);
    PointAtTheIcon();
    EXPECT_EQ(NamedBrowser(), GetParam().named);
    if (GetParam().heldSlot)
        desktop.ScheduleKey(desktop.Now() + 100, kF1 + *GetParam().heldSlot, false);
    ClickTheIcon();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Opened(), GetParam().opensIn + u" " + BrowserUrlArgument(kRuled));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageRoadTarget,
    ::testing::Values(
        PageRoadCase{"NoRule", {}, {}, kBrowserB, u"ブラウザ2で表示"},
        PageRoadCase{"RuleByHost",
                     {RuleTo(u"example.com", u"", kBrowserC)},
                     {},
                     kBrowserC,
                     u"ブラウザ4で表示"},
        PageRoadCase{"RuleForAnotherHost",
                     {RuleTo(u"other.test", u"", kBrowserC)},
                     {},
                     kBrowserB,
                     u"ブラウザ2で表示"},
        // The page's browser is the program it comes from.
        PageRoadCase{"RuleByThePagesBrowser",
                     {RuleTo(u"example.com", u"browser.exe", kBrowserC)},
                     {},
                     kBrowserC,
                     u"ブラウザ4で表示"},
        PageRoadCase{"RuleForAnotherProgram",
                     {RuleTo(u"example.com", u"mail.exe", kBrowserC)},
                     {},
                     kBrowserB,
                     u"ブラウザ2で表示"},
        // Sending the page to the browser it is in would do nothing: the no-hotkey one takes it.
        PageRoadCase{"RuleToThePagesOwnBrowser",
                     {RuleTo(u"example.com", u"", kBrowserA)},
                     {},
                     kBrowserB,
                     u"ブラウザ2で表示"},
        PageRoadCase{"RuleWhoseBrowserIsGone",
                     {RuleTo(u"example.com", u"", kGoneBrowser)},
                     {},
                     kBrowserB,
                     u"ブラウザ2で表示"},
        PageRoadCase{"HeldHotkeyOverTheRule",
                     {RuleTo(u"example.com", u"", kBrowserC)},
                     0,
                     kBrowserA,
                     u"ブラウザ1で表示"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageRoads, APickInTheListIsNotOverriddenByARule) {
    AddRules({RuleTo(u"example.com", u"", kBrowserC)});
    SetClipboard(kRuled);
    OpenListFromTheMenu();
    parts.browserList.OnClick(4);  // browser B's row
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Opened(), std::u16string(kBrowserB) + u" " + BrowserUrlArgument(kRuled));
}

TEST_F(PageRoads, ALinkDroppedWithoutAHotkeyGoesToTheRulesBrowserWithoutTheList) {
    AddRules({RuleTo(u"linked.example", u"", kBrowserC)});
    Icon().OnLinkDragEnter(kLink);
    EXPECT_EQ(NamedBrowser(), u"ブラウザ4で表示");
    Icon().OnLinkDrop();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Opened(), std::u16string(kBrowserC) + u" " + BrowserUrlArgument(kLink.url));
    EXPECT_FALSE(listWindow.IsVisible());
    EXPECT_TRUE(parts.address.Dropped().empty());
}

TEST_F(PageRoads, ALinkDroppedOnTheIconOfItsRulesBrowserWaitsForTheList) {
    AddRules({RuleTo(u"linked.example", u"", kBrowserA)});
    Icon().OnLinkDragEnter(kLink);
    EXPECT_EQ(iconWindow.hint, fakes::FakeIconWindow::Hint::Idle);
    Icon().OnLinkDrop();
    EXPECT_TRUE(desktop.shellLaunches.empty());
    EXPECT_EQ(parts.address.Dropped(), kLink.url);
    EXPECT_TRUE(listWindow.IsVisible());
}

// Cleaned once before the rules on the page's roads, the list's pick too; the clipboard is
// cleared of what the user copied, which is not what was opened.
TEST_F(PageRoads, TheClickAndThePickHandOverTheCleanedAddress) {
    AddRules({RuleTo(u"example.com", u"", kBrowserC)});
    UseStandInCleaner(parts.options, {false, true});
    parts.options.SetClearsClipboard(true);
    const std::u16string wrapped = std::u16string(kWrapper) + kRuled;
    SetClipboard(wrapped);
    PointAtTheIcon();
    // It quotes what the click opens.
    EXPECT_EQ(iconWindow.hintText, u"\"docs.example.com/page\"を\r\nブラウザ4で表示");
    ClickTheIcon();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Opened(), std::u16string(kBrowserC) + u" " + BrowserUrlArgument(kRuled));
    EXPECT_EQ(desktop.GetClipboardText(), u"");

    desktop.shellLaunches.clear();
    UseStandInCleaner(parts.options, {true, false});
    SetClipboard(kRuled);
    OpenListFromTheMenu();
    parts.browserList.OnClick(4);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Opened(), std::u16string(kBrowserB) + u" " +
                            BrowserUrlArgument(std::u16string(kRuled) + kTrackingRemoved));
}

}  // namespace
}  // namespace quillmere::testing
