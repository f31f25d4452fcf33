/*
 * Checks the conversions between UTF-8 and UTF-16 in both directions: valid text must survive the
 * round trip, and malformed input must come out as U+FFFD.
 */
#include "core/utf16.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

TEST(Utf16, JapaneseAndAstralTextRoundTrips) {
    const std::u16string text = u"クイルメア https://例え.jp/😀";
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
    // Lengths count UTF-16 code units: the emoji is two.
    EXPECT_EQ(Utf8ToUtf16("😀").size(), 2u);
}

struct MalformedCase {
    const char* name;
    std::string bytes;
    std::u16string decoded;
};

class Utf8Malformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(Utf8Malformed, DecodesToReplacementWithoutStallingOrOverreading) {
    EXPECT_EQ(Utf8ToUtf16(GetParam().bytes), GetParam().decoded);
}

// The number of U+FFFD is checked too: the cut-off E3 82 gives two, one per byte, and the "x"
// after a stray 80 still decodes.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Malformed,
    ::testing::Values(MalformedCase{"TruncatedAtEnd", "a\xE3\x82", u"a\uFFFD\uFFFD"},
                      MalformedCase{"LoneContinuation", "\x80x", u"\uFFFDx"},
                      MalformedCase{"Overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
                      MalformedCase{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                      MalformedCase{"BeyondUnicode", "\xF4\x90\x80\x80",
                                    u"\uFFFD\uFFFD\uFFFD\uFFFD"}),
    [](const auto& info) { return info.param.name; });

TEST(Utf16, LoneSurrogateBecomesReplacementInUtf8) {
    const std::u16string lone{u'a', char16_t{0xD800}, u'b'};
    // Split in two because "b" is a hex digit and would be read as part of \xBD.
    EXPECT_EQ(Utf16ToUtf8(lone),
              "a\xEF\xBF\xBD"
              "b");
}

}  // namespace
}  // namespace quillmere
