#pragma once

#include <cstdint>
#include <optional>

#include "platform/desktop.h"

namespace quillmere {

// The ten seconds in which a key pressed in a slot's hotkey edit becomes that slot's hotkey.
// One capture serves every slot.
class HotkeyCapture {
public:
    explicit HotkeyCapture(Desktop& desktop) : desktop_(desktop) {}

    void Open() { openedAt_ = desktop_.TickCount(); }
    void Close() { openedAt_.reset(); }
    bool IsOpen() const { return openedAt_.has_value(); }
    // A tick's turn: the capture closes once its ten seconds are over.
    void CloseIfExpired();

private:
    Desktop& desktop_;
    std::optional<std::uint32_t> openedAt_;
};

}  // namespace quillmere
