#include "engine/held_hotkey.h"

namespace quillmere {

std::optional<int> HeldHotkeySlot(DesktopInput& input, const SlotModel& slots) {
    for (int slot = 0; slot < slots.Count(); ++slot) {
        const std::int32_t hotkey = slots.At(slot).hotkey;
        if (hotkey <= 0 || !input.GetKeyState(hotkey).IsDown()) continue;
        if (!slots.IsRegistered(slot)) return std::nullopt;
        return slot;
    }
    return std::nullopt;
}

}  // namespace quillmere
