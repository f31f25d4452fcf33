#pragma once

#include <cstdint>

#include "platform/desktop_types.h"

namespace quillmere {

// The millisecond clock, sleeping and message pumping. Only the pumped waits of
// platform/waiting.h pump, so a reader can find every place where another handler may run.
class DesktopClock {
  public:
    virtual ~DesktopClock() = default;

    [[nodiscard]] virtual std::uint32_t TickCount() = 0;  // GetTickCount: milliseconds, wrapping
    virtual void Sleep(std::uint32_t milliseconds) = 0;   // pumps no messages
    virtual void PumpMessages() = 0;  // dispatches every pending window message once
};

}  // namespace quillmere
