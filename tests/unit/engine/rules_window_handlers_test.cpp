/*
 * Drives RulesWindowHandlers as the rules window would, calling its button, editor and test-line
 * entry points, and reads the outcome from a fake window, the rule list and the messages the fake
 * desktop recorded. Some tests change the slots or the rules directly instead, to check that the
 * open window follows changes it did not make. The fixture adds two rules and opens the window
 * before a test body runs, so rule 0 goes to slot 0 and rule 1 to slot 1. An edit takes two calls:
 * a button opens the editor, then a save or cancel ends it. The parameterised suites run one body
 * over refused input, changes whose write fails, and addresses to test.
 */
#include "engine/rules_window_handlers.h"

#include <gtest/gtest.h>

#include <functional>

#include "component_fixture.h"
#include "fakes/fake_rules_window.h"

namespace quillmere::testing {
namespace {

using State = RuleRow::State;

// The rules window over the component fixture's slots (A, B the no-hotkey browser, the Edge
// app), opened, with one rule to browser A and one to B from outlook.exe.
class RulesWindow : public ComponentFixture {
  protected:
    // The names are set and the rules added before Open, so the first listing already has both.
    // Messages are cleared last, which lets tests count shownMessages from zero.
    RulesWindow() {
        slots.SetName(0, u"Alpha");
        slots.SetName(1, u"Beta");
        EXPECT_TRUE(rules.Add(RuleTo(u"example.com", 0)));
        EXPECT_TRUE(rules.Add(RuleTo(u"mail.test", 1, u"outlook.exe")));
        handlers.Open();
        desktop.shownMessages.clear();
    }
    // Takes the executable name and options from the slot as it is now. The rule holds the
    // browser's name and not the slot number, so it stays the same when that slot is cleared
    // later.
    LinkRule RuleTo(std::u16string pattern, int slot, std::u16string program = {}) {
        return {std::move(pattern), std::move(program), slots.At(slot).exeName,
                slots.At(slot).options};
    }
    // The editor saved with a browser chosen by its slot among those it offered.
    void SaveEditor(std::u16string pattern, std::u16string program, std::optional<int> slot) {
        // A failed ASSERT in a helper returns from the helper only; the calling test goes on to
        // its own checks.
        ASSERT_TRUE(window.editor.has_value());
        std::optional<std::size_t> chosen;
        // Turns a slot number into a position in the offered list, which is what the editor
        // reports. A slot that was not offered leaves `chosen` empty, the same as saving with no
        // browser picked.
        for (std::size_t i = 0; i < window.editor->browsers.size(); ++i)
            if (window.editor->browsers[i].slot == slot) chosen = i;
        handlers.OnEditorSaved({std::move(pattern), std::move(program), chosen});
    }
    std::vector<std::u16string> Patterns() const {
        std::vector<std::u16string> patterns;
        for (const RuleRow& row : window.rows) patterns.push_back(row.pattern);
        return patterns;
    }

    // `handlers` is built from `rules` and `window`, so it has to be declared after them; members
    // are constructed in declaration order and destroyed in reverse.
    LinkRules rules{slots};
    fakes::FakeRulesWindow window{desktop};
    RulesWindowHandlers handlers{desktop, window, rules, slots, options, store};
};

TEST_F(RulesWindow, ListsEachRuleInOrderWithItsBrowser) {
    EXPECT_EQ(window.shows, 1);
    ASSERT_EQ(window.rows.size(), 2u);
    // The rule's program is empty, and the row shows the "any program" text in its place.
    EXPECT_EQ(window.rows[0],
              (RuleRow{u"example.com", Text(TextId::RulesAnyProgram), u"Alpha", 0, State::Ready}));
    EXPECT_EQ(window.rows[1], (RuleRow{u"mail.test", u"outlook.exe", u"Beta", 1, State::Ready}));
    EXPECT_EQ(window.selected, 0u);
}

TEST_F(RulesWindow, OpenedAgainComesToTheFrontKeepingWhatItShows) {
    // Rule 0 wins for this address. Finding the same winner after the second Open shows that the
    // test line's result was not reset.
    handlers.OnTestLineChanged(u"https://example.com/", u"");
    handlers.Open();
    EXPECT_EQ(window.shows, 2);
    EXPECT_EQ(window.test.winner, 0u);
}

TEST_F(RulesWindow, ShowsARuleWhoseBrowserIsGoneAndFollowsTheSlots) {
    slots.SetExeName(0, u"");  // browser A deleted from its slot
    ASSERT_EQ(window.rows.size(), 2u);
    EXPECT_EQ(window.rows[0].state, State::BrowserGone);
    EXPECT_EQ(window.rows[0].slot, std::nullopt);
    // With no slot left to give a name, the row's text has to identify the browser by its
    // executable's file name.
    EXPECT_NE(window.rows[0].browser.find(u"browser.exe"), std::u16string::npos);

    slots.SetExeName(4, kBrowserA);  // registered again, elsewhere
    // The rule itself was not touched: it is matched to a slot by executable name, so it becomes
    // ready again under slot 4 instead of 0.
    EXPECT_EQ(window.rows[0].state, State::Ready);
    EXPECT_EQ(window.rows[0].slot, 4);
    slots.SetName(4, u"Alpha again");
    EXPECT_EQ(window.rows[0].browser, u"Alpha again");
}

TEST_F(RulesWindow, AddsARuleFromTheEditorAndSelectsIt) {
    handlers.OnAddButton();
    ASSERT_TRUE(window.editor.has_value());
    EXPECT_TRUE(window.editor->adding);
    EXPECT_EQ(window.editor->pattern, u"");
    // The registered browsers, the no-hotkey browser chosen to begin with.
    ASSERT_EQ(window.editor->browsers.size(), 3u);
    EXPECT_EQ(window.editor->browsers[2].slot, 2);
    // `chosen` is an index into the offered browsers, here 1, which is slot 1, browser B.
    EXPECT_EQ(window.editor->chosen, 1u);

    // The spaces around the pattern are deliberate: the stored rule below has to come out without
    // them.
    SaveEditor(u" docs.example.org/guide ", u"", 2);

    EXPECT_FALSE(window.editor.has_value());
    ASSERT_EQ(rules.Count(), 3u);
    // For the Edge app the rule stores the marker as its browser, with empty options.
    EXPECT_EQ(*rules.At(2).rule,
              (LinkRule{u"docs.example.org/guide", u"", std::u16string(kEdgeMarker), {}}));
    EXPECT_EQ(window.rows.size(), 3u);
    EXPECT_EQ(window.selected, 2u);
}

TEST_F(RulesWindow, EditsARuleInPlace) {
    handlers.OnEditButton(1);
    ASSERT_TRUE(window.editor.has_value());
    EXPECT_FALSE(window.editor->adding);
    EXPECT_EQ(window.editor->pattern, u"mail.test");
    EXPECT_EQ(window.editor->program, u"outlook.exe");
    EXPECT_EQ(window.editor->browsers[*window.editor->chosen].slot, 1);

    // Clears the program and changes the browser while the pattern stays, so the rule must be
    // replaced at index 1 and not appended.
    SaveEditor(u"mail.test", u"", 0);

    EXPECT_EQ(*rules.At(1).rule, RuleTo(u"mail.test", 0));
    EXPECT_EQ(window.rows[1].browser, u"Alpha");
    EXPECT_EQ(window.selected, 1u);
}

TEST_F(RulesWindow, EditingARuleWhoseBrowserIsGoneKeepsItUnlessAnotherIsChosen) {
    slots.SetExeName(1, u"");
    handlers.OnEditButton(1);
    ASSERT_TRUE(window.editor.has_value());
    // This reference points into the editor's own list, so it is read before OnEditorSaved, which
    // can close the editor and leave it dangling.
    const RuleBrowserChoice& kept = window.editor->browsers[*window.editor->chosen];
    // Slot -1 marks the entry for a browser that no slot holds. Saving with that entry still
    // chosen keeps the rule's executable name while the pattern changes.
    EXPECT_EQ(kept.slot, -1);
    handlers.OnEditorSaved({u"mail.example", u"outlook.exe", window.editor->chosen});
    EXPECT_EQ(rules.At(1).rule->browserExe, kBrowserB);
    EXPECT_EQ(window.rows[1].state, State::BrowserGone);
}

// One refused save: what is typed, whether a browser is chosen, and the field and text the editor
// must then show.
struct RefusedEditorCase {
    const char* name;
    std::u16string pattern;
    std::u16string program;
    bool chooseBrowser;
    RuleEditorField field;
    std::u16string text;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name on
// failure instead of the struct's raw bytes.
void PrintTo(const RefusedEditorCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedEditor : public RulesWindow,
                      public ::testing::WithParamInterface<RefusedEditorCase> {};

TEST_P(RefusedEditor, SaysWhyAndKeepsTheEditorAndTheRules) {
    const RefusedEditorCase& c = GetParam();
    handlers.OnEditButton(0);
    handlers.OnEditorSaved(
        {c.pattern, c.program, c.chooseBrowser ? window.editor->chosen : std::nullopt});
    ASSERT_TRUE(window.problem.has_value());
    EXPECT_EQ(window.problem->field, c.field);
    EXPECT_EQ(window.problem->text, c.text);
    EXPECT_TRUE(window.editor.has_value());
    // A refusal must leave the stored rule as it was, and the reason goes to the editor's problem
    // field, not to a message box.
    EXPECT_EQ(*rules.At(0).rule, RuleTo(u"example.com", 0));
    EXPECT_TRUE(desktop.shownMessages.empty());
}

// The blank pattern is reported with empty text because its spaces are trimmed first. Apart from
// the field under test, the input is acceptable, so the expected problem is the only one to
// report.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedEditor,
    ::testing::Values(RefusedEditorCase{"EmptyPattern", u"  ", u"", true, RuleEditorField::Pattern,
                                        Text(TextId::RulesBadPattern, u"")},
                      RefusedEditorCase{"NoHost", u"/docs", u"", true, RuleEditorField::Pattern,
                                        Text(TextId::RulesBadPattern, u"/docs")},
                      RefusedEditorCase{"ProgramWithAFolder", u"example.com",
                                        u"C:\\Mail\\outlook.exe", true, RuleEditorField::Program,
                                        Text(TextId::RulesBadProgram, u"C:\\Mail\\outlook.exe")},
                      RefusedEditorCase{"NoBrowserChosen", u"example.com", u"", false,
                                        RuleEditorField::Browser,
                                        Text(TextId::RulesChooseBrowser)}));

TEST_F(RulesWindow, CancelledEditorChangesNothing) {
    handlers.OnEditButton(0);
    handlers.OnEditorCancelled();
    EXPECT_FALSE(window.editor.has_value());
    handlers.OnEditorSaved({u"other.test", u"", 0u});  // a late save of the closed editor
    EXPECT_EQ(*rules.At(0).rule, RuleTo(u"example.com", 0));
}

TEST_F(RulesWindow, DeletesAndMovesKeepingTheSelectionOnTheRule) {
    // Added while the window is open, so the list is now example.com, mail.test, third.test at 0,
    // 1, 2.
    ASSERT_TRUE(rules.Add(RuleTo(u"third.test", 2)));
    handlers.OnMoveDownButton(0);
    EXPECT_EQ(Patterns(),
              (std::vector<std::u16string>{u"mail.test", u"example.com", u"third.test"}));
    EXPECT_EQ(window.selected, 1u);
    // third.test moves from 2 to 1 and the selection goes with it, though another rule was at 1
    // before.
    handlers.OnMoveUpButton(2);
    EXPECT_EQ(Patterns(),
              (std::vector<std::u16string>{u"mail.test", u"third.test", u"example.com"}));
    EXPECT_EQ(window.selected, 1u);
    handlers.OnMoveUpButton(0);  // first already: nothing moves
    handlers.OnMoveDownButton(2);
    EXPECT_EQ(Patterns(),
              (std::vector<std::u16string>{u"mail.test", u"third.test", u"example.com"}));

    handlers.OnDeleteButton(2);  // the last: the one above it is selected
    EXPECT_EQ(Patterns(), (std::vector<std::u16string>{u"mail.test", u"third.test"}));
    EXPECT_EQ(window.selected, 1u);
    // third.test drops from 1 to 0. Deleting index 0 once more empties the list, and the selection
    // becomes empty instead of staying at 0.
    handlers.OnDeleteButton(0);
    EXPECT_EQ(window.selected, 0u);
    handlers.OnDeleteButton(0);
    EXPECT_TRUE(window.rows.empty());
    EXPECT_EQ(window.selected, std::nullopt);
}

TEST_F(RulesWindow, RefusesToAddWithoutABrowserOrRoom) {
    for (int slot = 0; slot < slots.Count(); ++slot) slots.SetExeName(slot, u"");
    handlers.OnAddButton();
    EXPECT_FALSE(window.editor.has_value());
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::RulesNoBrowser));
    EXPECT_EQ(desktop.shownMessages[0].owner, window.Handle());

    // With a browser registered again, the full list is the only reason left for refusing, so the
    // second message must be the other one.
    slots.SetExeName(0, kBrowserA);
    while (rules.Count() < LinkRules::kMaxRules) ASSERT_TRUE(rules.Add(RuleTo(u"more.test", 0)));
    handlers.OnAddButton();
    EXPECT_FALSE(window.editor.has_value());
    ASSERT_EQ(desktop.shownMessages.size(), 2u);
    EXPECT_EQ(desktop.shownMessages[1].text, Text(TextId::RulesFull));
}

TEST_F(RulesWindow, ADamagedRuleIsListedAndKeptButNotEdited) {
    // The pattern has no host, the same input the editor refuses as "NoHost". Read from the file,
    // it is kept and flagged as damaged.
    WriteConfig(u"[LinkRules]\r\nCount=1\r\n[LinkRule1]\r\nPattern=/docs\r\nExeName=x.exe\r\n");
    // Load replaces the two rules from the fixture, and the open window's rows follow without
    // another Open.
    rules.Load(store.TryRead().ini);
    ASSERT_EQ(rules.Count(), 1u);
    ASSERT_TRUE(rules.IsDamaged(0));
    ASSERT_EQ(window.rows.size(), 1u);
    EXPECT_EQ(window.rows[0].state, State::Damaged);
    EXPECT_EQ(window.rows[0].pattern, u"/docs");
    handlers.OnEditButton(0);
    EXPECT_FALSE(window.editor.has_value());
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::RulesDamagedNotEditable));
}

// `act` takes the base fixture because EachChange, which has this struct as its parameter type, is
// defined only afterwards. The lambdas cast back down to it.
struct ChangeCase {
    const char* name;
    std::function<void(RulesWindow&)> act;
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

// The actions are public so that the lambdas in the case list can call them; SaveEditor and
// `handlers` are protected and reachable only from inside the class.
class EachChange : public RulesWindow, public ::testing::WithParamInterface<ChangeCase> {
  public:
    void Add() {
        handlers.OnAddButton();
        SaveEditor(u"new.test", u"", 0);
    }
    void Edit() {
        handlers.OnEditButton(0);
        SaveEditor(u"example.net", u"", 0);
    }
    void Delete() { handlers.OnDeleteButton(0); }
    void MoveUp() { handlers.OnMoveUpButton(1); }
    void MoveDown() { handlers.OnMoveDownButton(0); }
};

// Saved at once: a refused write is told once, over the rules window, and the change stays.
TEST_P(EachChange, IsSavedAtOnceAndARefusedSaveIsTold) {
    // Set before the change, so the save made by the action itself is the one refused.
    desktop.writesFail = true;
    const std::size_t before = rules.Count();
    GetParam().act(*this);
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::ConfigWriteFailed) + ConfigPath());
    EXPECT_EQ(desktop.shownMessages[0].owner, window.Handle());
    EXPECT_EQ(window.rows.size(), rules.Count());
    // Shows that the change stayed in memory. Add and Delete alter the count, from 2 to 3 or 1.
    // Edit and the moves leave it at 2 but alter the patterns, for example to mail.test,
    // example.com.
    EXPECT_TRUE(rules.Count() != before ||
                Patterns() != (std::vector<std::u16string>{u"example.com", u"mail.test"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EachChange,
    ::testing::Values(
        ChangeCase{"Add", [](RulesWindow& t) { static_cast<EachChange&>(t).Add(); }},
        ChangeCase{"Edit", [](RulesWindow& t) { static_cast<EachChange&>(t).Edit(); }},
        ChangeCase{"Delete", [](RulesWindow& t) { static_cast<EachChange&>(t).Delete(); }},
        ChangeCase{"MoveUp", [](RulesWindow& t) { static_cast<EachChange&>(t).MoveUp(); }},
        ChangeCase{"MoveDown", [](RulesWindow& t) { static_cast<EachChange&>(t).MoveDown(); }}));

// `winner` is the index of the matching rule and `slot` the browser that would open. They are
// separate because an address can open in a browser without any rule matching.
struct TestLineCase {
    const char* name;
    std::u16string address;
    std::u16string program;
    std::optional<std::size_t> winner;
    std::optional<int> slot;
    std::u16string text;
};

void PrintTo(const TestLineCase& c, std::ostream* out) {
    *out << c.name;
}

class TestLine : public RulesWindow, public ::testing::WithParamInterface<TestLineCase> {};

TEST_P(TestLine, HighlightsTheWinnerAndNamesWhatOpens) {
    const TestLineCase& c = GetParam();
    handlers.OnTestLineChanged(c.address, c.program);
    EXPECT_EQ(window.test, (RuleTestResult{c.winner, c.text, c.slot}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TestLine,
    ::testing::Values(TestLineCase{"Nothing", u"", u"", std::nullopt, std::nullopt, u""},
                      TestLineCase{"ByHost", u"https://www.example.com/a", u"", 0u, 0,
                                   Text(TextId::RulesTestWinner, u"Alpha")},
                      TestLineCase{"ByProgram", u"https://mail.test/", u"C:\\Office\\OUTLOOK.EXE",
                                   1u, 1, Text(TextId::RulesTestWinner, u"Beta")},
                      TestLineCase{"OtherProgram", u"https://mail.test/", u"slack.exe",
                                   std::nullopt, 1, Text(TextId::RulesTestNoRule, u"Beta")},
                      TestLineCase{"NotAnAddress", u"just words", u"", std::nullopt, std::nullopt,
                                   Text(TextId::RulesTestNotAnAddress)}));

TEST_F(RulesWindow, TestLineFollowsTheRulesAndTheOnlyBrowser) {
    handlers.OnTestLineChanged(u"https://mail.test/", u"outlook.exe");
    EXPECT_EQ(window.test.winner, 1u);
    // mail.test moves from 1 to 0, and the winner must follow without the test line being typed
    // again.
    handlers.OnMoveUpButton(1);
    EXPECT_EQ(window.test.winner, 0u);
    // Clearing slots 0 and 2 leaves B as the only registered browser, which is then named as the
    // one that opens, with no winner.
    slots.SetExeName(0, u"");
    slots.SetExeName(2, u"");
    // The rule's browser B is the only one left; a rule to A now matches nothing.
    handlers.OnTestLineChanged(u"https://example.com/", u"");
    EXPECT_EQ(window.test,
              (RuleTestResult{std::nullopt, Text(TextId::RulesTestOneBrowser, u"Beta"), 1}));
}

TEST_F(RulesWindow, FollowsRulesChangedElsewhereAndLetsGoOfAnEditThatMoved) {
    handlers.OnEditButton(1);
    // Remember puts its new rule, made from the address's host, at the front. The rule being
    // edited shifts from 1 to 2, so the editor closes instead of saving over whichever rule is now
    // at 1.
    ASSERT_TRUE(rules.Remember(u"https://remembered.test/page", 2));
    EXPECT_EQ(Patterns().front(), u"remembered.test");
    EXPECT_FALSE(window.editor.has_value());
    // A new rule being typed is not in the list yet, and stays open.
    handlers.OnAddButton();
    ASSERT_TRUE(rules.Remember(u"https://again.test/", 2));
    EXPECT_TRUE(window.editor.has_value());
}

// The window draws a rule's picture from the slot image list, which must have the slot's new
// picture when the window hears of the change: the list follows the slots from the program's
// start, the window from its first opening.
TEST_F(ComponentFixture, RulesWindowDrawsASlotsNewPictureFromTheImageList) {
    LinkRules rules{slots};
    fakes::FakeRulesWindow window{desktop};
    RulesWindowHandlers handlers{desktop, window, rules, slots, options, store};
    SlotImageList images;
    images.Fill(slots);
    // Registered before Open on purpose: the image list has to hear of a slot change ahead of the
    // window.
    slots.AddObserver(&images);
    ASSERT_TRUE(rules.Add({u"example.com", u"", kBrowserA, {}}));
    handlers.Open();
    std::optional<IconImage> drawn;
    // Copies the picture at the moment the window is told, not after SetIcon returns, when the
    // list would be up to date whatever the order. It is set after Open, so the first listing does
    // not fill `drawn`.
    window.onRules = [&] { drawn = images.At(0); };
    IconImage picture;
    // One pixel by one, hence a single entry in both the colour and the mask data.
    picture.width = picture.height = 1;
    picture.bgra = {0xFF112233};
    picture.transparentMask = {0};
    slots.SetIcon(0, picture);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(drawn->bgra, picture.bgra);
}

}  // namespace
}  // namespace quillmere::testing
