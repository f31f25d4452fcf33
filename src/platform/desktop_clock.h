#pragma once

#include <cstdint>

#include "platform/desktop_types.h"

namespace quillmere {

// The millisecond clock and sleeping. Nothing here answers messages: a step that waits is moved
// on by the program's own messages, never by a loop of its own.
class DesktopClock {
  public:
    virtual ~DesktopClock() = default;

    [[nodiscard]] virtual std::uint32_t TickCount() = 0;  // GetTickCount: milliseconds, wrapping
    virtual void Sleep(std::uint32_t milliseconds) = 0;   // pumps no messages
};

// Milliseconds from `since` to now on the wrapping 32-bit clock, as a signed distance.
inline std::int32_t ElapsedSigned(std::uint32_t now, std::uint32_t since) {
    return static_cast<std::int32_t>(now - since);
}

}  // namespace quillmere
