/*
 * Checks ResizedIconImage by painting small square images from a function of x and y and comparing
 * the resized pixels with a second function that states the expected colour. The parameterised
 * test covers shrinking, growing, an uneven ratio and transparency, and takes the expected mask
 * from the alpha of the expected colour. A separate test covers inputs that must come back
 * unchanged: the same size, a side of zero, and an image whose pixel count does not match its
 * sides.
 */
#include "core/icon_resize.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace quillmere {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFFFF0000;

IconImage Painted(int side, const std::function<std::uint32_t(int x, int y)>& pixel) {
    IconImage image;
    image.width = image.height = side;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            image.bgra.push_back(pixel(x, y));
            // The mask is 1 where the top byte, the alpha, is zero. `pixel` runs twice per
            // position, so it has to return the same colour both times.
            image.transparentMask.push_back(pixel(x, y) >> 24 == 0 ? 1 : 0);
        }
    }
    return image;
}

// Black and white cells of `cell` pixels.
IconImage Checkerboard(int side, int cell) {
    return Painted(side,
                   [cell](int x, int y) { return (x / cell + y / cell) % 2 ? kWhite : kBlack; });
}

struct ResizeCase {
    std::string name;
    IconImage from;
    int side;
    std::function<std::uint32_t(int x, int y)> expected;
};

void PrintTo(const ResizeCase& c, std::ostream* out) {
    *out << c.name;
}

class ResizedIconImageTest : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ResizedIconImageTest, GivesEveryPixelTheAverageOfWhatItCovers) {
    const ResizeCase& c = GetParam();
    const IconImage resized = ResizedIconImage(c.from, c.side);
    ASSERT_EQ(resized.width, c.side);
    ASSERT_EQ(resized.height, c.side);
    // Fatal checks, because the loops below index both vectors by y * side + x and would run past
    // the end of a short one.
    ASSERT_EQ(resized.bgra.size(), static_cast<std::size_t>(c.side) * c.side);
    ASSERT_EQ(resized.transparentMask.size(), resized.bgra.size());
    for (int y = 0; y < c.side; ++y) {
        for (int x = 0; x < c.side; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * c.side + x;
            const std::uint32_t expected = c.expected(x, y);
            EXPECT_EQ(resized.bgra[i], expected) << "at " << x << "," << y;
            EXPECT_EQ(resized.transparentMask[i], expected >> 24 == 0 ? 1 : 0)
                << "at " << x << "," << y;
        }
    }
}

// The expected colours follow from covered area. Black and white in equal parts give 127.5,
// rounded up to 0x80. From 48 to 32, new column 1 covers half of old column 1 (black) and the
// whole of column 2 (white), so white has 1 / 1.5 of the weight: 170, or 0xAA.
INSTANTIATE_TEST_SUITE_P(
    Sides, ResizedIconImageTest,
    ::testing::Values(
        // Lines one pixel wide are averaged, never dropped: stretching would leave one colour.
        ResizeCase{"FinerThanTheNewPixelsTurnsGrey", Checkerboard(32, 1), 16,
                   [](int, int) { return 0xFF808080u; }},
        ResizeCase{"CellsOfTheNewPixelSizeStayExact", Checkerboard(64, 2), 32,
                   [](int x, int y) { return (x + y) % 2 ? kWhite : kBlack; }},
        ResizeCase{"ASmallerImageGrowsByWholeBlocks", Checkerboard(16, 1), 32,
                   [](int x, int y) { return (x / 2 + y / 2) % 2 ? kWhite : kBlack; }},
        // 48 to 32: each new pixel covers one and a half old ones a side.
        ResizeCase{"AnUnevenRatioWeighsByTheAreaCovered",
                   Painted(48, [](int x, int) { return x % 3 == 2 ? kWhite : kBlack; }), 32,
                   [](int x, int) { return x % 2 ? 0xFFAAAAAAu : kBlack; }},
        // Half a pixel of red beside a transparent one: red at half strength, no dark fringe.
        ResizeCase{"TransparentPixelsLendNoColour",
                   Painted(2, [](int x, int) { return x == 0 ? kRed : 0x00000000u; }), 1,
                   [](int, int) { return 0x80FF0000u; }},
        ResizeCase{"WhatNothingOpaqueCoversStaysSeeThrough",
                   Painted(4, [](int x, int) { return x < 2 ? kRed : 0x00000000u; }), 2,
                   [](int x, int) { return x == 0 ? kRed : 0x00000000u; }}),
    [](const ::testing::TestParamInfo<ResizeCase>& info) { return info.param.name; });

TEST(ResizedIconImage, KeepsAnImageOfThatSizeOrOneItCannotResizeAsItIs) {
    IconImage sized = Checkerboard(16, 1);
    sized.transparentMask[5] = 1;  // a mask of its own, which a resize would have remade
    EXPECT_EQ(ResizedIconImage(sized, 16), sized);
    EXPECT_EQ(ResizedIconImage(sized, 0), sized);
    IconImage damaged = sized;
    // Leaves 255 colours for a 16 by 16 image, while the mask still has 256 entries.
    damaged.bgra.pop_back();
    EXPECT_EQ(ResizedIconImage(damaged, 32), damaged);
}

}  // namespace
}  // namespace quillmere
