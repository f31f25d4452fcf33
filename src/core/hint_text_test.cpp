#include "core/hint_text.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

// The fake desktop's metric for 12-pixel text: 6 pixels per ASCII unit, 12 for anything wider.
std::int32_t Measure(std::u16string_view text) {
    std::int32_t width = 0;
    for (char16_t unit : text) width += unit < 0x80 ? 6 : 12;
    return width;
}

// Not a multiple of 6, so the longest line that fits measures 156 and leaves 2 pixels over.
constexpr std::int32_t kWindowWidth = 158;

std::u16string Repeat(char16_t unit, std::size_t count) {
    return std::u16string(count, unit);
}

struct SchemeCase {
    const char* name;
    std::u16string text;
    std::u16string expected;
};

class WebSchemes : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(WebSchemes, AreRemovedEverywhereWithCaseInOnePassEach) {
    EXPECT_EQ(WithoutWebSchemes(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WebSchemes,
    ::testing::Values(SchemeCase{"Secure", u"https://a/b", u"a/b"},
                      SchemeCase{"Plain", u"http://example.com/", u"example.com/"},
                      SchemeCase{"OnlyTheScheme", u"http://", u""},
                      SchemeCase{"CapitalsStay", u"HTTP://A/B", u"HTTP://A/B"},
                      SchemeCase{"InTheMiddleToo", u"https://x/?u=http://y&v=https://z",
                                 u"x/?u=y&v=z"},
                      SchemeCase{"PlainFirstThenSecure", u"http://a/https://b", u"a/b"},
                      // One pass: what the removal joins together is not looked at again.
                      SchemeCase{"JoinedByTheRemovalStays", u"hthttp://tp://x", u"http://x"},
                      SchemeCase{"FileStays", u"file:///C:/a.html", u"file:///C:/a.html"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LineCase {
    const char* name;
    std::u16string text;
    std::int32_t width;
    std::u16string expected;
};

class FirstLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(FirstLine, IsTheQuotedTextShortenedToTheWindowWidth) {
    const LineCase& c = GetParam();
    const std::u16string line = HintFirstLine(c.text, c.width, Measure);
    EXPECT_EQ(line, c.expected);
    // The width is only promised when the bare "..." line fits, which takes 5 * 6 + 12 = 42
    // pixels. The cases with widths 30 and 20 are therefore left out of this check, as are texts
    // of up to three units.
    if (c.text.size() > 3 && Measure(u"\"...\"を") <= c.width) {
        EXPECT_LE(Measure(line), c.width);
    }
}

// WideCharacters: the quotes and the tail take 24 pixels, so 11 units of 12 fit (156); three go
// and 8 remain before the dots. NarrowWindowTakesAll: at 30 pixels only "a" fits, and it goes too.
// NothingFits: even the empty quotes need 24 of 20 pixels, so the loop ends on the empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstLine,
    ::testing::Values(
        LineCase{"Empty", u"", kWindowWidth, u""},
        LineCase{"Short", u"a/b", kWindowWidth, u"\"a/b\"を"},
        // 22 units: 6 * 24 + 12 = 156 fits the 158 pixels.
        LineCase{"ExactlyFits", Repeat(u'x', 22), kWindowWidth, u"\"" + Repeat(u'x', 22) + u"\"を"},
        // 30 units shrink to the 22 that fit, lose 3 more and end in "...".
        LineCase{"TooWide", Repeat(u'x', 30), kWindowWidth, u"\"" + Repeat(u'x', 19) + u"...\"を"},
        LineCase{"OneTooMany", Repeat(u'x', 23), kWindowWidth,
                 u"\"" + Repeat(u'x', 19) + u"...\"を"},
        LineCase{"WideCharacters", Repeat(u'あ', 20), kWindowWidth,
                 u"\"" + Repeat(u'あ', 8) + u"...\"を"},
        // Three units or fewer left: all of them go.
        LineCase{"NarrowWindowTakesAll", u"abc", 30, u"\"...\"を"},
        LineCase{"NothingFits", u"abcd", 20, u"\"...\"を"}),
    [](const auto& info) { return std::string(info.param.name); });

// Another test file has a NameCase with different fields; the unnamed namespace keeps the two
// types apart.
struct NameCase {
    const char* name;
    std::u16string browser;
    std::u16string expected;
};

class BrowserName : public ::testing::TestWithParam<NameCase> {};

TEST_P(BrowserName, IsFollowedByShowInAndEndsInASpaceWhenShortened) {
    const std::u16string line = FitBrowserName(GetParam().browser, kWindowWidth, Measure);
    EXPECT_EQ(line, GetParam().expected);
    EXPECT_LE(Measure(line), kWindowWidth);
}

// The tail takes 36 pixels, so 20 units of 6 fit. TooWide and OneTooMany both shrink to 20, lose
// one more and gain a space, which brings them back to 156 pixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrowserName,
    ::testing::Values(NameCase{"Fits", u"Firefox", u"Firefoxで表示"},
                      NameCase{"Japanese", u"ブラウザ2", u"ブラウザ2で表示"},
                      // 20 units: 6 * 20 + 36 = 156.
                      NameCase{"ExactlyFits", Repeat(u'n', 20), Repeat(u'n', 20) + u"で表示"},
                      NameCase{"TooWide", Repeat(u'n', 30), Repeat(u'n', 19) + u" で表示"},
                      NameCase{"OneTooMany", Repeat(u'n', 21), Repeat(u'n', 19) + u" で表示"}),
    [](const auto& info) { return std::string(info.param.name); });

// However long the text, the shortening measures about as often and stays the same: the width of
// no more than 1,024 units decides, found by halving.
struct LongTextCase {
    const char* name;
    std::size_t length;
};

class LongHintText : public ::testing::TestWithParam<LongTextCase> {};

TEST_P(LongHintText, IsShortenedInAFewMeasurements) {
    int firstLineMeasurements = 0;
    const TextWidth countingFirst = [&](std::u16string_view text) {
        ++firstLineMeasurements;
        return Measure(text);
    };
    int nameMeasurements = 0;
    const TextWidth countingName = [&](std::u16string_view text) {
        ++nameMeasurements;
        return Measure(text);
    };
    const std::u16string text = u"example.com/" + Repeat(u'x', GetParam().length);
    EXPECT_EQ(HintFirstLine(text, kWindowWidth, countingFirst),
              u"\"example.com/" + Repeat(u'x', 7) + u"...\"を");
    EXPECT_EQ(FitBrowserName(Repeat(u'n', GetParam().length), kWindowWidth, countingName),
              Repeat(u'n', 19) + u" で表示");
    EXPECT_LE(firstLineMeasurements, 12);
    EXPECT_LE(nameMeasurements, 12);
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongHintText,
                         ::testing::Values(LongTextCase{"OneThousand", 1000},
                                           LongTextCase{"ThirtyTwoThousand", 32768},
                                           LongTextCase{"OneMillion", 1u << 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// Past 1,024 units a text is too wide even where its characters take no room.
TEST(LongHintText, PastTheMeasuredBoundEndsInAnEllipsisEvenWhenItWouldFit) {
    const TextWidth nothingIsWide = [](std::u16string_view) { return 0; };
    EXPECT_EQ(HintFirstLine(Repeat(u'z', 1024), kWindowWidth, nothingIsWide),
              u"\"" + Repeat(u'z', 1024) + u"\"を");
    EXPECT_EQ(HintFirstLine(Repeat(u'z', 1025), kWindowWidth, nothingIsWide),
              u"\"" + Repeat(u'z', 1021) + u"...\"を");
    EXPECT_EQ(FitBrowserName(Repeat(u'z', 1025), kWindowWidth, nothingIsWide),
              Repeat(u'z', 1023) + u" で表示");
}

}  // namespace
}  // namespace quillmere
