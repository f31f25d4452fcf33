#pragma once

#include <optional>

#include "platform/desktop_input.h"
#include "settings/slot_model.h"

namespace quillmere {

// The slot whose hotkey is held now. The lowest slot with a held key decides: when that slot
// has no browser, no slot is held at all. Only codes above 0 count as keys.
std::optional<int> HeldHotkeySlot(DesktopInput& input, const SlotModel& slots);

}  // namespace quillmere
