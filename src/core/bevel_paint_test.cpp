/*
 * Pins the exact copies PaintBevel lists for each bevel type, for the disabled look and with
 * blending on or off, and checks the blending, ampersand and setter rules beneath it. Lists are
 * compared element by element, so a changed drawing order fails just as a changed colour does.
 * Blended colours are written out as numbers instead of being taken from BlendColours, so an error
 * in the blending shows up here too.
 */
#include "core/bevel_paint.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

// Red goes in the lowest byte, as ColourValue keeps it. Arguments must stay within 255, or they
// run into the next channel.
constexpr ColourValue Rgb(unsigned r, unsigned g, unsigned b) {
    return r | (g << 8) | (b << 16);
}

// Colours and blending keep their defaults, so expected values must be the blended ones.
BevelStyle StyleOf(BevelType type, std::uint32_t width) {
    BevelStyle style;
    style.SetType(type);
    style.SetWidth(width);
    return style;
}

// Tests below that start from a plain BevelStyle build on these values.
TEST(BevelPaint, DefaultsAreAWhiteHighlightAndABlackShadowTwoPixelsDeepTowardsTheRightBottom) {
    const BevelStyle style;
    EXPECT_EQ(style.Highlight(), colour::kWhite);
    EXPECT_EQ(style.Shadow(), colour::kBlack);
    EXPECT_EQ(style.Type(), BevelType::RightBottom);
    EXPECT_EQ(style.Width(), 2u);
    EXPECT_TRUE(style.BlendsWithFont());
}

// The three titles of the About window with the default style.
TEST(BevelPaint, FontColourBlendsIntoHighlightAndShadow) {
    struct Case {
        ColourValue font, highlight, shadow;
    };
    // Red font with white: (255 + 255) / 2 = 255 for red and (0 + 255) / 2 = 127 for green and
    // blue. With black, red becomes 127 and the others stay 0.
    const Case cases[] = {
        {colour::kRed, Rgb(255, 127, 127), Rgb(127, 0, 0)},
        {colour::kLime, Rgb(127, 255, 127), Rgb(0, 127, 0)},
        {colour::kYellow, Rgb(255, 255, 127), Rgb(127, 127, 0)},
    };
    for (const Case& c : cases) {
        const BevelPaint paint = PaintBevel(u"Ver 1.31  ", BevelStyle{}, c.font, true);
        const std::vector<TextDraw> expected = {
            {c.highlight, -1, -1}, {c.shadow, 1, 1}, {c.shadow, 2, 2}, {c.font, 0, 0}};
        EXPECT_EQ(paint.draws, expected) << std::hex << c.font;
    }
}

TEST(BevelPaint, EveryTypeDrawsItsTwoPassesThenTheFace) {
    const ColourValue font = colour::kRed;
    const ColourValue h = Rgb(255, 127, 127), s = Rgb(127, 0, 0);
    struct Case {
        BevelType type;
        std::vector<TextDraw> draws;
    };
    // A width of 3 tells the deep shadow from the highlight, which stays one pixel, and shows the
    // shadow's direction: far to near for LeftTop and RightTop, near to far for RightBottom and
    // LeftBottom.
    const Case cases[] = {
        {BevelType::LeftTop, {{s, -3, -3}, {s, -2, -2}, {s, -1, -1}, {h, 1, 1}, {font, 0, 0}}},
        {BevelType::RightBottom, {{h, -1, -1}, {s, 1, 1}, {s, 2, 2}, {s, 3, 3}, {font, 0, 0}}},
        {BevelType::RightTop, {{s, 3, -3}, {s, 2, -2}, {s, 1, -1}, {h, -1, 1}, {font, 0, 0}}},
        {BevelType::LeftBottom, {{h, 1, -1}, {s, -1, 1}, {s, -2, 2}, {s, -3, 3}, {font, 0, 0}}},
        {BevelType::None, {{font, 0, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PaintBevel(u"x", StyleOf(c.type, 3), font, true).draws, c.draws)
            << static_cast<int>(c.type);
    }
}

TEST(BevelPaint, WithoutBlendingTheStyleColoursAreUsedAsTheyStand) {
    BevelStyle style;
    style.SetBlendsWithFont(false);
    style.SetHighlight(Rgb(1, 2, 3));
    style.SetShadow(Rgb(4, 5, 6));
    style.SetWidth(1);
    const std::vector<TextDraw> expected = {
        {Rgb(1, 2, 3), -1, -1}, {Rgb(4, 5, 6), 1, 1}, {colour::kYellow, 0, 0}};
    EXPECT_EQ(PaintBevel(u"x", style, colour::kYellow, true).draws, expected);
}

// The grey text value holds 17 in its low byte, so red becomes (17 + 255) / 2 = 136; green and
// blue are 0 against 255, giving 127.
TEST(BevelPaint, BlendTakesStoredValuesAsTheyAreAndClearsTheTopByte) {
    EXPECT_EQ(BlendColours(Rgb(255, 0, 0), Rgb(0, 0, 0)), Rgb(127, 0, 0));
    // A system colour is not looked up: its index byte blends like red.
    EXPECT_EQ(BlendColours(colour::kGrayText, colour::kWhite), Rgb(136, 127, 127));
}

// The red font appears nowhere in the result, while the ampersand is removed just as for an
// enabled label.
TEST(BevelPaint, DisabledLabelIsWhiteThenGreyTextWithoutRelief) {
    const BevelPaint paint = PaintBevel(u"A&B", BevelStyle{}, colour::kRed, false);
    const std::vector<TextDraw> expected = {{colour::kWhite, 0, 0}, {colour::kGrayText, -1, -1}};
    EXPECT_EQ(paint.draws, expected);
    EXPECT_EQ(paint.text, u"AB");
}

TEST(BevelPaint, OnlyTheFirstAmpersandIsTakenOut) {
    EXPECT_EQ(WithoutFirstAmpersand(u"A&B"), u"AB");
    EXPECT_EQ(WithoutFirstAmpersand(u"A&&B"), u"A&B");
    EXPECT_EQ(WithoutFirstAmpersand(u"&A&B"), u"A&B");
    EXPECT_EQ(WithoutFirstAmpersand(u"AB"), u"AB");
}

// The calls expected to report no change pass the defaults, so a changed default fails here as
// well.
TEST(BevelPaint, SettersTellAChangeOnlyWhenTheValueDiffers) {
    BevelStyle style;
    EXPECT_FALSE(style.SetHighlight(colour::kWhite));
    EXPECT_TRUE(style.SetHighlight(colour::kRed));
    EXPECT_FALSE(style.SetShadow(colour::kBlack));
    EXPECT_FALSE(style.SetType(BevelType::RightBottom));
    EXPECT_TRUE(style.SetType(BevelType::None));
    EXPECT_FALSE(style.SetBlendsWithFont(true));
    EXPECT_FALSE(style.SetWidth(2));
    EXPECT_TRUE(style.SetWidth(5));
}

TEST(BevelPaint, WidthZeroStoresOneAndIsJudgedBeforeTheReplacement) {
    BevelStyle style;
    EXPECT_TRUE(style.SetWidth(0));
    EXPECT_EQ(style.Width(), 1u);
    EXPECT_TRUE(style.SetWidth(0));  // 0 differs from the stored 1
    EXPECT_EQ(style.Width(), 1u);
    // The 1 stored in place of 0 now equals the value given, so no change is reported.
    EXPECT_FALSE(style.SetWidth(1));
}

}  // namespace
}  // namespace quillmere
