#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop_types.h"

namespace quillmere {

// The keyboard and the mouse: key states, the pointer, key names and synthetic input.
class DesktopInput {
  public:
    virtual ~DesktopInput() = default;

    [[nodiscard]] virtual KeyState GetKeyState(std::int32_t virtualKey) = 0;  // queued input state
    [[nodiscard]] virtual KeyState GetAsyncKeyState(
        std::int32_t virtualKey) = 0;  // state right now
    [[nodiscard]] virtual Point GetCursorPos() = 0;
    [[nodiscard]] virtual bool SetCursorPos(Point point) = 0;
    [[nodiscard]] virtual std::uint32_t MapVirtualKeyToScanCode(std::uint32_t virtualKey) = 0;
    // Name of a key given as GetKeyNameTextW's lParam; empty on failure.
    [[nodiscard]] virtual std::u16string KeyNameText(std::int32_t keyLParam) = 0;
    // The number of records the system took. Input refused by UIPI (toward a window of a higher
    // integrity level) counts as taken: the system drops it without a word.
    [[nodiscard]] virtual std::uint32_t SendInput(const std::vector<InputRecord>& records) = 0;
};

}  // namespace quillmere
