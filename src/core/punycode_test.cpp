#include "core/punycode.h"

#include <gtest/gtest.h>

#include "core/utf16.h"

namespace quillmere {
namespace {

struct Sample {
    std::u32string unicode;
    std::u16string encoded;
};

// The samples of RFC 3492 section 7.1 that fit a host label's alphabet or show a corner of the
// algorithm (basic code points only at the start, in the middle, all of them), and the names
// the rules meet most.
const Sample kSamples[] = {
    {U"他们为什么不说中文", u"ihqwcrb4cv8a8dqg056pqjye"},
    {U"他們爲什麽不說中文", u"ihqwctvzc91f659drss3x8bo0yb"},
    {U"3年B組金八先生", u"3B-ww4c5e180e575a65lsy2b"},
    {U"安室奈美恵-with-SUPER-MONKEYS", u"-with-SUPER-MONKEYS-pc58ag80a8qai00g7n9n"},
    {U"パフィーdeルンバ", u"de-jg4avhby1noc0d"},
    {U"そのスピードで", u"d9juau41awczczp"},
    {U"-> $1.00 <-", u"-> $1.00 <--"},
    {U"bücher", u"bcher-kva"},
    {U"日本語", u"wgv71a119e"},
    {U"пример", u"e1afmkfd"},
    {U"ü", u"tda"},
    {U"\U0001F600", u"e28h"},
};

TEST(Punycode, EncodesAndDecodesTheSamples) {
    for (const Sample& sample : kSamples) {
        EXPECT_EQ(EncodePunycode(sample.unicode), sample.encoded) << Utf16ToUtf8(sample.encoded);
        EXPECT_EQ(DecodePunycode(sample.encoded), sample.unicode) << Utf16ToUtf8(sample.encoded);
    }
}

TEST(Punycode, DigitsAreReadInEitherCase) {
    EXPECT_EQ(DecodePunycode(u"BCHER-KVA"), std::u32string(U"B\u00fcCHER"));
    EXPECT_EQ(DecodePunycode(u"WGV71A119E"), std::u32string(U"日本語"));
}

TEST(Punycode, RefusesWhatIsNotPunycode) {
    const std::u16string_view broken[] = {
        u"x",                  // a number left unfinished
        u"bcher-kv!",          // no digit
        u"b\u00fccher-kva",    // beyond ASCII before the delimiter
        u"99999999999999999",  // past 32 bits
        u"zzzzzzzzzzzz",       // a code point past U+10FFFF
        u"-kva",               // a leading delimiter with nothing before it is no delimiter
    };
    for (const std::u16string_view text : broken)
        EXPECT_EQ(DecodePunycode(text), std::nullopt) << Utf16ToUtf8(text);
}

TEST(Punycode, EncodesOnlyScalarValues) {
    EXPECT_EQ(EncodePunycode(std::u32string{U'a', char32_t{0xD800}}), std::nullopt);
    EXPECT_EQ(EncodePunycode(std::u32string(1, char32_t{0x110000})), std::nullopt);
    EXPECT_EQ(EncodePunycode(U"plain"), u"plain-");
    EXPECT_EQ(EncodePunycode(U""), u"");
}

}  // namespace
}  // namespace quillmere
