/*
 * Runs the record check over a table of shapes and states, then feeds it the record that
 * StartupApprovalOn builds, so the two functions are held to agree.
 */
#include "core/startup_approval.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

// The size tests keep both writes inside short records: Record(3, 4) sets only the state byte.
std::string Record(unsigned char state, std::size_t size = 12) {
    std::string record(size, '\0');
    if (size > 0) record[0] = static_cast<char>(state);
    if (size > 4) record[4] = '\x5a';  // the time it was switched off, which does not matter
    return record;
}

struct ApprovalCase {
    const char* name;
    std::string record;
    bool off;
};

class StartupApproval : public ::testing::TestWithParam<ApprovalCase> {};

TEST_P(StartupApproval, OnlyAKnownOffRecordSwitchesTheShortcutOff) {
    EXPECT_EQ(StartupApprovalSaysOff(GetParam().record), GetParam().off);
}

// StateInAHigherByte passes a count of 4 because the literal holds zero bytes; without it the
// string would end after \x03, and nine bytes in all would fail on length instead of state.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupApproval,
    ::testing::Values(
        ApprovalCase{"On", Record(2), false}, ApprovalCase{"Off", Record(3), true},
        ApprovalCase{"RunEntryOn", Record(6), false}, ApprovalCase{"RunEntryOff", Record(7), true},
        ApprovalCase{"UnknownState", Record(1), false},
        ApprovalCase{"StateInAHigherByte",
                     std::string("\x03\x00\x01\x00", 4) + std::string(8, '\0'), false},
        ApprovalCase{"TooShort", Record(3, 4), false},
        ApprovalCase{"TooLong", Record(3, 16), false}, ApprovalCase{"Empty", std::string(), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartupApproval, TheOnRecordReadsAsOn) {
    const std::string on = StartupApprovalOn();
    EXPECT_EQ(on.size(), 12u);
    EXPECT_EQ(on[0], '\x02');
    EXPECT_FALSE(StartupApprovalSaysOff(on));
}

}  // namespace
}  // namespace quillmere
