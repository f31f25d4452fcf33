/*
 * Finds the slot whose hotkey is down by asking about each slot's key in index order.
 */
#include "engine/held_hotkey.h"

namespace quillmere {

namespace {

bool IsDown(DesktopInput& input, std::int32_t key, KeyStateRead read) {
    return read == KeyStateRead::Physical ? input.GetAsyncKeyState(key).IsDown()
                                          : input.GetKeyState(key).IsDown();
}

}  // namespace

std::optional<int> HeldHotkeySlot(DesktopInput& input, const SlotModel& slots, KeyStateRead read) {
    for (int slot = 0; slot < slots.Count(); ++slot) {
        const std::int32_t hotkey = slots.At(slot).hotkey;
        if (hotkey <= 0 || !IsDown(input, hotkey, read)) continue;
        // Ends the search instead of passing on: with the keys of slots 0 and 2 held and slot 0
        // unregistered, the answer is none, not 2.
        if (!slots.IsRegistered(slot)) return std::nullopt;
        return slot;
    }
    return std::nullopt;
}

}  // namespace quillmere
