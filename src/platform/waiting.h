#pragma once

#include <cstdint>

#include "platform/desktop_clock.h"

namespace quillmere {

// Every place where the program lets other handlers run in the middle of a step is one of the
// functions below, so a reader can find them all. Timer ticks (outside the icon's steps, see
// Program) and clipboard notifications run nested inside them.

// Answers what is already queued, once, and returns.
inline void DispatchPending(DesktopClock& clock) {
    clock.PumpMessages();
}

// Every wait in the program: dispatch pending messages, sleep 10 ms, test again.
inline constexpr std::uint32_t kWaitPassMs = 10;

template <typename Condition>
void PumpWhile(DesktopClock& clock, Condition keepWaiting) {
    while (keepWaiting()) {
        clock.PumpMessages();
        clock.Sleep(kWaitPassMs);
    }
}

// Milliseconds from `since` to now on the wrapping 32-bit clock, as a signed distance.
inline std::int32_t ElapsedSigned(std::uint32_t now, std::uint32_t since) {
    return static_cast<std::int32_t>(now - since);
}

// Waits `milliseconds` while the program goes on answering, or less when `done` turns true
// first. A clock that jumps back counts as time gone by, so the wait always ends.
template <typename Done>
void PumpUntil(DesktopClock& clock, std::uint32_t milliseconds, Done done) {
    const std::uint32_t start = clock.TickCount();
    const auto timeLeft = [&] {
        const std::int64_t elapsed = ElapsedSigned(clock.TickCount(), start);
        return (elapsed < 0 ? -elapsed : elapsed) < static_cast<std::int64_t>(milliseconds);
    };
    PumpWhile(clock, [&] { return !done() && timeLeft(); });
}

inline void PumpFor(DesktopClock& clock, std::uint32_t milliseconds) {
    PumpUntil(clock, milliseconds, [] { return false; });
}

}  // namespace quillmere
