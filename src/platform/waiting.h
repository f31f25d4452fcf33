#pragma once

#include <cstdint>

#include "platform/desktop.h"

namespace quillmere {

// Every wait in the program: dispatch pending messages, sleep 10 ms, test again. Timer ticks
// and clipboard notifications therefore run nested inside the wait.
inline constexpr std::uint32_t kWaitPassMs = 10;

template <typename Condition>
void PumpWhile(Desktop& desktop, Condition keepWaiting) {
    while (keepWaiting()) {
        desktop.PumpMessages();
        desktop.Sleep(kWaitPassMs);
    }
}

// Milliseconds from `since` to now on the wrapping 32-bit clock, as a signed distance.
inline std::int32_t ElapsedSigned(std::uint32_t now, std::uint32_t since) {
    return static_cast<std::int32_t>(now - since);
}

}  // namespace quillmere
