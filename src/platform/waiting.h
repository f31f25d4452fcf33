#pragma once

#include <cstdint>

#include "platform/desktop.h"

namespace quillmere {

// Every place where the program lets other handlers run in the middle of a step is one of the
// functions below, so a reader can find them all. Timer ticks (outside the icon's steps, see
// Program) and clipboard notifications run nested inside them.

// Answers what is already queued, once, and returns.
inline void DispatchPending(Desktop& desktop) { desktop.PumpMessages(); }

// Every wait in the program: dispatch pending messages, sleep 10 ms, test again.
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

// Waits `milliseconds` while the program goes on answering, or less when `done` turns true
// first. A clock that jumps back counts as time gone by, so the wait always ends.
template <typename Done>
void PumpUntil(Desktop& desktop, std::uint32_t milliseconds, Done done) {
    const std::uint32_t start = desktop.TickCount();
    const auto timeLeft = [&] {
        const std::int64_t elapsed = ElapsedSigned(desktop.TickCount(), start);
        return (elapsed < 0 ? -elapsed : elapsed) < static_cast<std::int64_t>(milliseconds);
    };
    PumpWhile(desktop, [&] { return !done() && timeLeft(); });
}

inline void PumpFor(Desktop& desktop, std::uint32_t milliseconds) {
    PumpUntil(desktop, milliseconds, [] { return false; });
}

}  // namespace quillmere
