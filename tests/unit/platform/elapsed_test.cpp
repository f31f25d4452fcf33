/*
 * Checks that the signed difference of two 32-bit millisecond readings stays right when the clock
 * wraps between them, and is negative when the first reading is the earlier one.
 */
#include <gtest/gtest.h>

#include "platform/desktop_clock.h"

namespace quillmere {
namespace {

struct ElapsedCase {
    std::uint32_t now;
    std::uint32_t since;
    std::int32_t elapsed;
};

class ElapsedSignedTest : public ::testing::TestWithParam<ElapsedCase> {};

TEST_P(ElapsedSignedTest, CountsAcrossTheWrapOfTheMillisecondClock) {
    EXPECT_EQ(ElapsedSigned(GetParam().now, GetParam().since), GetParam().elapsed);
}

// 0xFFFFFFF6 lies 10 ms before the wrap, so a reading of 10 comes 20 ms later.
INSTANTIATE_TEST_SUITE_P(Cases, ElapsedSignedTest,
                         ::testing::Values(ElapsedCase{5000, 0, 5000},
                                           ElapsedCase{10, 0xFFFFFFF6u, 20},
                                           ElapsedCase{0, 10, -10}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace quillmere
