#pragma once

#include <optional>

#include "platform/desktop_input.h"
#include "settings/slot_model.h"

namespace quillmere {

// Which of the keyboard's states a key is read from. The queued state follows the input
// messages this thread has taken, which is right while the program has the keyboard; a key
// pressed while another program had it reaches only the physical state.
enum class KeyStateRead { Queued, Physical };

// The slot whose hotkey is held now. The lowest slot with a held key decides: when that slot
// has no browser, no slot is held at all. Only codes above 0 count as keys.
std::optional<int> HeldHotkeySlot(DesktopInput& input, const SlotModel& slots,
                                  KeyStateRead read = KeyStateRead::Queued);

}  // namespace quillmere
