/*
 * Fills the fallback choice from the slots' captions, rewrites one item when a slot is renamed,
 * and each time selects the current fallback slot again.
 */
#include "engine/fallback_choices.h"

#include <utility>
#include <vector>

namespace quillmere {

void ShowFallbackChoices(SettingsView& settingsWindow, const SlotModel& slots,
                         const HandOffOptions& options) {
    std::vector<std::u16string> captions;
    for (int slot = 0; slot < slots.Count(); ++slot) captions.push_back(slots.Caption(slot));
    settingsWindow.SetFallbackChoices(captions);
    settingsWindow.SelectFallbackChoice(options.FallbackSlot());
}

void NameSlot(SettingsView& settingsWindow, SlotModel& slots, const HandOffOptions& options,
              bool starting, int slot, std::u16string name) {
    if (!slots.IsValid(slot)) return;
    slots.SetName(slot, std::move(name));
    if (starting) return;
    // Read after SetName, so the item gets the caption that goes with the new name.
    settingsWindow.SetFallbackChoice(slot, slots.Caption(slot));
    settingsWindow.SelectFallbackChoice(options.FallbackSlot());
}

}  // namespace quillmere
