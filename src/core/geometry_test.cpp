#include "core/geometry.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quillmere
