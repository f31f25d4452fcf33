/*
 * Checks an ordered list of link rules: which rule takes an address coming from a given program,
 * which slot holds that rule's browser, which edits are refused, and what reaches the INI text.
 * Most tests build on one small model whose rules look at its slots, so a change to a slot shows
 * in the next question put to the rules. Text goes in through a parsed INI document and comes back
 * through a save into one. The last tests run the whole program and write through a second store
 * on the same file.
 */
#include "engine/link_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/texts.h"
#include "core/utf16.h"
#include "engine/link_rules_store.h"
#include "settings/config_schema.h"
#include "start_up_fixture.h"

namespace quillmere::testing {
namespace {

constexpr char16_t kChrome[] = u"C:\\Browsers\\chrome.exe";
constexpr char16_t kFirefox[] = u"C:\\Browsers\\firefox.exe";
constexpr char16_t kOutlook[] = u"C:\\Program Files\\Office\\OUTLOOK.EXE";
// The same value as `Profile=Work` in a rule's section: the loaded rule with that line finds the
// slot that holds these options.
const LaunchOptions kWork{u"Work", false, u""};

// Slot 0 Chrome, slot 1 Firefox, slot 2 Chrome's Work profile, slot 3 empty; the rules on them.
class LinkRulesModel : public ::testing::Test, public LinkRulesObserver {
  protected:
    LinkRulesModel() {
        // Slots 0 and 2 hold the same executable and differ only in their options, so a rule finds
        // the right one of them only if both executable and options are compared.
        slots.Resize(4);
        slots.SetExeName(0, kChrome);
        slots.SetExeName(1, kFirefox);
        slots.SetExeName(2, kChrome);
        slots.SetOptions(2, kWork);
        rules.AddObserver(this);
    }
    // Counts the notices. Tests compare the total, so a notice too many fails them as surely as
    // one that is missing.
    void LinkRulesChanged() override { ++changes; }

    void Load(const std::u16string& text) { rules.Load(IniDocument::Parse(text)); }
    // Saves into a document parsed from `text`, so whatever the save leaves alone is still in the
    // result. Pass the text that was loaded to see a file being updated, or empty text to see what
    // the save writes by itself.
    std::u16string Saved(const std::u16string& text) {
        IniDocument ini = IniDocument::Parse(text);
        rules.Save(ini);
        return ini.Serialize();
    }
    // A damaged entry has no rule to take a pattern from, so it is asked about first and stands as
    // a placeholder. The positions in the result are then those in the list.
    std::vector<std::u16string> Patterns() const {
        std::vector<std::u16string> patterns;
        for (std::size_t i = 0; i < rules.Count(); ++i)
            patterns.push_back(rules.IsDamaged(i) ? u"(damaged)" : rules.At(i).rule->pattern);
        return patterns;
    }
    // Slot 2's browser moved to slot 3, as the settings window moves it: through the setters.
    void MoveWorkProfileToTheLastSlot() {
        // In between these calls slot 3 is Chrome without a profile, and then both slots hold the
        // Work profile. Rules are asked only after the last call, when just slot 3 holds it.
        slots.SetExeName(3, kChrome);
        slots.SetOptions(3, kWork);
        slots.SetExeName(2, u"");
        slots.SetOptions(2, {});
    }

    SlotModel slots;
    // Declared after `slots`, because members are built in the order of their declaration and the
    // rules are built on the slots.
    LinkRules rules{slots};
    int changes = 0;
};

// ---- Which rule wins -----------------------------------------------------------------------

struct WinnerCase {
    const char* name;
    std::u16string address;
    std::u16string program;
    // Both numbers count from 0 while the sections in the file count from 1: `[LinkRule4]` is
    // winner 3. No value means that no rule takes the link.
    std::optional<std::size_t> winner;
    std::optional<int> slot;
};

class RuleOrder : public LinkRulesModel, public ::testing::WithParamInterface<WinnerCase> {
  protected:
    // The first rule has a pattern without a host and is damaged, yet it keeps index 0, so the
    // others start at 1. The fifth names a browser that no slot holds; the sixth has the same
    // pattern and a browser that is there.
    RuleOrder() {
        Load(
            u"[LinkRules]\r\nCount=6\r\n"
            u"[LinkRule1]\r\nPattern=/damaged\r\nExeName=C:\\Browsers\\firefox.exe\r\n"
            u"[LinkRule2]\r\nPattern=example.com\r\nProgram=outlook.exe\r\n"
            u"ExeName=C:\\Browsers\\chrome.exe\r\nProfile=Work\r\n"
            u"[LinkRule3]\r\nPattern=example.com/docs\r\nExeName=C:\\Browsers\\firefox.exe\r\n"
            u"[LinkRule4]\r\nPattern=example.com\r\nExeName=C:\\Browsers\\chrome.exe\r\n"
            u"[LinkRule5]\r\nPattern=gone.test\r\nExeName=C:\\Old\\opera.exe\r\n"
            u"[LinkRule6]\r\nPattern=gone.test\r\nExeName=C:\\Browsers\\firefox.exe\r\n");
    }
};

TEST_P(RuleOrder, TheFirstRuleThatMatchesAndHasABrowserWins) {
    const WinnerCase& c = GetParam();
    // Winner gives the place in the list and TargetFor the slot of that rule's browser. Both are
    // checked, since two rules can lead to the same slot.
    EXPECT_EQ(rules.Winner(c.address, c.program), c.winner);
    EXPECT_EQ(rules.TargetFor(c.address, c.program), c.slot);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RuleOrder,
    ::testing::Values(
        WinnerCase{"ByHost", u"https://example.com/", u"", 3, 0},
        WinnerCase{"SubdomainAndPathPrefix", u"https://www.example.com/docs/a", u"", 2, 1},
        WinnerCase{"ProgramByItsFileNameIgnoringCase", u"https://example.com/docs", kOutlook, 1, 2},
        WinnerCase{"ProgramGivenByNameAlone", u"https://example.com/", u"outlook.exe", 1, 2},
        WinnerCase{"AnotherProgramSkipsTheProgramsRule", u"https://example.com/docs",
                   u"C:\\Chat\\slack.exe", 2, 1},
        WinnerCase{"AProgramsRuleIsNoneOfAnUnknownProgram", u"https://example.com/", u"", 3, 0},
        WinnerCase{"AGoneBrowsersRuleGivesWayToTheNext", u"http://gone.test/", u"", 5, 1},
        WinnerCase{"NoRuleMatches", u"https://elsewhere.test/", kOutlook, std::nullopt,
                   std::nullopt},
        WinnerCase{"NoHost", u"mailto:someone@example.com", u"", std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkRulesModel, ARuleKeepsItsBrowserWhileSlotsMoveAndIsGoneWithIt) {
    ASSERT_TRUE(rules.Add({u"work.test", u"", kChrome, kWork}));
    ASSERT_TRUE(rules.Add({u"work.test", u"", kFirefox, {}}));
    EXPECT_EQ(rules.SlotOf(0), 2);

    MoveWorkProfileToTheLastSlot();
    EXPECT_EQ(rules.SlotOf(0), 3);
    EXPECT_EQ(rules.TargetFor(u"https://work.test/", u""), 3);

    // The slot deleted: the rule stays, matches nothing, and the next one takes the link.
    slots.Resize(3);
    EXPECT_EQ(rules.Count(), 2u);
    EXPECT_FALSE(rules.IsDamaged(0));
    // Slot 0 still holds Chrome, but without the Work profile, so it does not stand in for the
    // deleted slot.
    EXPECT_EQ(rules.SlotOf(0), std::nullopt);
    EXPECT_EQ(rules.Winner(u"https://work.test/", u""), 1u);
    EXPECT_EQ(rules.TargetFor(u"https://work.test/", u""), 1);

    // Registered again in another slot, the browser is the rule's again.
    slots.SetExeName(1, kChrome);
    slots.SetOptions(1, kWork);
    EXPECT_EQ(rules.TargetFor(u"https://work.test/", u""), 1);
    // The slot is 1 before and after, so only the winner shows the difference. Earlier it was rule
    // 1 with Firefox in slot 1; now Chrome with the Work profile has taken that slot and rule 0
    // wins.
    EXPECT_EQ(rules.Winner(u"https://work.test/", u""), 0u);
}

TEST_F(LinkRulesModel, AChromeRuleWithoutTheProfileIsNotTheWorkProfilesBrowser) {
    ASSERT_TRUE(rules.Add({u"a.test", u"", kChrome, {}}));
    // Leaves slot 2 as the only Chrome, with the Work profile. A lookup by executable alone would
    // return it for this rule.
    slots.SetExeName(0, u"");
    EXPECT_EQ(rules.SlotOf(0), std::nullopt);
}

// ---- Changes -------------------------------------------------------------------------------

TEST_F(LinkRulesModel, RulesThatWouldNotReadBackAreRefused) {
    // In order: no pattern, a pattern without a host, a program given as a path instead of a file
    // name, no browser, a line break that would split the value in the file, and a profile one
    // character over the limit.
    const std::vector<LinkRule> refused = {
        {u"", u"", kChrome, {}},
        {u"/docs", u"", kChrome, {}},
        {u"a.test", u"C:\\Mail\\outlook.exe", kChrome, {}},
        {u"a.test", u"", u"", {}},
        {u"a.test\nb.test", u"", kChrome, {}},
        {u"a.test",
         u"",
         kChrome,
         {std::u16string(config::kMaxLaunchOptionText + 1, u'p'), false, u""}}};
    for (const LinkRule& rule : refused) {
        EXPECT_FALSE(rules.Add(rule)) << Utf16ToUtf8(rule.pattern);
    }
    ASSERT_TRUE(rules.Add({u"a.test", u"", kChrome, {}}));
    // Replacing applies the same checks as adding, so an edit can't bring in what Add refuses.
    for (const LinkRule& rule : refused) EXPECT_FALSE(rules.Replace(0, rule));
    // The list holds one rule, so index 1 is past its end. Replace refuses it and does not append.
    EXPECT_FALSE(rules.Replace(1, {u"b.test", u"", kChrome, {}}));
    EXPECT_EQ(rules.At(0).rule->pattern, u"a.test");
    // The one successful Add. Refused calls tell no one.
    EXPECT_EQ(changes, 1);
}

TEST_F(LinkRulesModel, NoMoreThanTheBound) {
    for (std::size_t i = 0; i < LinkRules::kMaxRules; ++i)
        ASSERT_TRUE(
            rules.Add({u"h" + Utf8ToUtf16(std::to_string(i)) + u".test", u"", kChrome, {}}));
    EXPECT_FALSE(rules.Add({u"more.test", u"", kChrome, {}}));
    // A new host needs a new rule, and the full list has no room for it.
    EXPECT_FALSE(rules.Remember(u"https://more.test/", 0));
    // One that replaces a rule makes its own room.
    EXPECT_TRUE(rules.Remember(u"https://h7.test/x", 1));
    EXPECT_EQ(rules.Count(), LinkRules::kMaxRules);
    EXPECT_EQ(rules.TargetFor(u"https://h7.test/", u""), 1);
}

TEST_F(LinkRulesModel, EditsMovesAndRemovalsAreToldAndKeepTheOrder) {
    ASSERT_TRUE(rules.Add({u"a.test", u"", kChrome, {}}));
    ASSERT_TRUE(rules.Add({u"b.test", u"", kChrome, {}}));
    ASSERT_TRUE(rules.Add({u"c.test", u"", kChrome, {}}));
    rules.MoveUp(2);
    rules.MoveDown(0);
    // From a, b, c: moving index 2 up gives a, c, b, and moving index 0 down then gives c, a, b.
    EXPECT_EQ(Patterns(), (std::vector<std::u16string>{u"c.test", u"a.test", u"b.test"}));
    ASSERT_TRUE(rules.Replace(1, {u"d.test", u"", kFirefox, {}}));
    EXPECT_EQ(rules.TargetFor(u"https://d.test/", u""), 1);
    EXPECT_EQ(rules.TargetFor(u"https://a.test/", u""), std::nullopt);
    rules.Remove(0);
    EXPECT_EQ(Patterns(), (std::vector<std::u16string>{u"d.test", u"b.test"}));
    // Three additions, two moves, one replacement and one removal make seven notices, one for each
    // call that changed the list.
    EXPECT_EQ(changes, 7);

    // Nowhere to go: nothing changes and no one is told.
    rules.MoveUp(0);
    rules.MoveDown(1);
    rules.Remove(2);
    EXPECT_EQ(changes, 7);
}

TEST_F(LinkRulesModel, RememberPutsTheHostFirstAndReplacesOnlyTheSamePatternForAnyProgram) {
    ASSERT_TRUE(rules.Add({u"other.test", u"", kChrome, {}}));
    ASSERT_TRUE(rules.Add({u"Example.COM", u"", kChrome, {}}));
    ASSERT_TRUE(rules.Add({u"example.com", u"outlook.exe", kChrome, {}}));
    ASSERT_TRUE(rules.Add({u"example.com/docs", u"", kChrome, {}}));

    ASSERT_TRUE(rules.Remember(u"https://example.com/page?q=1", 1));
    // `Example.COM` is gone, as hosts compare without regard to case and that rule was for any
    // program. The Outlook rule and the one with a path differ from the new rule and stay, so the
    // count is still four.
    EXPECT_EQ(Patterns(), (std::vector<std::u16string>{u"example.com", u"other.test",
                                                       u"example.com", u"example.com/docs"}));
    EXPECT_EQ(rules.At(0).rule->program, u"");
    EXPECT_EQ(rules.At(0).rule->browserExe, kFirefox);
    EXPECT_EQ(rules.At(2).rule->program, u"outlook.exe");
    // The remembered host now stands before the rule for `/docs` and takes this address too.
    EXPECT_EQ(rules.TargetFor(u"https://example.com/docs", u""), 1);

    // Again, for another browser: still one rule for the host.
    ASSERT_TRUE(rules.Remember(u"https://example.com/", 2));
    EXPECT_EQ(rules.Count(), 4u);
    EXPECT_EQ(rules.SlotOf(0), 2);
    // The rule takes the slot's options along with its executable; without them it would point to
    // slot 0, the plain Chrome.
    EXPECT_EQ(rules.At(0).rule->browserOptions, kWork);

    const int before = changes;
    EXPECT_FALSE(rules.Remember(u"not an address", 0));
    EXPECT_FALSE(rules.Remember(u"file:///C:/page.html", 0));
    EXPECT_FALSE(rules.Remember(u"https://example.com/", 3));  // no browser there
    // The model has four slots, so 9 is outside them and is refused like the empty slot 3.
    EXPECT_FALSE(rules.Remember(u"https://example.com/", 9));
    EXPECT_EQ(rules.Count(), 4u);
    EXPECT_EQ(changes, before);
}

// ---- Kept in Config.ini --------------------------------------------------------------------

TEST_F(LinkRulesModel, ADamagedRuleGoesWhereverItMovesExactlyAsItWasWritten) {
    // The pattern has no host, which makes the rule damaged. The comment, the spaces, the quotes,
    // the key repeated in another case and the empty value are details that writing the section
    // anew from parsed fields would lose.
    const std::u16string damaged =
        u"; the user's own note\r\nPattern = \"/no host\"\r\nexename=C:\\X\\y.exe\r\n"
        u"ExeName=second\r\nColour=\r\n";
    const std::u16string text =
        u"[LinkRules]\r\nCount=3\r\n"
        u"[LinkRule1]\r\nPattern=a.test\r\nExeName=C:\\Browsers\\chrome.exe\r\n"
        u"[LinkRule2]\r\nPattern=b.test\r\nExeName=C:\\Browsers\\chrome.exe\r\n"
        u"[LinkRule3]\r\n" +
        damaged;
    Load(text);
    ASSERT_TRUE(rules.IsDamaged(2));
    EXPECT_EQ(rules.SlotOf(2), std::nullopt);
    // A copy taken before the list changes, to compare with what is saved after the move.
    const std::vector<IniDocument::Entry> asWritten = rules.At(2).asWritten;

    // Removing the first rule leaves b.test and the damaged one; moving index 1 up puts the
    // damaged one first, so it has to be written as `[LinkRule1]`.
    rules.Remove(0);
    rules.MoveUp(1);
    // Saved over the original text, where `[LinkRule3]` still has its keys. With two rules left
    // the save has to empty that section.
    const IniDocument saved = IniDocument::Parse(Saved(text));
    EXPECT_EQ(saved.Entries(u"LinkRule1"), asWritten);
    EXPECT_EQ(saved.ReadString(u"LinkRule2", u"Pattern", u""), u"b.test");
    EXPECT_FALSE(saved.SectionHasKeys(u"LinkRule3"));
    EXPECT_EQ(saved.ReadInteger(u"LinkRules", u"Count", 0), 2);

    // Read again, it is the same damaged rule, byte for byte.
    LinkRules reread(slots);
    reread.Load(saved);
    ASSERT_EQ(reread.Count(), 2u);
    EXPECT_TRUE(reread.IsDamaged(0));
    EXPECT_EQ(reread.At(0).asWritten, asWritten);
}

TEST_F(LinkRulesModel, RulesBeyondTheBoundStayAsTheyAreAndSoDoesTheCount) {
    // The list takes the first 256, which leaves `[LinkRule257]` to `[LinkRule260]` in the file
    // only.
    std::u16string text = u"[LinkRules]\r\nCount=260\r\n";
    for (int number = 1; number <= 260; ++number)
        text += u"[LinkRule" + Utf8ToUtf16(std::to_string(number)) + u"]\r\nPattern=h" +
                Utf8ToUtf16(std::to_string(number)) +
                u".test\r\nExeName=C:\\Browsers\\chrome.exe\r\n";
    Load(text);
    ASSERT_EQ(rules.Count(), LinkRules::kMaxRules);
    EXPECT_FALSE(rules.Add({u"more.test", u"", kChrome, {}}));
    // Swaps the first two rules, so the save has a change to write at the head of the file while
    // the tail has to stay.
    rules.MoveDown(0);

    const std::u16string saved = Saved(text);
    const std::size_t tail = text.find(u"[LinkRule257]");
    ASSERT_NE(tail, std::u16string::npos);
    // Compares the text from section 257 to the end, so even a changed space or line break there
    // would show.
    EXPECT_EQ(saved.substr(saved.find(u"[LinkRule257]")), text.substr(tail));
    const IniDocument ini = IniDocument::Parse(saved);
    // Writing 256, the number of rules held, would leave the last four sections outside the count.
    EXPECT_EQ(ini.ReadInteger(u"LinkRules", u"Count", 0), 260);
    EXPECT_EQ(ini.ReadString(u"LinkRule1", u"Pattern", u""), u"h2.test");
    EXPECT_EQ(ini.ReadString(u"LinkRule2", u"Pattern", u""), u"h1.test");
}

TEST_F(LinkRulesModel, RulesComeBackFromTheFileWithTheirBrowsersOptions) {
    ASSERT_TRUE(rules.Add({u"example.com/docs", u"outlook.exe", kChrome, kWork}));
    // The spaces at both ends of the profile and the quotes in the arguments have to survive being
    // written to the INI text and read again.
    ASSERT_TRUE(rules.Add({u"*.corp.example", u"", kFirefox, {u" Private ", true, u"--x \"y\""}}));
    LinkRules reread(slots);
    reread.Load(IniDocument::Parse(Saved(u"")));
    ASSERT_EQ(reread.Count(), 2u);
    EXPECT_EQ(reread.At(0).rule, rules.At(0).rule);
    EXPECT_EQ(reread.At(1).rule, rules.At(1).rule);
    EXPECT_EQ(reread.TargetFor(u"https://example.com/docs/a", kOutlook), 2);
}

// ---- With the program ----------------------------------------------------------------------

class LinkRulesInTheProgram : public StartUpFixture {
  protected:
    LinkRulesInTheProgram() {
        InstallBrowser(kBrowserA);
        InstallBrowser(kBrowserB);
    }
    static std::u16string Config() {
        return std::u16string(u"[ToBrowser0]\r\nExeName=") + kBrowserA +
               u"\r\n[ToBrowser1]\r\nExeName=" + kBrowserB +
               u"\r\n[LinkRules]\r\nCount=1\r\n[LinkRule1]\r\nPattern=example.com\r\nExeName=" +
               kBrowserB + u"\r\n";
    }

    // The program's own store is its own; this one reads and writes the same file.
    SettingsStore store{desktop, desktop.ProgramFolder()};
};

TEST_F(LinkRulesInTheProgram, AreLoadedAtStartWithTheOtherSettings) {
    WriteConfig(Config());
    Start();
    ASSERT_EQ(parts.linkRules.Count(), 1u);
    EXPECT_EQ(parts.linkRules.TargetFor(u"https://www.example.com/", u""), 1);
}

TEST_F(LinkRulesInTheProgram, ASaveIsWrittenAtOnceAndARefusalIsToldInTheOwnersBox) {
    WriteConfig(Config());
    Start();
    // Drops what the start may have shown, so the count below is of the save's messages alone.
    desktop.shownMessages.clear();
    ASSERT_TRUE(parts.linkRules.Remember(u"https://remembered.test/a", 0));
    EXPECT_TRUE(SaveLinkRules(desktop, store, view.Handle(), parts.linkRules));
    EXPECT_EQ(ReadConfig().ReadString(u"LinkRule1", u"Pattern", u""), u"remembered.test");
    // The remembered rule in front and the one from the configuration behind it.
    EXPECT_EQ(ReadConfig().ReadInteger(u"LinkRules", u"Count", 0), 2);

    parts.linkRules.Remove(0);
    desktop.writesFail = true;
    EXPECT_FALSE(SaveLinkRules(desktop, store, view.Handle(), parts.linkRules));
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::ConfigWriteFailed) + ConfigPath());
    EXPECT_EQ(desktop.shownMessages[0].owner, view.Handle());
    desktop.writesFail = false;
    // The rule is gone from memory, but the refused write has left the file as the earlier save
    // made it.
    EXPECT_EQ(ReadConfig().ReadString(u"LinkRule1", u"Pattern", u""), u"remembered.test");
}

}  // namespace
}  // namespace quillmere::testing
