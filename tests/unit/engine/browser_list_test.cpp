/*
 * Checks the browser list from its plain calculations up to its behaviour: texts and colours of
 * the rows, the mapping between rows and slots, the window's bounds, then pointer, clicks and
 * keys. The behaviour tests share a fixture that puts browser A in front and clears the recorded
 * launches, so each test counts only its own. They feed events to the list and read the result
 * from the fake windows, the launches or the saved settings. Keys pick a browser only when the
 * list got the foreground, so a test of keys depends on how the list was opened.
 */
#include <functional>
#include <span>

#include "core/launch_command.h"
#include "start_up_fixture.h"

namespace quillmere::testing {
namespace {

// --- Rows and colours ----------------------------------------------------------------------

SlotModel FourSlots() {
    // Each slot stands for another mix: 0 has a name, a browser and a hotkey, 1 lacks the name, 2
    // has a hotkey alone, and 3 has a name and a browser but no hotkey.
    SlotModel slots;
    slots.Resize(4);
    slots.SetName(0, u"Alpha");
    slots.SetExeName(0, u"C:\\a.exe");
    slots.SetHotkey(0, 0x70, u"[F1]");
    slots.SetExeName(1, u"C:\\b.exe");
    slots.SetHotkey(1, 0x71, u"[F2]");
    slots.SetHotkey(2, 0x72, u"[F3]");  // no browser
    slots.SetName(3, u"Delta");
    slots.SetExeName(3, u"Microsoft Edge");
    return slots;
}

// Green marks the no-hotkey browser, grey a slot without a browser and the spacers, white the
// close row and the other browsers.
constexpr std::uint32_t kWhite = Rgb(255, 255, 255);
constexpr std::uint32_t kGrey = Rgb(128, 128, 128);
constexpr std::uint32_t kGreen = Rgb(130, 246, 119);

struct RowsCase {
    const char* name;
    // Counted from 0, and it may lie outside the slots: 9 with four slots leaves no row green.
    int fallbackSlot;
    std::vector<ListRow> expected;
};

class ListRowsTable : public ::testing::TestWithParam<RowsCase> {};

TEST_P(ListRowsTable, ShowEverySlotWithItsHotkeyBetweenSpacers) {
    EXPECT_EQ(ListRows(FourSlots(), GetParam().fallbackSlot), GetParam().expected);
}

// Only the colours of slots 1 to 3 vary, since no case makes slot 0 the fallback. A slot without a
// name shows a default one numbered from 1, so slot 1 reads ブラウザ2. Delta keeps the space that
// would stand before its hotkey.
std::vector<ListRow> RowsWith(std::uint32_t slot1, std::uint32_t slot2, std::uint32_t slot3) {
    return {{Text(TextId::CloseList), std::nullopt, kWhite},
            {u" ", std::nullopt, kGrey},
            {u"Alpha [F1]", 0, kWhite},
            {u" ", std::nullopt, kGrey},
            {u"ブラウザ2 [F2]", 1, slot1},
            {u" ", std::nullopt, kGrey},
            {u"ブラウザ3 [F3]", 2, slot2},
            {u" ", std::nullopt, kGrey},
            {u"Delta ", 3, slot3}};
}

// The last argument names each case after its name field; GoogleTest accepts only letters, digits
// and underscores there, and no name twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListRowsTable,
    ::testing::Values(RowsCase{"FallbackRegistered", 1, RowsWith(kGreen, kGrey, kWhite)},
                      // The no-hotkey browser is green even in a slot without a browser.
                      RowsCase{"FallbackEmptySlot", 2, RowsWith(kWhite, kGreen, kWhite)},
                      RowsCase{"FallbackOutsideTheSlots", 9, RowsWith(kWhite, kGrey, kWhite)}),
    [](const auto& info) { return std::string(info.param.name); });

// In the icon's list the slots are the even rows from 2 on; in a link's list the link's three
// lines come first (the address, the remember line, the waiting line) and every row of the list's
// own is three further down.
struct LayoutCase {
    int row;
    std::optional<int> slot;
    // Kept apart from slot because the close row can be chosen although it has no slot.
    bool choosable;
};

TEST(ListRowsLayout, SlotsAreTheEvenRowsBelowTheCloseRowAndTheLinksLinesComeFirst) {
    // The layout is not told how many slots there are, so far rows can be asked without a model:
    // row 12 is slot (12 - 2) / 2 = 5. Row -1 must give nothing rather than a negative slot.
    const LayoutCase iconCases[] = {{-1, std::nullopt, false},
                                    {0, std::nullopt, true},
                                    {1, std::nullopt, false},
                                    {2, 0, true},
                                    {3, std::nullopt, false},
                                    {4, 1, true},
                                    {12, 5, true},
                                    {13, std::nullopt, false}};
    // The same rows moved down by three: row 15 becomes 12 in the icon's list, which is slot 5
    // again.
    const LayoutCase linkCases[] = {{0, std::nullopt, false},
                                    {1, std::nullopt, false},
                                    {2, std::nullopt, false},
                                    {3, std::nullopt, true},
                                    {4, std::nullopt, false},
                                    {5, 0, true},
                                    {6, std::nullopt, false},
                                    {7, 1, true},
                                    {15, 5, true},
                                    {16, std::nullopt, false}};
    // The two arrays differ in length and therefore in type; as spans they fit into one list of
    // pairs.
    for (const auto& [cases, layout] :
         {std::pair{std::span<const LayoutCase>(iconCases), ListLayout::ForIcon()},
          std::pair{std::span<const LayoutCase>(linkCases), ListLayout::ForLink()}}) {
        for (const LayoutCase& c : cases) {
            EXPECT_EQ(layout.SlotOfRow(c.row), c.slot) << "row " << c.row;
            EXPECT_EQ(layout.IsChoosable(c.row), c.choosable) << "row " << c.row;
            // The way back is defined only for rows that have a slot.
            if (c.slot) {
                EXPECT_EQ(layout.RowOfSlot(*c.slot), c.row);
            }
        }
    }
    EXPECT_EQ(ListLayout::ForIcon().CloseRow(), 0);
    EXPECT_EQ(ListLayout::ForLink().CloseRow(), 3);
    // One close row, then a spacer and a browser row for each slot: nine rows for four slots.
    EXPECT_EQ(ListRows(FourSlots(), 1).size(), 2u * 4 + 1);
}

// A link's list's rows are the icon's, each row a digit picks with its digit first: slots 1 to 9.
TEST(ListRowsLayout, LinkListRowsSayTheDigitOfTheFirstNineSlots) {
    SlotModel slots = FourSlots();
    // Eleven slots go past the nine digits, so slots 9 and 10 must come out without one.
    slots.Resize(11);
    const std::vector<ListRow> rows = LinkListRows(slots, 1);
    const std::vector<ListRow> plain = ListRows(slots, 1);
    ASSERT_EQ(rows.size(), plain.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The rows returned here do not include the link's own three lines, which is why the
        // icon's layout gives their slots.
        const std::optional<int> slot = ListLayout::ForIcon().SlotOfRow(static_cast<int>(i));
        // Slot 0 turns "Alpha [F1]" into "1 Alpha [F1]" and slot 8 gets the digit 9.
        const std::u16string digit =
            slot && *slot < 9 ? std::u16string(1, static_cast<char16_t>(u'1' + *slot)) + u" " : u"";
        EXPECT_EQ(rows[i].text, digit + plain[i].text) << i;
        EXPECT_EQ(rows[i].textColour, plain[i].textColour) << i;
    }
}

// --- Placement -----------------------------------------------------------------------------

struct PlaceCase {
    const char* name;
    // With an icon, the list's right edge meets the icon's left: 820 - 156 = 664. If that would
    // leave the work area, as 100 - 156 = -56 does, it opens at the icon's right edge, 258. Its
    // top is the icon's, pushed up if needed until the bottom fits: 900 becomes 1040 - 220 = 820.
    std::optional<Rect> icon;
    // Used only without an icon. The list opens to the left of it, 800 - 156 = 644, or to its
    // right when that does not fit. Too near the bottom, the list ends at the pointer instead of
    // at the work area's edge: 1000 - 220 = 780.
    Point pointer;
    // Bounds need not start at 0. On the monitor that begins at 1920, an icon at 1950 has no room
    // on its left, since 1794 belongs to the neighbour, while on the one that begins at -1280 a
    // left edge of -256 is fine.
    Rect workArea;
    Rect expected;
};

class ListPlacement : public ::testing::TestWithParam<PlaceCase> {};

// The list is 156 x 220.
TEST_P(ListPlacement, OpensBesideTheIconOrAtThePointerInsideTheWorkArea) {
    const PlaceCase& c = GetParam();
    EXPECT_EQ(ListWindowBounds(156, 220, c.icon, c.pointer, c.workArea), c.expected);
}

// The right and bottom edges are exclusive, so the pointer's last positions are 1919 and 1039.
constexpr Rect kPrimary{0, 0, 1920, 1040};

// IconJustRoomOnItsLeft is the limit: 156 - 156 = 0 still counts as fitting.
// PointerBelowATaskbarAtTheTop has the pointer above the work area, so the list's top moves from
// 10 to 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListPlacement,
    ::testing::Values(
        PlaceCase{
            "IconWithRoomOnItsLeft", Rect{820, 55, 978, 117}, {}, kPrimary, {664, 55, 820, 275}},
        PlaceCase{
            "IconJustRoomOnItsLeft", Rect{156, 55, 314, 117}, {}, kPrimary, {0, 55, 156, 275}},
        PlaceCase{"IconAtTheLeftEdge", Rect{100, 55, 258, 117}, {}, kPrimary, {258, 55, 414, 275}},
        PlaceCase{
            "IconNearTheBottom", Rect{820, 900, 978, 962}, {}, kPrimary, {664, 820, 820, 1040}},
        PlaceCase{"IconAtTheLeftOfTheRightMonitor",
                  Rect{1950, 55, 2108, 117},
                  {},
                  Rect{1920, 0, 3840, 1040},
                  {2108, 55, 2264, 275}},
        PlaceCase{"IconOnAMonitorLeftOfThePrimary",
                  Rect{-100, 55, 58, 117},
                  {},
                  Rect{-1280, 0, 0, 800},
                  {-256, 55, -100, 275}},
        PlaceCase{"PointerInTheMiddle", std::nullopt, {800, 400}, kPrimary, {644, 400, 800, 620}},
        PlaceCase{"PointerAtTheLeftEdge", std::nullopt, {50, 400}, kPrimary, {50, 400, 206, 620}},
        PlaceCase{"PointerAtTheBottom", std::nullopt, {800, 1000}, kPrimary, {644, 780, 800, 1000}},
        PlaceCase{
            "PointerInTheBottomLeftCorner", std::nullopt, {0, 1039}, kPrimary, {0, 819, 156, 1039}},
        PlaceCase{
            "PointerInTheTopRightCorner", std::nullopt, {1919, 0}, kPrimary, {1763, 0, 1919, 220}},
        PlaceCase{"PointerBelowATaskbarAtTheTop",
                  std::nullopt,
                  {800, 10},
                  Rect{0, 40, 1920, 1080},
                  {644, 40, 800, 260}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The window's behaviour ------------------------------------------------------------------

constexpr char16_t kUrl[] = u"https://a/b";

// Browser A in front with the icon on it at (820, 55); the list measures its rows in the fake
// desktop's metric: its widest row, "この一覧を閉じる", is 96 pixels.
class BrowserListTest : public RegisteredBrowsersFixture {
  protected:
    BrowserListTest() {
        source = OpenBrowser(kBrowserA, {100, 50, 1100, 750});
        program.OnTick();
        // Whatever was launched while setting up must not count in the tests' expectations of
        // exactly one launch or none.
        desktop.shellLaunches.clear();
    }
    BrowserList& List() { return parts.browserList; }
    void SetClipboard(std::u16string text) {
        // The text is due at once but arrives only when messages are pumped, so both steps are
        // needed before the list is opened.
        desktop.ScheduleClipboardText(desktop.Now(), std::move(text));
        desktop.PumpMessages();
    }
    WindowHandle source = 0;
};

TEST_F(BrowserListTest, OpensBesideTheIconWithFreshRowsTopmostAndTheKeyboardInItsList) {
    // Renamed after the fixture is set up, so the row can show the new name only if the rows are
    // built on opening.
    Slots().SetName(0, u"Renamed");
    OpenListFromTheMenu();
    EXPECT_TRUE(listWindow.IsVisible());
    EXPECT_EQ(listWindow.rows, ListRows(Slots(), 1));
    EXPECT_EQ(listWindow.rows[2].text, u"Renamed [F1]");
    EXPECT_EQ(listWindow.Bounds(), (Rect{820 - 156, 55, 820, 55 + 220}));
    EXPECT_TRUE(desktop.Window(listWindow.Handle()).topmost);
    EXPECT_EQ(listWindow.listFocused, 1);
}

TEST_F(BrowserListTest, OpensAtThePointerWhenTheIconIsHidden) {
    iconWindow.Hide();
    // The list is 156 x 220, so its left edge is 500 - 156 = 344 and its bottom 500 + 220 = 720.
    desktop.SetCursor({500, 500});
    List().Open();
    EXPECT_EQ(listWindow.Bounds(), (Rect{344, 500, 500, 720}));
}

TEST_F(BrowserListTest, IsWiderAndTallerAtAHigherDpi) {
    listWindow.dpi = 144;  // 150 %: 18-pixel text, 90 pixels of room, 330 pixels high
    List().Open();
    // The widest row has 8 characters. At 96 DPI it gives 8 * 12 + 60 = 156 pixels, at 144 DPI 8 *
    // 18 + 90 = 234.
    EXPECT_EQ(listWindow.Bounds().Width(), 8 * 18 + 90);
    EXPECT_EQ(listWindow.Bounds().Height(), 330);
}

TEST_F(BrowserListTest, PointerOverABrowserRowChoosesItAndPreviewsItInTheIconsHint) {
    SetClipboard(kUrl);
    List().Open();
    List().OnPointerOverRow(2);
    EXPECT_EQ(listWindow.highlighted, 2);
    // The hint leaves out the address's scheme and names the browser of the row, slot 0.
    EXPECT_EQ(iconWindow.hintText, u"\"a/b\"を\r\nブラウザ1で表示");
    EXPECT_EQ(iconWindow.targetImage, Slots().At(0).icon);
}

// The row that closes the list is chosen under the pointer as a browser row is; a spacer never
// is. Neither names a browser, so the icon shows its plain hint.
TEST_F(BrowserListTest, PointerOverTheCloseRowChoosesItAndOverASpacerNothingWithThePlainHint) {
    SetClipboard(kUrl);
    List().Open();
    const struct {
        int row;
        std::optional<int> highlighted;
    } cases[] = {{0, 0}, {1, std::nullopt}, {3, std::nullopt}};
    for (const auto& c : cases) {
        // A browser row is chosen first each time, so a spacer passes only if it really clears the
        // earlier choice and its preview.
        List().OnPointerOverRow(2);
        List().OnPointerOverRow(c.row);
        EXPECT_EQ(listWindow.highlighted, c.highlighted) << c.row;
        EXPECT_EQ(iconWindow.hint, fakes::FakeIconWindow::Hint::Idle) << c.row;
    }
}

TEST_F(BrowserListTest, PointerBelowTheRowsPreviewsTheHandOffsTargetUnlessALinkWaits) {
    SetClipboard(kUrl);
    List().Open();
    // No row here means the pointer is in the list but below its rows. The preview then names slot
    // 1, the no-hotkey browser.
    List().OnPointerOverRow(std::nullopt);
    EXPECT_EQ(iconWindow.hintText, u"\"a/b\"を\r\nブラウザ2で表示");
    parts.address.KeepDropped(u"https://dropped/");
    List().OnPointerOverRow(std::nullopt);
    EXPECT_EQ(iconWindow.hint, fakes::FakeIconWindow::Hint::Idle);
}

TEST_F(BrowserListTest, PointerLeavingTheListHidesTheHintAndTheChoice) {
    SetClipboard(kUrl);
    List().Open();
    List().OnPointerOverRow(4);
    List().OnPointerLeave();
    EXPECT_EQ(listWindow.highlighted, std::nullopt);
    // Hidden, not Idle: over a row without a browser the icon keeps a plain hint, but leaving the
    // list takes the hint away.
    EXPECT_EQ(iconWindow.hint, fakes::FakeIconWindow::Hint::Hidden);
}

TEST_F(BrowserListTest, ClickOnTheCloseRowOrASpacerOnlyClosesTheList) {
    SetClipboard(kUrl);
    // The close row and two spacers. The launches are checked after the loop, so one from any of
    // the three clicks would show.
    for (int row : {0, 1, 5}) {
        List().Open();
        List().OnClick(row);
        EXPECT_FALSE(listWindow.IsVisible()) << row;
    }
    EXPECT_TRUE(desktop.shellLaunches.empty());
}

TEST_F(BrowserListTest, ClickBesideTheRowsKeepsTheListOpen) {
    List().Open();
    // A click that meets no row differs from one on a spacer, which closes the list.
    List().OnClick(std::nullopt);
    EXPECT_TRUE(listWindow.IsVisible());
}

TEST_F(BrowserListTest, ClickOnABrowserHandsItTheClipboardUrl) {
    SetClipboard(kUrl);
    // Set beforehand so that the last expectation proves the pick resets it.
    parts.iconHint.SetOverIcon(true);
    List().Open();
    List().OnClick(2);
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].file, kBrowserA);
    EXPECT_EQ(desktop.shellLaunches[0].parameters, BrowserUrlArgument(kUrl));
    EXPECT_FALSE(listWindow.IsVisible());
    EXPECT_FALSE(parts.iconHint.IsOverIcon());
}

TEST_F(BrowserListTest, ClickWithoutAUrlStartsThatBrowserWithoutAPage) {
    // No clipboard text was set, so there is no address to hand over and the parameters stay
    // empty. Row 4 is slot 1, browser B.
    List().Open();
    List().OnClick(4);
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].file, kBrowserB);
    EXPECT_EQ(desktop.shellLaunches[0].parameters, u"");
    EXPECT_EQ(desktop.shellLaunches[0].owner, listWindow.Handle());
    EXPECT_TRUE(desktop.IsIconic(source));
}

TEST_F(BrowserListTest, CtrlClickMakesTheRowTheNoHotkeyBrowserAndWritesItAtOnce) {
    SetClipboard(kUrl);
    // The key state has to be in place before the click, which is what turns a pick into a choice
    // of the no-hotkey browser.
    desktop.SetKeyDown(vk::kControl, true);
    desktop.PumpMessages();
    List().Open();
    List().OnClick(8);  // slot 3, which has no browser

    EXPECT_TRUE(desktop.shellLaunches.empty());
    EXPECT_FALSE(listWindow.IsVisible());
    EXPECT_EQ(parts.options.FallbackSlot(), 3);
    EXPECT_EQ(view.fallbackSelection, 3);
    // The default of -1 makes a missing entry fail instead of passing for a slot.
    EXPECT_EQ(ReadConfig().ReadInteger(u"NoHotKeyBrowser", u"ID", -1), 3);
    // The slots' settings in the file are left as they were.
    EXPECT_EQ(ReadConfig().ReadString(u"ToBrowser0", u"ExeName", u""), kBrowserA);

    List().Open();
    // Opened again because the colours are set with the rows: the green moves from row 4, slot 1,
    // to row 8, slot 3, though that slot has no browser.
    EXPECT_EQ(listWindow.rows[8].textColour, Rgb(130, 246, 119));
    EXPECT_EQ(listWindow.rows[4].textColour, Rgb(255, 255, 255));
}

TEST_F(BrowserListTest, HotkeyPressMovesThePointerBelowTheListAndItsReleasePicks) {
    SetClipboard(kUrl);
    OpenListFromTheMenu();
    const Rect list = listWindow.Bounds();
    // The press only moves the pointer, 30 pixels in from the list's left edge and 50 below it at
    // 96 DPI; nothing may start before the release.
    List().OnKeyDown(0x70);
    EXPECT_EQ(desktop.GetCursorPos(), (Point{list.left + 30, list.bottom + 50}));
    EXPECT_TRUE(desktop.shellLaunches.empty());
    List().OnKeyUp(0x70);
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].file, kBrowserA);
    EXPECT_FALSE(listWindow.IsVisible());
}

// The arrows choose between the browsers' rows (previewed in the hint, scrolled into view),
// Enter picks the chosen one and Escape closes the list.
struct IconListKeysCase {
    const char* name;
    std::vector<int> keys;
    // Empty when no browser may be started at all.
    std::optional<std::u16string> launched;
    bool stillOpen;
};

// WithParamInterface adds only the parameter. TestWithParam would bring a second ::testing::Test
// base beside the fixture's.
class IconListKeys : public BrowserListTest,
                     public ::testing::WithParamInterface<IconListKeysCase> {};

TEST_P(IconListKeys, ArrowsChooseEnterPicksEscapeCloses) {
    SetClipboard(kUrl);
    OpenListFromTheMenu();
    // Each key is pressed and released, as a user would, so a case does not depend on which half
    // the list acts on.
    for (int key : GetParam().keys) {
        List().OnKeyDown(key);
        List().OnKeyUp(key);
    }
    if (GetParam().launched) {
        ASSERT_EQ(desktop.shellLaunches.size(), 1u);
        EXPECT_EQ(desktop.shellLaunches[0].file, *GetParam().launched);
        EXPECT_EQ(desktop.shellLaunches[0].parameters, BrowserUrlArgument(kUrl));
    } else {
        EXPECT_TRUE(desktop.shellLaunches.empty());
    }
    EXPECT_EQ(listWindow.IsVisible(), GetParam().stillOpen);
}

constexpr int kDown = 0x28;
constexpr int kUp = 0x26;
constexpr int kEnter = 0x0D;
constexpr int kEscape = 0x1B;

// The first Down chooses row 2 and the next row 4, so Down, Down, Up ends on row 2, browser A.
// Enter without a choice neither launches nor closes.
INSTANTIATE_TEST_SUITE_P(
    Cases, IconListKeys,
    ::testing::Values(IconListKeysCase{"DownEnter", {kDown, kEnter}, kBrowserA, false},
                      IconListKeysCase{"DownDownEnter", {kDown, kDown, kEnter}, kBrowserB, false},
                      IconListKeysCase{
                          "DownDownUpEnter", {kDown, kDown, kUp, kEnter}, kBrowserA, false},
                      IconListKeysCase{"EnterWithNothingChosen", {kEnter}, std::nullopt, true},
                      // Digits are a link's list's keys only.
                      IconListKeysCase{"Digit", {'1'}, std::nullopt, true},
                      IconListKeysCase{"Escape", {kEscape}, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrowserListTest, ArrowChoosesTheRowPreviewsItAndScrollsToIt) {
    SetClipboard(kUrl);
    OpenListFromTheMenu();
    List().OnKeyDown(kDown);
    List().OnKeyDown(kDown);
    // From row 2 the arrow passes over the spacer in row 3.
    EXPECT_EQ(listWindow.highlighted, 4);
    EXPECT_EQ(listWindow.scrolledTo, 4);
    EXPECT_EQ(iconWindow.hintText, u"\"a/b\"を\r\nブラウザ2で表示");
}

TEST_F(BrowserListTest, AtOneHundredFiftyPercentTheHotkeyPutsThePointerFurtherFromTheList) {
    listWindow.dpi = 144;
    SetClipboard(kUrl);
    OpenListFromTheMenu();
    const Rect list = listWindow.Bounds();
    List().OnKeyDown(0x70);
    // The distances grow with the DPI: 30 * 1.5 = 45 and 50 * 1.5 = 75.
    EXPECT_EQ(desktop.GetCursorPos(), (Point{list.left + 45, list.bottom + 75}));
}

TEST_F(BrowserListTest, HotkeyOfASlotWithoutABrowserDoesNothing) {
    SetClipboard(kUrl);
    List().Open();
    // A known position, so that any move of the pointer by the key press would be noticed.
    desktop.SetCursor({10, 10});
    List().OnKeyDown(0x73);  // F4: slot 3 has no browser
    List().OnKeyUp(0x73);
    List().OnKeyUp('A');
    EXPECT_EQ(desktop.GetCursorPos(), (Point{10, 10}));
    EXPECT_TRUE(desktop.shellLaunches.empty());
    EXPECT_TRUE(listWindow.IsVisible());
}

// Opened while the browser is the foreground process and the user's last input went to it (a
// hover over the icon, a drop inside the browser's drag loop), the list is refused the
// foreground: the browser keeps the keys, so a slot's hotkey reaches no browser through the
// list, while the pointer still picks.
TEST_F(BrowserListTest, OpenedWithoutTheForegroundTakesNoKeysButThePointerStillPicks) {
    SetClipboard(kUrl);
    desktop.InputDirectedAt(desktop.GetWindowProcessId(source));  // the user works in the page
    List().Open();
    EXPECT_TRUE(listWindow.IsVisible());
    EXPECT_EQ(desktop.GetForegroundWindow(), source);
    EXPECT_FALSE(List().TakesKeys());
    EXPECT_EQ(listWindow.listFocused, 0);

    // Taken after opening, so the comparison below covers the key events alone.
    const Point pointer = desktop.GetCursorPos();
    List().OnKeyDown(0x70);
    List().OnKeyUp(0x70);
    EXPECT_EQ(desktop.GetCursorPos(), pointer);
    EXPECT_TRUE(desktop.shellLaunches.empty());
    EXPECT_TRUE(listWindow.IsVisible());

    program.ListEvents().OnClick(2);  // browser A's row
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].file, kBrowserA);
}

// The rule that decides: the program may take the foreground when the user's input went to it
// (the menu), or when the process in front allowed it (a link handed over by another program
// with AllowSetForegroundWindow).
struct ForegroundRightCase {
    const char* name;
    // Runs after the user's input was directed at the browser and before the list opens, so it can
    // change who holds the right to the foreground.
    std::function<void(fakes::FakeDesktop&, WindowHandle source)> before;
    bool takesKeys;
};

class BrowserListForeground : public BrowserListTest,
                              public ::testing::WithParamInterface<ForegroundRightCase> {};

TEST_P(BrowserListForeground, TheListTakesTheKeysOnlyWithTheRightToTheForeground) {
    SetClipboard(kUrl);
    // Starts from the refused state; a case that changes nothing, like Hover, must leave the list
    // without keys.
    desktop.InputDirectedAt(desktop.GetWindowProcessId(source));
    GetParam().before(desktop, source);
    List().Open();
    EXPECT_EQ(List().TakesKeys(), GetParam().takesKeys);
    EXPECT_EQ(desktop.GetForegroundWindow() == listWindow.Handle(), GetParam().takesKeys);
    // The release is what picks, so it is enough to show whether keys count: one launch with the
    // foreground, none without.
    List().OnKeyUp(0x70);
    EXPECT_EQ(desktop.shellLaunches.size(), GetParam().takesKeys ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrowserListForeground,
    ::testing::Values(ForegroundRightCase{"Hover", [](fakes::FakeDesktop&, WindowHandle) {}, false},
                      ForegroundRightCase{"MenuItem",
                                          [](fakes::FakeDesktop& d, WindowHandle) {
                                              d.InputDirectedAt(fakes::FakeShell::kThisProgram);
                                          },
                                          true},
                      ForegroundRightCase{
                          "NoWindowInFront",
                          [](fakes::FakeDesktop& d, WindowHandle) { d.LoseForeground(); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrowserListTest, ClosingClearsTheChoiceAndHidesTheIconsHint) {
    SetClipboard(kUrl);
    List().Open();
    List().OnPointerOverRow(2);
    // The window is hidden directly, not by a click or a key, so the clearing has to follow from
    // the hiding itself.
    listWindow.Hide();
    EXPECT_EQ(listWindow.highlighted, std::nullopt);
    EXPECT_EQ(iconWindow.hint, fakes::FakeIconWindow::Hint::Hidden);
}

TEST_F(BrowserListTest, ImageListFollowsTheSlots) {
    const IconImage red = SolidIcon(0xFFFF0000);
    ASSERT_EQ(parts.images.Count(), 6);
    Slots().SetIcon(3, red);
    EXPECT_EQ(parts.images.At(3), red);
    // Growing keeps the images already there and leaves the new places empty; shrinking back drops
    // the places past the sixth.
    Slots().Resize(8);
    EXPECT_EQ(parts.images.Count(), 8);
    EXPECT_EQ(parts.images.At(3), red);
    EXPECT_EQ(parts.images.At(7), std::nullopt);
    Slots().Resize(6);
    EXPECT_EQ(parts.images.Count(), 6);
}

}  // namespace
}  // namespace quillmere::testing
