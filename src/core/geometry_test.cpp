#include "core/geometry.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmere {
namespace {

struct ContainsCase {
    Point point;
    bool inside;
};

class RectContains : public ::testing::TestWithParam<ContainsCase> {};

// Windows reports right and bottom edges outside the rectangle: a pointer on those lines is
// not over the window.
TEST_P(RectContains, LeftTopInsideRightBottomOutside) {
    const Rect window{100, 50, 300, 250};
    EXPECT_EQ(window.Contains(GetParam().point), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, RectContains,
    ::testing::Values(ContainsCase{{100, 50}, true}, ContainsCase{{299, 249}, true},
                      ContainsCase{{300, 100}, false}, ContainsCase{{150, 250}, false},
                      ContainsCase{{99, 100}, false}, ContainsCase{{150, 49}, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Rect, EmptyRectangleContainsNothing) {
    EXPECT_TRUE(Rect{}.IsEmpty());
    EXPECT_FALSE(Rect{}.Contains({0, 0}));
    EXPECT_TRUE((Rect{10, 10, 5, 20}.IsEmpty()));
}

struct KeptOnWorkAreaCase {
    const char* name;
    Rect window;
    Rect workArea;
    Rect shown;
};

class KeptOnWorkAreaTest : public ::testing::TestWithParam<KeptOnWorkAreaCase> {};

// A window left where a monitor was that is gone comes back whole onto the one nearest it, moved
// no further than it must and never resized.
TEST_P(KeptOnWorkAreaTest, MovesTheLeastThatPutsTheWindowOnTheWorkArea) {
    EXPECT_EQ(KeptOnWorkArea(GetParam().window, GetParam().workArea), GetParam().shown);
}

constexpr Rect kPrimary{0, 0, 1280, 760};        // a taskbar of 40 px below
constexpr Rect kLeftMonitor{-1920, 0, 0, 1040};  // a second monitor left of it

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptOnWorkAreaTest,
    ::testing::Values(
        KeptOnWorkAreaCase{"Inside", {100, 80, 500, 380}, kPrimary, {100, 80, 500, 380}},
        KeptOnWorkAreaCase{"OnTheEdges", {880, 360, 1280, 760}, kPrimary, {880, 360, 1280, 760}},
        KeptOnWorkAreaCase{
            "FullyOffToTheLeft", {-1500, 200, -1100, 500}, kPrimary, {0, 200, 400, 500}},
        KeptOnWorkAreaCase{
            "FullyOffBelowAndRight", {3000, 2000, 3400, 2300}, kPrimary, {880, 460, 1280, 760}},
        KeptOnWorkAreaCase{
            "PartlyOffTheRight", {1100, 80, 1500, 380}, kPrimary, {880, 80, 1280, 380}},
        KeptOnWorkAreaCase{
            "PartlyUnderTheTaskbar", {100, 600, 500, 900}, kPrimary, {100, 460, 500, 760}},
        KeptOnWorkAreaCase{"PartlyAboveTheTop", {100, -50, 500, 250}, kPrimary, {100, 0, 500, 300}},
        KeptOnWorkAreaCase{
            "OnANegativeMonitor", {-1500, 100, -1100, 400}, kLeftMonitor, {-1500, 100, -1100, 400}},
        KeptOnWorkAreaCase{"PartlyOffANegativeMonitor",
                           {-2000, -30, -1600, 270},
                           kLeftMonitor,
                           {-1920, 0, -1520, 300}},
        KeptOnWorkAreaCase{
            "WiderThanTheWorkArea", {-100, 100, 1400, 400}, kPrimary, {0, 100, 1500, 400}},
        KeptOnWorkAreaCase{
            "LargerThanTheWorkArea", {300, 200, 1700, 1000}, kPrimary, {0, 0, 1400, 800}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rect, DistanceIsZeroInsideAndGrowsOutside) {
    const Rect r{0, 0, 10, 10};
    EXPECT_EQ(DistanceSquared(r, {5, 5}), 0);
    EXPECT_EQ(DistanceSquared(r, {12, 5}), 9);  // right edge column is 9
    EXPECT_EQ(DistanceSquared(r, {-3, -4}), 25);
}

TEST(Rect, IntersectionAreaOfOverlappingTouchingAndDistantRects) {
    EXPECT_EQ(IntersectionArea({0, 0, 10, 10}, {5, 5, 20, 20}), 25);
    EXPECT_EQ(IntersectionArea({0, 0, 10, 10}, {10, 0, 20, 10}), 0);  // edges only touch
    EXPECT_EQ(IntersectionArea({0, 0, 10, 10}, {50, 50, 60, 60}), 0);
    // A width beyond 32 bits must not overflow.
    EXPECT_EQ(IntersectionArea({-2000000000, 0, 2000000000, 2}, {-2000000000, 0, 2000000000, 2}),
              std::int64_t{8000000000});
}

struct DpiCase {
    std::int32_t pixels, dpi, expected;
};

class PixelsAtDpiTest : public ::testing::TestWithParam<DpiCase> {};

// The figures of the placement rules at 100, 125, 150 and 200 %: halves round away from zero as
// the system's MulDiv does, so 5 px at 150 % is 8, not 7.
TEST_P(PixelsAtDpiTest, ScalesFromNinetySixAndRoundsHalvesAway) {
    EXPECT_EQ(PixelsAtDpi(GetParam().pixels, GetParam().dpi), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Scales, PixelsAtDpiTest,
                         ::testing::Values(DpiCase{5, 96, 5}, DpiCase{5, 144, 8},
                                           DpiCase{5, 192, 10}, DpiCase{3, 120, 4},
                                           DpiCase{3, 144, 5}, DpiCase{50, 144, 75},
                                           DpiCase{-5, 144, -8}, DpiCase{0, 192, 0},
                                           DpiCase{60, 144, 90}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace quillmere
