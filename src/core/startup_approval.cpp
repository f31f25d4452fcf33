/*
 * Judges and builds the twelve-byte record purely in memory; the length is tested first, so the
 * state can be read from the first four bytes without a bounds check.
 */
#include "core/startup_approval.h"

#include <cstddef>
#include <cstdint>

namespace quillmere {

namespace {

constexpr std::size_t kRecordBytes = 12;

std::uint32_t StateOf(std::string_view record) {
    std::uint32_t state = 0;
    for (std::size_t i = 0; i < 4; ++i)
        state |= static_cast<std::uint32_t>(static_cast<unsigned char>(record[i])) << (8 * i);
    return state;
}

}  // namespace

bool StartupApprovalSaysOff(std::string_view record) {
    if (record.size() != kRecordBytes) return false;
    const std::uint32_t state = StateOf(record);
    // The whole state must match: bytes 03 00 01 00 give 0x00010003, which is not off.
    return state == 3 || state == 7;
}

std::string StartupApprovalOn() {
    std::string record(kRecordBytes, '\0');
    record[0] = '\x02';
    return record;
}

}  // namespace quillmere
