#pragma once

#include <string>

#include "engine/hand_off_options.h"
#include "engine/settings_view.h"
#include "settings/slot_model.h"

namespace quillmere {

// The choice of the browser that opens when no hotkey is held lists every slot by its panel's
// caption (item = slot) and shows the current fallback browser.
void ShowFallbackChoices(SettingsView& settingsWindow, const SlotModel& slots,
                         const HandOffOptions& options);

// A slot's name, typed by the user or given by a registration or a delete: the panel's caption
// follows it, and so does the slot's item in the fallback choice once the start is over (the
// start fills that list itself).
void NameSlot(SettingsView& settingsWindow, SlotModel& slots, const HandOffOptions& options,
              bool starting, int slot, std::u16string name);

}  // namespace quillmere
