#include "platform/waiting.h"

#include <gtest/gtest.h>

#include "fakes/fake_desktop.h"

namespace quillmere {
namespace {

TEST(PumpWhile, PumpsAndSleepsTenMillisecondsPerPassUntilTheConditionFails) {
    fakes::FakeDesktop desktop;
    const std::uint32_t start = desktop.Now();
    bool released = false;
    desktop.ScheduleAfter(35, [&] { released = true; });
    int passes = 0;
    PumpWhile(desktop, [&] {
        ++passes;
        return !released;
    });
    // The condition is tested before each pump: the pump at 40 runs the event due since 35,
    // the sleep after it still happens, and the test at 50 ends the wait.
    EXPECT_EQ(desktop.Now() - start, 50u);
    EXPECT_EQ(passes, 6);
}

TEST(PumpWhile, FalseConditionNeitherPumpsNorSleeps) {
    fakes::FakeDesktop desktop;
    bool ran = false;
    desktop.ScheduleAfter(0, [&] { ran = true; });
    const std::uint32_t start = desktop.Now();
    PumpWhile(desktop, [] { return false; });
    EXPECT_FALSE(ran);
    EXPECT_EQ(desktop.Now(), start);
}

struct ElapsedCase {
    std::uint32_t now;
    std::uint32_t since;
    std::int32_t elapsed;
};

class ElapsedSignedTest : public ::testing::TestWithParam<ElapsedCase> {};

TEST_P(ElapsedSignedTest, CountsAcrossTheWrapOfTheMillisecondClock) {
    EXPECT_EQ(ElapsedSigned(GetParam().now, GetParam().since), GetParam().elapsed);
}

INSTANTIATE_TEST_SUITE_P(Cases, ElapsedSignedTest,
                         ::testing::Values(ElapsedCase{5000, 0, 5000},
                                           ElapsedCase{10, 0xFFFFFFF6u, 20},
                                           ElapsedCase{0, 10, -10}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace quillmere
