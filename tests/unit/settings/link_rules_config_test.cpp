#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utf16.h"
#include "settings/config_schema.h"

namespace quillmere::config {
namespace {

constexpr char16_t kChrome[] = u"C:\\Browsers\\chrome.exe";

std::u16string Section(int number, const std::u16string& keys) {
    return u"[LinkRule" + Utf8ToUtf16(std::to_string(number)) + u"]\r\n" + keys;
}

std::u16string Rules(int count, const std::u16string& sections) {
    return u"[LinkRules]\r\nCount=" + Utf8ToUtf16(std::to_string(count)) + u"\r\n" + sections;
}

// The text of one section as the document writes it, its name line left out.
std::u16string SectionText(const IniDocument& ini, std::u16string_view section) {
    std::u16string text;
    for (const auto& [key, value] : ini.Entries(section)) text += key + u"=" + value + u"\r\n";
    return text;
}

// ---- Reading one rule ----------------------------------------------------------------------

struct RuleCase {
    std::string name;
    std::u16string keys;
    std::optional<LinkRule> rule;  // none: damaged
};

class ReadingARule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ReadingARule, TakesWhatReadsAndKeepsTheRestAsWritten) {
    const RuleCase& c = GetParam();
    const StoredLinkRules stored = ReadLinkRules(IniDocument::Parse(Rules(1, Section(1, c.keys))));
    ASSERT_EQ(stored.rules.size(), 1u);
    EXPECT_EQ(stored.rules[0].rule, c.rule);
    // Whatever was read, the keys are there as the file spells them.
    EXPECT_EQ(SectionText(IniDocument::Parse(Section(1, c.keys)), u"LinkRule1"), [&] {
        std::u16string text;
        for (const auto& [key, value] : stored.rules[0].asWritten)
            text += key + u"=" + value + u"\r\n";
        return text;
    }());
}

const std::u16string kLong(kMaxCommandLineUnits + 1, u'a');

INSTANTIATE_TEST_SUITE_P(
    Sections, ReadingARule,
    ::testing::Values(
        RuleCase{"HostAndBrowser", u"Pattern=example.com\r\nExeName=C:\\Browsers\\chrome.exe\r\n",
                 LinkRule{u"example.com", u"", kChrome, {}}},
        RuleCase{"EveryKey",
                 u"pattern=example.com/docs\r\nPROGRAM=outlook.exe\r\nExeName=C:\\Browsers\\"
                 u"chrome.exe\r\nProfile=\" Work\"\r\nPrivateWindow=1\r\nArguments=--x\r\n",
                 LinkRule{u"example.com/docs", u"outlook.exe", kChrome, {u" Work", true, u"--x"}}},
        RuleCase{"EmptyProgramIsAnyProgram",
                 u"Pattern=example.com\r\nProgram=\r\nExeName=C:\\Browsers\\chrome.exe\r\n",
                 LinkRule{u"example.com", u"", kChrome, {}}},
        RuleCase{"PrivateWindowOff",
                 u"Pattern=example.com\r\nExeName=C:\\Browsers\\chrome.exe\r\nPrivateWindow=0\r\n",
                 LinkRule{u"example.com", u"", kChrome, {}}},
        RuleCase{"NoPattern", u"ExeName=C:\\Browsers\\chrome.exe\r\n", std::nullopt},
        RuleCase{"PatternWithoutAHost", u"Pattern=/docs\r\nExeName=C:\\Browsers\\chrome.exe\r\n",
                 std::nullopt},
        RuleCase{"ProgramIsAPath",
                 u"Pattern=example.com\r\nProgram=C:\\Mail\\outlook.exe\r\nExeName=C:\\b.exe\r\n",
                 std::nullopt},
        RuleCase{"NoBrowser", u"Pattern=example.com\r\nProgram=outlook.exe\r\n", std::nullopt},
        RuleCase{"EmptyBrowser", u"Pattern=example.com\r\nExeName=\r\n", std::nullopt},
        RuleCase{"PrivateWindowNeitherOnNorOff",
                 u"Pattern=example.com\r\nExeName=C:\\b.exe\r\nPrivateWindow=yes\r\n",
                 std::nullopt},
        RuleCase{"PatternOverItsBound",
                 u"Pattern=example.com/" + kLong + u"\r\nExeName=C:\\b.exe\r\n", std::nullopt},
        RuleCase{"BrowserOverItsBound",
                 u"Pattern=example.com\r\nExeName=C:\\" + std::u16string(kIniValueMaxLength, u'b') +
                     u"\r\n",
                 std::nullopt},
        RuleCase{"ProgramOverItsBound",
                 u"Pattern=example.com\r\nProgram=" + std::u16string(kMaxRuleProgramText, u'o') +
                     u".exe\r\nExeName=C:\\b.exe\r\n",
                 std::nullopt},
        RuleCase{"ArgumentsOverTheirBound",
                 u"Pattern=example.com\r\nExeName=C:\\b.exe\r\nArguments=" + kLong + u"\r\n",
                 std::nullopt}),
    [](const auto& info) { return info.param.name; });

// ---- The count -----------------------------------------------------------------------------

TEST(ReadingLinkRules, TheCountSaysWhichSectionsAreRulesAndAKeylessOneIsNone) {
    const std::u16string rule = u"Pattern=a.test\r\nExeName=C:\\b.exe\r\n";
    const auto read = [](const std::u16string& text) {
        return ReadLinkRules(IniDocument::Parse(text));
    };
    // No count: sections lying about are no rules.
    EXPECT_TRUE(read(Section(1, rule)).rules.empty());
    EXPECT_TRUE(read(u"[LinkRules]\r\nCount=-3\r\n" + Section(1, rule)).rules.empty());
    EXPECT_TRUE(read(u"[LinkRules]\r\nCount=many\r\n" + Section(1, rule)).rules.empty());

    const StoredLinkRules gap = read(Rules(
        3, Section(1, rule) + u"[LinkRule2]\r\n; gone\r\n" + Section(3, rule) + Section(4, rule)));
    EXPECT_EQ(gap.rules.size(), 2u);
    EXPECT_EQ(gap.sectionsRead, 3);
    EXPECT_FALSE(gap.firstUnloadedRule.has_value());
}

TEST(ReadingLinkRules, RulesBeyondTheBoundAreNotLoaded) {
    std::u16string sections;
    for (int number = 1; number <= 300; ++number)
        sections += Section(number, u"Pattern=host" + Utf8ToUtf16(std::to_string(number)) +
                                        u".test\r\nExeName=C:\\b.exe\r\n");
    const StoredLinkRules stored = ReadLinkRules(IniDocument::Parse(Rules(300, sections)));
    ASSERT_EQ(stored.rules.size(), static_cast<std::size_t>(kMaxLinkRules));
    EXPECT_EQ(stored.rules.back().rule->pattern, u"host256.test");
    EXPECT_EQ(stored.sectionsRead, kMaxLinkRules);
    EXPECT_EQ(stored.firstUnloadedRule, kMaxLinkRules);
}

// ---- Writing -------------------------------------------------------------------------------

TEST(WritingLinkRules, WhatIsWrittenReadsBackAsTheSameRules) {
    const std::vector<LinkRule> rules = {
        {u"example.com/docs", u"outlook.exe", kChrome, {u"Work", true, u""}},
        // Blanks and quotes at the ends would be taken off by a reader without the quotes.
        {u"*.corp.example", u"", u"C:\\Tools\\browser.exe", {u" spaced ", false, u"\"--a\" b"}},
        {u"intranet", u"Slack.EXE", u"Microsoft Edge", {}}};
    std::vector<StoredLinkRule> stored;
    for (const LinkRule& rule : rules) stored.push_back({rule, {}});

    IniDocument ini;
    WriteLinkRules(ini, stored, 0, std::nullopt);
    const IniDocument reread = IniDocument::Parse(ini.Serialize());
    const StoredLinkRules read = ReadLinkRules(reread);
    ASSERT_EQ(read.rules.size(), rules.size());
    for (std::size_t i = 0; i < rules.size(); ++i) EXPECT_EQ(read.rules[i].rule, rules[i]) << i;
    EXPECT_EQ(reread.ReadInteger(kLinkRules, kCount, 0), 3);
    // An option is there only while set, with the slots' spelling.
    EXPECT_EQ(SectionText(reread, u"LinkRule1"),
              u"Pattern=example.com/docs\r\nProgram=outlook.exe\r\nExeName=C:\\Browsers\\"
              u"chrome.exe\r\nProfile=Work\r\nPrivateWindow=1\r\n");
    EXPECT_EQ(SectionText(reread, u"LinkRule3"),
              u"Pattern=intranet\r\nProgram=Slack.EXE\r\nExeName=Microsoft Edge\r\n");
}

TEST(WritingLinkRules, AnUnchangedFileIsWrittenBackAsItWas) {
    const std::u16string text =
        Rules(2, Section(1, u"; mine\r\npattern=Example.COM\r\nEXENAME=\"C:\\b.exe\"\r\n") +
                     Section(2, u"Pattern=/broken\r\nExeName=C:\\b.exe\r\nExeName=again\r\n") +
                     u"\r\n[Other]\r\nKey=1\r\n");
    IniDocument ini = IniDocument::Parse(text);
    const StoredLinkRules stored = ReadLinkRules(ini);
    WriteLinkRules(ini, stored.rules, stored.sectionsRead, stored.firstUnloadedRule);
    EXPECT_EQ(ini.Serialize(), text);
}

TEST(WritingLinkRules, ARuleMovesWithItsSpellingAndTheKeysOfALaterVersion) {
    IniDocument ini = IniDocument::Parse(
        Rules(2, Section(1, u"Pattern=a.test\r\nExeName=C:\\a.exe\r\n") +
                     Section(2, u"pattern = \"b.test\"\r\nExeName=C:\\b.exe\r\nColour=red\r\n")));
    StoredLinkRules stored = ReadLinkRules(ini);
    std::swap(stored.rules[0], stored.rules[1]);
    WriteLinkRules(ini, stored.rules, stored.sectionsRead, stored.firstUnloadedRule);
    EXPECT_EQ(SectionText(ini, u"LinkRule1"),
              u"pattern=\"b.test\"\r\nExeName=C:\\b.exe\r\nColour=red\r\n");
    EXPECT_EQ(SectionText(ini, u"LinkRule2"), u"Pattern=a.test\r\nExeName=C:\\a.exe\r\n");

    // Changed, it is written afresh, and what a later version keeps in it stays with it.
    stored.rules[0].rule->program = u"slack.exe";
    WriteLinkRules(ini, stored.rules, stored.sectionsRead, stored.firstUnloadedRule);
    EXPECT_EQ(SectionText(ini, u"LinkRule1"),
              u"Pattern=b.test\r\nProgram=slack.exe\r\nExeName=C:\\b.exe\r\nColour=red\r\n");
}

TEST(WritingLinkRules, DeletedRulesLoseTheirSectionsAndNothingElseIsTouched) {
    const std::u16string rule = u"Pattern=a.test\r\nExeName=C:\\b.exe\r\n";
    IniDocument ini = IniDocument::Parse(
        Rules(3, Section(1, rule) + Section(2, rule) + Section(3, rule) + Section(7, rule)));
    StoredLinkRules stored = ReadLinkRules(ini);
    stored.rules.resize(1);
    WriteLinkRules(ini, stored.rules, stored.sectionsRead, stored.firstUnloadedRule);
    EXPECT_EQ(ini.ReadInteger(kLinkRules, kCount, 0), 1);
    EXPECT_TRUE(ini.SectionHasKeys(u"LinkRule1"));
    EXPECT_FALSE(ini.SectionHasKeys(u"LinkRule2"));
    EXPECT_FALSE(ini.SectionHasKeys(u"LinkRule3"));
    // Never a rule the program loaded: it stays.
    EXPECT_TRUE(ini.SectionHasKeys(u"LinkRule7"));

    stored.rules.clear();
    WriteLinkRules(ini, stored.rules, stored.sectionsRead, stored.firstUnloadedRule);
    EXPECT_EQ(ini.ReadInteger(kLinkRules, kCount, -1), 0);
    EXPECT_FALSE(ini.SectionHasKeys(u"LinkRule1"));
    // A file that never had rules is given none.
    IniDocument untouched = IniDocument::Parse(u"[ToBrowser0]\r\nExeName=C:\\b.exe\r\n");
    WriteLinkRules(untouched, {}, 0, std::nullopt);
    EXPECT_EQ(untouched.Serialize(), u"[ToBrowser0]\r\nExeName=C:\\b.exe\r\n");
}

TEST(WritingLinkRules, BeyondTheBoundTheCountAndTheUnloadedSectionsStay) {
    std::u16string sections;
    for (int number = 1; number <= 300; ++number)
        sections += Section(number, u"Pattern=host" + Utf8ToUtf16(std::to_string(number)) +
                                        u".test\r\nExeName=C:\\b.exe\r\n");
    IniDocument ini = IniDocument::Parse(Rules(300, sections));
    const IniDocument before = ini;
    StoredLinkRules stored = ReadLinkRules(ini);
    stored.rules.erase(stored.rules.begin());
    WriteLinkRules(ini, stored.rules, stored.sectionsRead, stored.firstUnloadedRule);

    EXPECT_EQ(ini.ReadInteger(kLinkRules, kCount, 0), 300);
    EXPECT_EQ(ini.ReadString(u"LinkRule1", kPattern, u""), u"host2.test");
    EXPECT_EQ(ini.ReadString(u"LinkRule255", kPattern, u""), u"host256.test");
    EXPECT_FALSE(ini.SectionHasKeys(u"LinkRule256"));
    for (int number = 257; number <= 300; ++number) {
        const std::u16string section = LinkRuleSection(number);
        EXPECT_EQ(SectionText(ini, section), SectionText(before, section)) << number;
    }
}

}  // namespace
}  // namespace quillmere::config
