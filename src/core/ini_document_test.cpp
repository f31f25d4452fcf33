#include "core/ini_document.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/utf16.h"

namespace quillmere {
namespace {

// --- integers ---------------------------------------------------------------------------------

struct IntegerCase {
    std::u16string text;
    // nullopt means the text must be refused, which the readers turn into their fallback.
    std::optional<std::int32_t> value;
};

// CTest names each case after what this prints; the default would be the case's raw bytes.
void PrintTo(const IntegerCase& c, std::ostream* out) {
    *out << '[';
    for (const char16_t unit : c.text) {
        // Printable ASCII goes out as it is, other units as four hexadecimal digits, so a tab
        // shows as U+0009 and a fullwidth digit one as U+FF11.
        if (unit >= 0x20 && unit < 0x7F) {
            *out << static_cast<char>(unit);
        } else {
            *out << "U+" << std::hex << std::uppercase << std::setw(4) << std::setfill('0')
                 << static_cast<int>(unit) << std::dec;
        }
    }
    *out << ']';
}

class IniInteger : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IniInteger, ParsesDecimalAndHexWithinThirtyTwoBits) {
    EXPECT_EQ(ParseIniInteger(GetParam().text), GetParam().value);
}

// The pairs around each limit matter most. Decimal stops at 2147483647, or at 2147483648 after a
// minus sign; hexadecimal may fill 32 bits and wraps, so 0x80000000 is INT32_MIN, while $100000000
// needs a 33rd bit and is refused. The very long number shows that parsing gives up once the limit
// is passed, before the 64-bit sum could overflow. Case names use the index because the texts hold
// characters that a GoogleTest name may not contain.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniInteger,
    ::testing::Values(IntegerCase{u"280", 280}, IntegerCase{u"-1", -1}, IntegerCase{u"+7", 7},
                      IntegerCase{u" 12 ", 12}, IntegerCase{u"\t12\t", 12},
                      IntegerCase{u"0x70", 112}, IntegerCase{u"0X7f", 127},
                      IntegerCase{u"$70", 112}, IntegerCase{u"-$10", -16},
                      IntegerCase{u"$FFFFFFFF", -1}, IntegerCase{u"0x80000000", INT32_MIN},
                      IntegerCase{u"2147483647", INT32_MAX}, IntegerCase{u"-2147483648", INT32_MIN},
                      IntegerCase{u"2147483648", std::nullopt},
                      IntegerCase{u"-2147483649", std::nullopt},
                      IntegerCase{u"$100000000", std::nullopt},
                      IntegerCase{u"99999999999999999999999", std::nullopt},
                      IntegerCase{u"abc", std::nullopt}, IntegerCase{u"", std::nullopt},
                      IntegerCase{u"  ", std::nullopt}, IntegerCase{u"-", std::nullopt},
                      IntegerCase{u"$", std::nullopt}, IntegerCase{u"0x", std::nullopt},
                      IntegerCase{u"12abc", std::nullopt}, IntegerCase{u"1 2", std::nullopt},
                      IntegerCase{u"$G1", std::nullopt}, IntegerCase{u"--1", std::nullopt},
                      IntegerCase{u"\uFF11\uFF12", std::nullopt}),  // fullwidth digits
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// --- reading ----------------------------------------------------------------------------------

const char16_t kConfig[] =
    u"; written by hand\r\n"
    u"[ToBrowser]\r\n"
    u"Count=8\r\n"
    u"[HotKey0]\r\n"
    u"  Value = 0x70  \r\n"
    u"Name=[F1]\r\n"
    u"[HotKey1]\r\n"
    u"Value=abc\r\n"
    u"[ToBrowser0]\r\n"
    u"ExeName=\"C:\\Program Files\\Mozilla Firefox\\firefox.exe\"\r\n"
    u"BrowserName='Mozilla Firefox'\r\n"
    u"Quoted=\"mismatched'\r\n"
    u"Lone=\"\r\n"
    u"[IsDeleteURL]\r\n"
    u"Value=5\r\n"
    u"Off=0\r\n"
    u"Word=yes\r\n";

TEST(IniDocumentRead, ValuesComeBackTrimmedAndUnquoted) {
    const IniDocument ini = IniDocument::Parse(kConfig);
    EXPECT_EQ(ini.ReadInteger(u"ToBrowser", u"Count", 6), 8);
    // The blanks around the line, the key and the value are dropped before 0x70 is read as 7 * 16
    // = 112.
    EXPECT_EQ(ini.ReadInteger(u"HotKey0", u"Value", -1), 112);
    // A bracket opens a section only as the first non-blank character of a line, so here it is
    // part of the value.
    EXPECT_EQ(ini.ReadString(u"HotKey0", u"Name", u""), u"[F1]");
    EXPECT_EQ(ini.ReadString(u"ToBrowser0", u"ExeName", u""),
              u"C:\\Program Files\\Mozilla Firefox\\firefox.exe");
    EXPECT_EQ(ini.ReadString(u"ToBrowser0", u"BrowserName", u""), u"Mozilla Firefox");
    // The first and last characters are both quotes but differ, so neither is removed.
    EXPECT_EQ(ini.ReadString(u"ToBrowser0", u"Quoted", u""), u"\"mismatched'");
    // A single quote character is both first and last; the length check of two keeps it from being
    // taken for a pair.
    EXPECT_EQ(ini.ReadString(u"ToBrowser0", u"Lone", u""), u"\"");
}

TEST(IniDocumentRead, MissingOrUnreadableValuesGiveTheFallback) {
    const IniDocument ini = IniDocument::Parse(kConfig);
    EXPECT_EQ(ini.ReadInteger(u"HotKey1", u"Value", 113), 113);  // not a number
    EXPECT_EQ(ini.ReadInteger(u"HotKey7", u"Value", -1), -1);    // no section
    EXPECT_EQ(ini.ReadInteger(u"ToBrowser", u"Missing", 6), 6);  // no key
    EXPECT_EQ(ini.ReadString(u"NoHotKeyBrowser", u"ID", u"1"), u"1");
    EXPECT_EQ(ini.Find(u"NoHotKeyBrowser", u"ID"), std::nullopt);
    EXPECT_TRUE(ini.ReadBool(u"IsDeleteURL", u"Value", false));  // non-zero
    EXPECT_FALSE(ini.ReadBool(u"IsDeleteURL", u"Off", true));
    // Asked with both fallbacks, because one answer alone could not tell the fallback from a fixed
    // result for unreadable text.
    EXPECT_TRUE(ini.ReadBool(u"IsDeleteURL", u"Word", true));  // not a number
    EXPECT_FALSE(ini.ReadBool(u"IsDeleteURL", u"Word", false));
    // A key before the first section belongs to no section, as for the profile functions.
    const IniDocument preamble = IniDocument::Parse(u"Count=3\r\n[ToBrowser]\r\n");
    EXPECT_EQ(preamble.ReadInteger(u"ToBrowser", u"Count", 6), 6);
}

TEST(IniDocumentRead, SectionsAndKeysMatchIgnoringCase) {
    const IniDocument ini = IniDocument::Parse(
        u"[ToBrowser]\ncount=8\n[Caf\u00E9]\nK\u00C9Y=latin\n[\uFF21\uFF22]\nx=fullwidth\n"
        u"[\u0421\u043B\u043E\u0442]\nx=cyrillic\n");
    EXPECT_EQ(ini.ReadInteger(u"TOBROWSER", u"Count", 6), 8);
    EXPECT_EQ(ini.ReadInteger(u"tobrowser", u"COUNT", 6), 8);
    // The section is stored with a small accented letter and the key with a capital one; each is
    // asked for in the opposite case.
    EXPECT_EQ(ini.Find(u"CAF\u00C9", u"k\u00E9y"), u"latin");
    EXPECT_EQ(ini.Find(u"\uFF41\uFF42", u"X"), u"fullwidth");
    EXPECT_EQ(ini.Find(u"\u0421\u041B\u041E\u0422", u"x"), u"cyrillic");
    // Folding is per letter: different letters, or a different length, never match.
    EXPECT_EQ(ini.Find(u"ToBrowsers", u"Count"), std::nullopt);
    // Ignoring case does not strip accents: the section spelled with an accented e is not found
    // under a plain one.
    EXPECT_EQ(ini.Find(u"Cafe", u"KEY"), std::nullopt);
}

TEST(IniDocumentRead, FirstOfDuplicateSectionsAndKeysWins) {
    IniDocument ini =
        IniDocument::Parse(u"[HotKey0]\nValue=112\nvalue=999\n[hotkey0]\nValue=1\nName=[F9]\n");
    EXPECT_EQ(ini.ReadInteger(u"HotKey0", u"Value", -1), 112);
    // The search stops at the first section whose name matches and does not go on to later copies
    // when the key is absent there.
    EXPECT_EQ(ini.Find(u"HotKey0", u"Name"), std::nullopt);  // only in the second copy
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::u16string>{u"HotKey0", u"hotkey0"}));

    // The write takes the same first match as the read, so 112 becomes 113 under its old spelling,
    // and the 999 below it and the second section stay untouched.
    ini.WriteInteger(u"HOTKEY0", u"VALUE", 113);
    EXPECT_EQ(ini.Serialize(),
              u"[HotKey0]\r\nValue=113\r\nvalue=999\r\n[hotkey0]\r\nValue=1\r\nName=[F9]\r\n");
}

TEST(IniDocumentRead, ValuesAreCutAt2047Units) {
    const std::u16string longValue(3000, u'x');
    IniDocument ini = IniDocument::Parse(u"[S]\r\nLong=" + longValue + u"\r\n");
    EXPECT_EQ(ini.ReadString(u"S", u"Long", u""), std::u16string(kIniValueMaxLength, u'x'));
    EXPECT_EQ(ini.Find(u"S", u"Long")->size(), kIniValueMaxLength);
    // The cut comes after the quotes are removed.
    std::u16string quoted(2049, u'q');
    // Between the quotes are 2049 - 2 = 2047 units, exactly the limit. Cutting first would lose
    // the closing quote, and the opening one would then stay in the value.
    quoted.front() = quoted.back() = u'"';
    ini.WriteString(u"S", u"Quoted", quoted);
    EXPECT_EQ(ini.ReadString(u"S", u"Quoted", u""), std::u16string(2047, u'q'));
    // The stored text itself is kept whole.
    EXPECT_NE(ini.Serialize().find(longValue), std::u16string::npos);
}

// --- layout, round trips ----------------------------------------------------------------------

TEST(IniDocumentLayout, SectionLinesAndKeyLines) {
    // Text after the closing bracket is dropped, and so are the blanks around the name. The line
    // without a key and the line with an unclosed bracket open no section and make no entry; they
    // stay as raw lines of the section above. Empty brackets do open a section, whose name is the
    // empty string.
    const IniDocument ini = IniDocument::Parse(
        u"  [ Spaced ]  ; trailing text\n"
        u"a=b=c\n"
        u"=no key\n"
        u"[Unclosed\n"
        u"[]\n"
        u"k=empty name\n");
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::u16string>{u"Spaced", u""}));
    EXPECT_EQ(ini.Find(u"Spaced", u"a"), u"b=c");  // split at the first '='
    // Raw lines are stored with an empty key, so a lookup by key alone would find one of them;
    // FindEntry skips lines that are not entries.
    EXPECT_FALSE(ini.Find(u"Spaced", u"").has_value());
    EXPECT_EQ(ini.Find(u"", u"k"), u"empty name");
}

TEST(IniDocumentLayout, LineEndsOfEveryKindBecomeCrlf) {
    // A lone CR, a CRLF pair and a lone LF each end one line. The last line has no end at all and
    // gains one when written.
    const IniDocument ini = IniDocument::Parse(u"[A]\rx=1\r\ny=2\nz=3");
    EXPECT_EQ(ini.Serialize(), u"[A]\r\nx=1\r\ny=2\r\nz=3\r\n");
    EXPECT_EQ(IniDocument::Parse(u"").Serialize(), u"");
    EXPECT_EQ(IniDocument::Parse(u"\n\n").Serialize(), u"\r\n\r\n");  // blank lines kept
}

TEST(IniDocumentLayout, UnknownLinesSurviveARoundTrip) {
    // The text is already in the form Serialize writes: CRLF ends and no blanks around keys,
    // values or section names. Entry lines are rebuilt from their trimmed parts, so other spacing
    // would not come back unit for unit.
    const std::u16string text =
        u"; Quillmere settings\r\n"
        u"\r\n"
        u"stray=before any section\r\n"
        u"[ToBrowser]\r\n"
        u"; comment\r\n"
        u"Count=6\r\n"
        u"not a key line\r\n"
        u"\r\n"
        u"[HotKey0]\r\n"
        u"Value=112\r\n";
    const IniDocument ini = IniDocument::Parse(text);
    EXPECT_EQ(ini.Serialize(), text);
    const IniDocument again = IniDocument::Parse(ini.Serialize());
    EXPECT_EQ(again.SectionNames(), ini.SectionNames());
    EXPECT_EQ(again.Find(u"ToBrowser", u"Count"), u"6");
    EXPECT_EQ(again.Find(u"HotKey0", u"Value"), u"112");
}

// --- writing ----------------------------------------------------------------------------------

TEST(IniDocumentWrite, CreatesSectionsAtTheEndAndKeysAtTheEndOfTheirSection) {
    // The blank line before the second section is what shows where a new key goes.
    IniDocument ini =
        IniDocument::Parse(u"[ToBrowser]\r\nCount=6\r\n\r\n[HotKey0]\r\nValue=112\r\n");
    // The insertion point moves back over trailing blank lines, so the key lands directly after
    // Count and the blank line still parts the two sections.
    ini.WriteString(u"tobrowser", u"ExeName", u"C:\\b.exe");  // existing section, new key
    ini.WriteInteger(u"ToBrowser", u"COUNT", -8);             // replaced in place, spelling kept
    ini.WriteBool(u"IsDeleteURL", u"Value", true);            // new section
    ini.WriteBool(u"IsDeleteURL", u"Other", false);
    ini.WriteString(u"NoHotKeyBrowser", u"ID", u"");
    EXPECT_EQ(ini.Serialize(),
              u"[ToBrowser]\r\nCount=-8\r\nExeName=C:\\b.exe\r\n\r\n"
              u"[HotKey0]\r\nValue=112\r\n"
              u"[IsDeleteURL]\r\nValue=1\r\nOther=0\r\n"
              u"[NoHotKeyBrowser]\r\nID=\r\n");
    // An empty value is still a value: Find returns an empty string, not nullopt, and the line
    // counts as a key.
    EXPECT_EQ(ini.Find(u"NoHotKeyBrowser", u"ID"), u"");
    EXPECT_TRUE(ini.SectionHasKeys(u"NoHotKeyBrowser"));
}

TEST(IniDocumentWrite, ValuesCannotInjectLinesAndUnreadableNamesAreRefused) {
    IniDocument ini;
    // Each CR and each LF becomes one space, so the pairs leave two spaces and the whole text
    // stays on a single line.
    ini.WriteString(u"S", u"Name", u"evil\r\n[ToBrowser]\r\nCount=99");
    // Written out, this would be a=b=1 and read back as key a with the value b=1, so the write is
    // ignored.
    ini.WriteString(u"S", u"a=b", u"1");
    ini.WriteString(u"S", u"[K]", u"1");
    // Blanks are trimmed before the check, which leaves an empty key.
    ini.WriteString(u"S", u"  ", u"1");
    ini.WriteString(u"Bad]Name", u"k", u"1");
    ini.WriteString(u"Bad\nName", u"k", u"1");
    // The names are checked before a section is created, so a refused write leaves no empty
    // section behind. S is there because of the first write.
    EXPECT_EQ(ini.SectionNames(), std::vector<std::u16string>{u"S"});
    const IniDocument again = IniDocument::Parse(ini.Serialize());
    EXPECT_EQ(again.SectionNames(), std::vector<std::u16string>{u"S"});
    EXPECT_EQ(again.Find(u"S", u"Name"), u"evil  [ToBrowser]  Count=99");
    EXPECT_EQ(again.Find(u"S", u"a"), std::nullopt);
}

TEST(IniDocumentWrite, WrittenValuesReadBackAfterARoundTrip) {
    IniDocument ini;
    const std::u16string japanese = u"\u30D6\u30E9\u30A6\u30B6 \U0001F600";
    // Surrogates without a partner are not valid UTF-16, yet the document copies units without
    // checking pairs, so they have to survive.
    const std::u16string lone{u'a', char16_t{0xD800}, u'b', char16_t{0xDFFF}};
    ini.WriteString(u"ToBrowser1", u"BrowserName", japanese);
    ini.WriteString(u"ToBrowser1", u"Odd", lone);
    // The most negative number has a magnitude one above INT32_MAX and reads back only because the
    // parser allows that much after a minus sign.
    ini.WriteInteger(u"HotKey1", u"Value", INT32_MIN);
    const IniDocument again = IniDocument::Parse(ini.Serialize());
    EXPECT_EQ(again.Find(u"ToBrowser1", u"BrowserName"), japanese);
    EXPECT_EQ(again.Find(u"ToBrowser1", u"Odd"), lone);
    EXPECT_EQ(again.ReadInteger(u"HotKey1", u"Value", 0), INT32_MIN);
}

// A NUL would end a name wherever it is handed on as a C string, and the exit save would then
// store what was left. Only the NUL goes.
struct NulCase {
    const char* name;
    // Used twice: as text parsed from a file and as the value handed to WriteString.
    std::u16string stored;
    std::u16string read;
};

void PrintTo(const NulCase& c, std::ostream* out) {
    *out << c.name;
}

class IniNul : public ::testing::TestWithParam<NulCase> {};

TEST_P(IniNul, IsDroppedAndKeepsTheRestOfTheValue) {
    // Parsing keeps the NUL in the stored line, so here it is the reader that drops it. In the
    // second half WriteString drops it before storing; both ways must give the same value.
    const IniDocument stored = IniDocument::Parse(u"[S]\r\nName=" + GetParam().stored + u"\r\n");
    EXPECT_EQ(stored.ReadString(u"S", u"Name", u"fallback"), GetParam().read);
    IniDocument written;
    written.WriteString(u"S", u"Name", GetParam().stored);
    EXPECT_EQ(IniDocument::Parse(written.Serialize()).Find(u"S", u"Name"), GetParam().read);
}

// The lengths are given because a literal passed alone would end at its first NUL. In the case
// with quotes, the outer NULs shield the blanks from trimming, so they have to go first; then the
// blanks and the quotes come off and ab is left. The long value stores 1000 + 1 + 1047 = 2048
// units, and cutting before dropping the NUL would lose the last y. The lone NUL reads as empty
// rather than as the fallback, since the key exists.
INSTANTIATE_TEST_SUITE_P(
    Values, IniNul,
    ::testing::Values(
        NulCase{"Inside", std::u16string(u"Fire\0fox", 8), u"Firefox"},
        NulCase{"Alone", std::u16string(u"\0", 1), u""},
        NulCase{"BeforeTheBlanksAndQuotes", std::u16string(u"\0 'a\0b' \0", 9), u"ab"},
        // NULs do not count towards the 2047 units a reader gets.
        NulCase{"InALongValue",
                std::u16string(1000, u'x') + std::u16string(1, u'\0') + std::u16string(1047, u'y'),
                std::u16string(1000, u'x') + std::u16string(1047, u'y')}),
    [](const auto& info) { return info.param.name; });

TEST(IniDocumentSections, HasKeysAndEraseSeeTheFirstMatchOnly) {
    IniDocument ini = IniDocument::Parse(
        u"[ToBrowser6]\r\n; only a comment\r\n[HotKey6]\r\nValue=1\r\n"
        u"[ToBrowser7]\r\nExeName=x\r\n[tobrowser7]\r\nExeName=y\r\n[Last]\r\nk=v\r\n");
    // Comments are kept as lines of the section but are not entries.
    EXPECT_FALSE(ini.SectionHasKeys(u"ToBrowser6"));
    EXPECT_TRUE(ini.SectionHasKeys(u"hotkey6"));
    EXPECT_FALSE(ini.SectionHasKeys(u"Missing"));

    // Erases one section per call, the first that matches, even though the second copy has the
    // same name apart from case.
    ini.EraseSection(u"TOBROWSER7");
    EXPECT_EQ(ini.Find(u"ToBrowser7", u"ExeName"), u"y");  // the second copy now counts
    ini.EraseSection(u"ToBrowser6");
    // Erasing a section that does not exist changes nothing.
    ini.EraseSection(u"Missing");
    EXPECT_EQ(ini.Serialize(),
              u"[HotKey6]\r\nValue=1\r\n[tobrowser7]\r\nExeName=y\r\n[Last]\r\nk=v\r\n");
}

TEST(IniDocumentSections, EraseSectionsWithKeysTakesEveryCopyInOnePass) {
    IniDocument ini = IniDocument::Parse(
        u"[A1]\r\nk=1\r\n[a1]\r\nk=2\r\n[A1]\r\n; no keys\r\n[B]\r\nk=3\r\n[A2]\r\nk=4\r\n");
    ini.EraseSectionsWithKeys([](std::u16string_view name) { return name != u"B"; });
    EXPECT_EQ(ini.Serialize(), u"[A1]\r\n; no keys\r\n[B]\r\nk=3\r\n");
    EXPECT_EQ(ini.Find(u"b", u"k"), u"3");  // the look-up follows the sections that stay
    EXPECT_FALSE(ini.SectionHasKeys(u"A1"));
}

TEST(IniDocumentSections, EntriesComeAsWrittenAndAreReplacedWhereTheyStood) {
    IniDocument ini = IniDocument::Parse(
        u"[A]\r\n; note\r\nx=1\r\ny = \" 2 \"\r\n\r\n[B]\r\nz=3\r\n[D]\r\n; d\r\n\r\n");
    const std::vector<IniDocument::Entry> entries = ini.Entries(u"a");
    EXPECT_EQ(entries, (std::vector<IniDocument::Entry>{{u"x", u"1"}, {u"y", u"\" 2 \""}}));

    ini.ReplaceEntries(u"A", {{u"k", u"v"}, {u"k", u"w"}, {u"bad=key", u"x"}, {u"n", u"a\nb"}});
    ini.ReplaceEntries(u"C", {{u"c", u"1"}});
    ini.ReplaceEntries(u"d", {{u"d", u"4"}});
    ini.ReplaceEntries(u"B]", {{u"c", u"1"}});  // would not read back
    EXPECT_EQ(ini.Serialize(),
              u"[A]\r\n; note\r\nk=v\r\nk=w\r\nn=a b\r\n\r\n[B]\r\nz=3\r\n"
              u"[D]\r\n; d\r\nd=4\r\n\r\n[C]\r\nc=1\r\n");
}

// Sections are found by an index of their folded names: the first of each name, in any case the
// folding knows, among very many.
TEST(IniDocumentSections, ManySectionsAreFoundByTheirFirstCopy) {
    std::u16string text;
    for (int i = 0; i < 100000; ++i)
        text += u"[Profile" + Utf8ToUtf16(std::to_string(i)) + u"]\nPath=p\n";
    text += u"[Σχέδιο]\nName=first\n[ΣΧΈΔΙΟ]\nName=second\n[ＷＩＤＥ]\nName=w\n";
    IniDocument ini = IniDocument::Parse(text);
    EXPECT_EQ(ini.Find(u"profile99999", u"path"), u"p");
    EXPECT_EQ(ini.Find(u"σχέδιο", u"Name"), u"first");
    EXPECT_EQ(ini.Find(u"ｗｉｄｅ", u"Name"), u"w");
    ini.WriteString(u"profile100000", u"Name", u"new");
    EXPECT_EQ(ini.Find(u"PROFILE100000", u"name"), u"new");
    EXPECT_EQ(ini.SectionNames().size(), 100004u);
}

struct RewriteCase {
    const char* name;
    std::u16string stored;   // the line after "[S]"
    std::u16string written;  // the value written to "Key"
    std::u16string expected;
};

class IniRewrite : public ::testing::TestWithParam<RewriteCase> {};

// A program that read a value and writes it back unchanged must not shorten or respell what the
// user stored; a changed value is written.
TEST_P(IniRewrite, WhatTheKeyReadsAsLeavesItsLineAsStored) {
    IniDocument ini = IniDocument::Parse(u"[S]\r\n" + GetParam().stored + u"\r\n");
    ini.WriteString(u"S", u"Key", GetParam().written);
    EXPECT_EQ(ini.Serialize(), u"[S]\r\n" + GetParam().expected + u"\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniRewrite,
    ::testing::Values(
        RewriteCase{"Same", u"Key=v", u"v", u"Key=v"},
        RewriteCase{"Changed", u"Key=v", u"w", u"Key=w"},
        RewriteCase{"CutByTheReaderKeepsTheWhole", u"Key=" + std::u16string(3003, u'x'),
                    std::u16string(kIniValueMaxLength, u'x'), u"Key=" + std::u16string(3003, u'x')},
        RewriteCase{"ALongerReaderTookMore", u"Key=" + std::u16string(40000, u'x'),
                    std::u16string(32766, u'x'), u"Key=" + std::u16string(40000, u'x')},
        RewriteCase{"AShortHeadIsAChange", u"Key=" + std::u16string(3003, u'x'),
                    std::u16string(100, u'x'), u"Key=" + std::u16string(100, u'x')},
        RewriteCase{"ALongValueNotAHead", u"Key=" + std::u16string(3003, u'x'),
                    std::u16string(kIniValueMaxLength, u'y'),
                    u"Key=" + std::u16string(kIniValueMaxLength, u'y')},
        RewriteCase{"Nul", std::u16string(u"Key=a\0b", 7), u"ab", std::u16string(u"Key=a\0b", 7)},
        // Written bare, " a " reads as "a": another value.
        RewriteCase{"BlanksWrittenBare", u"Key=\" a \"", u" a ", u"Key= a "},
        RewriteCase{"QuotesWrittenAgain", u"Key=\" a \"", u"\" a \"", u"Key=\" a \""},
        RewriteCase{"KeySpelledOtherwise", u"KEY=v", u"v", u"KEY=v"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- encodings --------------------------------------------------------------------------------

std::string Utf16LeBytes(std::u16string_view text) {
    // Drops the two BOM bytes, so the decoder has to recognise the encoding from the zero bytes
    // alone.
    return EncodeIniText(text).substr(2);
}

// Built by hand, because EncodeIniText writes only the low byte first.
std::string Utf16BeBytes(std::u16string_view text) {
    std::string bytes;
    for (const char16_t c : text) {
        bytes += static_cast<char>(c >> 8);
        bytes += static_cast<char>(c & 0xFF);
    }
    return bytes;
}

const std::u16string kJapaneseConfig = u"[ToBrowser0]\r\nBrowserName=\u65E5\u672C\u8A9E\r\n";
const std::string kJapaneseUtf8 =
    "[ToBrowser0]\r\nBrowserName=\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\r\n";
// The same text in code page 932, which is not valid UTF-8.
const std::string kJapaneseShiftJis = "[ToBrowser0]\r\nBrowserName=\x93\xFA\x96\x7B\x8C\xEA\r\n";

struct EncodingCase {
    const char* name;
    std::string bytes;
    bool ansi;  // whether the ANSI decoder is the one that must be used
};

void PrintTo(const EncodingCase& c, std::ostream* out) {
    *out << c.name;
}

class IniEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(IniEncoding, DecodesToTheSameText) {
    bool ansiCalled = false;
    const auto decodeAnsi = [&](const std::string& bytes) {
        ansiCalled = true;
        // The ANSI decoder must get the bytes of the file unaltered.
        EXPECT_EQ(bytes, kJapaneseShiftJis);
        return kJapaneseConfig;
    };
    EXPECT_EQ(DecodeIniBytes(GetParam().bytes, decodeAnsi), kJapaneseConfig);
    // The text alone proves little, since this decoder returns the right answer for whatever it is
    // given; the flag shows which branch was taken.
    EXPECT_EQ(ansiCalled, GetParam().ansi);
}

// Without a BOM, 28 of the 31 UTF-16LE units have a zero high byte and none a zero low byte, which
// settles that case. The Shift_JIS bytes form two ill-formed stretches and no sequence of three or
// four bytes, so they go to the ANSI decoder.
INSTANTIATE_TEST_SUITE_P(
    Files, IniEncoding,
    ::testing::Values(EncodingCase{"Utf16LeWithBom", EncodeIniText(kJapaneseConfig), false},
                      EncodingCase{"Utf8WithBom", "\xEF\xBB\xBF" + kJapaneseUtf8, false},
                      EncodingCase{"Utf8WithoutBom", kJapaneseUtf8, false},
                      EncodingCase{"Utf16BeWithBom", "\xFE\xFF" + Utf16BeBytes(kJapaneseConfig),
                                   false},
                      EncodingCase{"Utf16LeWithoutBom", Utf16LeBytes(kJapaneseConfig), false},
                      EncodingCase{"AnsiCodePage", kJapaneseShiftJis, true}),
    [](const auto& info) { return info.param.name; });

// Without a BOM the choice between UTF-8 and the ANSI code page is a judgement on the bytes.
// The ANSI decoder here only marks that it was chosen; the Shift_JIS bytes are real.
struct DecisionCase {
    const char* name;
    std::string bytes;
    std::u16string text;  // u"<ANSI>" when the ANSI code page must decode the bytes
};

void PrintTo(const DecisionCase& c, std::ostream* out) {
    *out << c.name;
}

class IniEncodingDecision : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(IniEncodingDecision, StrayBytesDoNotFlipUtf8AndShiftJisStaysAnsi) {
    // Returns a marker instead of decoded text, so the comparison shows whether UTF-8 or the ANSI
    // code page was chosen.
    const auto markAnsi = [](const std::string&) { return std::u16string(u"<ANSI>"); };
    EXPECT_EQ(DecodeIniBytes(GetParam().bytes, markAnsi), GetParam().text);
}

// "グーグル クローム", "ブラウザ" and "日本語" in Shift_JIS and in UTF-8.
const std::string kShiftJisNames =
    "[ToBrowser0]\r\nBrowserName=\x83\x4F\x81\x5B\x83\x4F\x83\x8B \x83\x4E\x83\x8D\x81\x5B\x83\x80"
    "\r\n[ToBrowser1]\r\nBrowserName=\x83\x75\x83\x89\x83\x45\x83\x55\r\n"
    "[ToBrowser2]\r\nBrowserName=\x93\xFA\x96\x7B\x8C\xEA\r\n";
// Ends without a line break so that a case can put its damage directly after the last character.
const std::string kUtf8Name = "[ToBrowser0]\r\nBrowserName=\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";

// Ill-formed stretches are weighed against sequences of three or four bytes. One stray FF after
// three such characters is 1 against 3, so the text stays UTF-8. The byte dropped into a character
// spoils four bytes in a row but counts as one stretch against two intact characters; counted byte
// by byte it would be 4 against 2 and go to ANSI. The Shift_JIS cases hold no sequence longer than
// two bytes, which is enough to rule UTF-8 out.
INSTANTIATE_TEST_SUITE_P(
    Files, IniEncodingDecision,
    ::testing::Values(
        DecisionCase{"ShiftJisKanaAndKanji", kShiftJisNames, u"<ANSI>"},
        // "ｸﾛｰﾑ": DB B0 happens to be a well-formed two-byte sequence.
        DecisionCase{"ShiftJisHalfwidthKatakana",
                     "[ToBrowser0]\r\nBrowserName=\xB8\xDB\xB0\xD1\r\n", u"<ANSI>"},
        // "①髙﨑": NEC and IBM extensions of code page 932.
        DecisionCase{"ShiftJisVendorExtensions", "[A]\r\nB=\x87\x40\xEE\xE0\xED\x95\r\n",
                     u"<ANSI>"},
        DecisionCase{"AsciiWithOneHighByte", "[A]\r\nB=caf\xE9\r\n", u"<ANSI>"},
        DecisionCase{"Utf8WithOneStrayFF", kUtf8Name + "\xFF\r\n",
                     u"[ToBrowser0]\r\nBrowserName=\u65E5\u672C\u8A9E\uFFFD\r\n"},
        DecisionCase{"Utf8WithAShiftJisByteBetweenCharacters",
                     "[A]\r\nB=\xE6\x97\xA5\x93\xE6\x9C\xAC", u"[A]\r\nB=\u65E5\uFFFD\u672C"},
        // The byte breaks "日", leaving its other two bytes ill-formed: one damage, not three.
        DecisionCase{"Utf8WithAByteDroppedIntoACharacter",
                     "[A]\r\nB=\xE6\xFF\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
                     u"[A]\r\nB=\uFFFD\uFFFD\uFFFD\uFFFD\u672C\u8A9E"},
        // A file cut inside its last character, as the 4 MiB limit may cut it.
        DecisionCase{"Utf8CutInsideTheLastCharacter", kUtf8Name + "\r\nX=\xE3\x82",
                     u"[ToBrowser0]\r\nBrowserName=\u65E5\u672C\u8A9E\r\nX=\uFFFD\uFFFD"},
        DecisionCase{"PlainAscii", "[A]\r\nB=c\r\n", u"[A]\r\nB=c\r\n"}),
    [](const auto& info) { return info.param.name; });

TEST(IniEncodingEdges, ShortOddAndEmptyInputs) {
    const auto noAnsi = [](const std::string&) { return std::u16string(u"ansi"); };
    // No bytes means no ill-formed ones, so empty input passes as UTF-8 and the ANSI decoder is
    // not asked.
    EXPECT_EQ(DecodeIniBytes("", noAnsi), u"");
    EXPECT_EQ(DecodeIniBytes("\xFF\xFE", noAnsi), u"");
    // The literal is split because A is a hexadecimal digit and would otherwise be read as part of
    // the escape before it. Five bytes are the BOM, one whole unit and half of another.
    EXPECT_EQ(DecodeIniBytes(std::string("\xFF\xFE"
                                         "A\0B",
                                         5),
                             noAnsi),
              u"A");  // odd last byte dropped
    // One unit with a zero high byte is already enough to be taken for UTF-16LE; as UTF-8 the
    // result would have kept the NUL.
    EXPECT_EQ(DecodeIniBytes(std::string("A\0", 2), noAnsi), u"A");
    // Half a BOM is no BOM, and a single ill-formed byte with nothing well-formed to outweigh it
    // goes to the ANSI decoder.
    EXPECT_EQ(DecodeIniBytes("\xFF", noAnsi), u"ansi");
    // NUL bytes in both halves are binary junk, not UTF-16 text.
    EXPECT_EQ(DecodeIniBytes(std::string("\0\0\0\0\xFF\x80", 6), noAnsi), u"ansi");
}

TEST(IniEncodingEdges, EncodedTextStartsWithABomAndKeepsEveryUnit) {
    const std::u16string text{u'[', char16_t{0xDC00}, u'\0', char16_t{0xFFFF}, u']'};
    const std::string bytes = EncodeIniText(text);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE[\0", 4));
    // A null decoder will do here, since the BOM decides before it could be needed. The NUL comes
    // back too: decoding keeps it, and only reading or writing a value drops it.
    EXPECT_EQ(DecodeIniBytes(bytes, nullptr), text);
}

// --- hostile input ----------------------------------------------------------------------------

std::string RandomBytes(std::size_t size, std::uint32_t seed) {
    // The standard fixes the output of this generator for a given seed, so a failing seed gives
    // the same bytes on every platform.
    std::mt19937_64 random(seed);
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(random() >> 56);
    }
    return bytes;
}

void ExpectSameLookupsAfterRoundTrip(const IniDocument& ini) {
    const IniDocument again = IniDocument::Parse(ini.Serialize());
    // A fatal failure leaves only this helper; the calling test carries on with its next input.
    ASSERT_EQ(again.SectionNames(), ini.SectionNames());
    for (const std::u16string& name : ini.SectionNames()) {
        EXPECT_EQ(again.SectionHasKeys(name), ini.SectionHasKeys(name));
    }
}

TEST(IniDocumentHostile, BinaryJunkParsesAndRoundTrips) {
    const auto latin1 = [](const std::string& bytes) {
        // The cast to unsigned maps bytes from 0x80 up to U+0080 to U+00FF. Where char is signed,
        // they would otherwise widen to units near 0xFFFF.
        return std::u16string(reinterpret_cast<const unsigned char*>(bytes.data()),
                              reinterpret_cast<const unsigned char*>(bytes.data()) + bytes.size());
    };
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        // Adding the seed gives both odd and even lengths; an odd one is never taken for UTF-16
        // without a BOM.
        const std::string junk = RandomBytes(4096 + seed, seed);
        const std::u16string text = DecodeIniBytes(junk, latin1);
        ExpectSameLookupsAfterRoundTrip(IniDocument::Parse(text));
    }
    // A large file: about one line break in 128 bytes gives some 65,000 lines, enough for a
    // quadratic step to stall the test. (50 MB takes about a second, mostly spent touching
    // fresh memory; 8 MB keeps the test quick under Wine.)
    const std::string big = RandomBytes(8u << 20, 99);
    const IniDocument ini = IniDocument::Parse(DecodeIniBytes(big, latin1));
    // A loose lower bound, because the size cannot be predicted exactly: trimming and text after a
    // closing bracket take units away, while lone line breaks grow to two.
    EXPECT_GT(ini.Serialize().size(), big.size() / 2);
}

TEST(IniDocumentHostile, VeryLongLinesAndBrokenSurrogates) {
    const std::u16string huge(10'000'000, u'a');
    const IniDocument oneLine = IniDocument::Parse(u"[" + huge);
    EXPECT_TRUE(oneLine.SectionNames().empty());
    // With no closing bracket the line is kept raw before the first section. The three extra units
    // are the opening bracket and the CRLF added at the end.
    EXPECT_EQ(oneLine.Serialize().size(), huge.size() + 3);

    const IniDocument longKey = IniDocument::Parse(u"[S]\n" + huge + u"=" + huge);
    // The key is stored and compared at its full ten million units; only the value is cut.
    EXPECT_EQ(longKey.ReadString(u"S", huge, u"").size(), kIniValueMaxLength);

    // The section name, the key and the value are each one unpaired surrogate, so a lookup that
    // folds case has to cope with half a character.
    const std::u16string broken{u'[', char16_t{0xD800}, u']', u'\n', char16_t{0xDFFF},
                                u'=', char16_t{0xDBFF}};
    const IniDocument surrogates = IniDocument::Parse(broken);
    EXPECT_EQ(surrogates.Find(std::u16string{char16_t{0xD800}}, std::u16string{char16_t{0xDFFF}}),
              std::u16string{char16_t{0xDBFF}});
    ExpectSameLookupsAfterRoundTrip(surrogates);
}

}  // namespace
}  // namespace quillmere
