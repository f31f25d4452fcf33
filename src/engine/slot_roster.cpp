#include "engine/slot_roster.h"

#include <algorithm>

#include "core/texts.h"
#include "engine/fallback_choices.h"
#include "engine/messages.h"
#include "settings/config_schema.h"

namespace quillmere {

namespace {

constexpr int kSlotsAddedAtOnce = 2;

}  // namespace

SlotRoster::SlotRoster(Roles desktop, SettingsView& settingsWindow, SlotModel& slots,
                       const BrowserIdentity& identity, SettingsStore& store,
                       HandOffOptions& options, const SettingsLoader& loader)
    : files_(desktop),
      clock_(desktop),
      dialogs_(desktop),
      settingsWindow_(settingsWindow),
      slots_(slots),
      identity_(identity),
      store_(store),
      options_(options),
      loader_(loader) {}

bool SlotRoster::CanAdd() const {
    return slots_.Count() + kSlotsAddedAtOnce <= config::kMaxSlotCount;
}

void SlotRoster::ShowWhetherAddingIsAllowed() {
    settingsWindow_.AllowAdding(CanAdd());
}

void SlotRoster::Add() {
    if (!CanAdd()) return;
    const int first = slots_.Count();
    slots_.Resize(first + kSlotsAddedAtOnce);
    settingsWindow_.AddSlotPanels(first);
    ShowFallbackChoices(settingsWindow_, slots_, options_);
    ShowWhetherAddingIsAllowed();
    settingsWindow_.ScrollPanelsToEnd();
    StoreCount();
}

void SlotRoster::Delete(int slot) {
    if (!slots_.IsValid(slot)) return;
    const int answer = dialogs_.ShowMessageBox(
        settingsWindow_.Handle(), Text(TextId::DeleteQuestion, slots_.Caption(slot)),
        Text(TextId::ProductName), mb::kIconQuestion | mb::kYesNo);
    if (answer == mb::kIdYes) Clear(slot);
    if (slot < config::kDefaultCount) return;
    RemoveEmptySlotsAtTheEnd();
}

// The hotkey stays: a browser registered here again keeps the key the user gave the slot.
void SlotRoster::Clear(int slot) {
    NameSlot(settingsWindow_, slots_, options_, false, slot, u"");
    slots_.SetExeName(slot, u"");
    slots_.SetOptions(slot, {});  // they were the removed browser's
    // The lists that draw the slot's picture follow the model: they show the application's
    // icon at once, not the removed browser's until the next start.
    slots_.SetIcon(slot, std::nullopt);
    if (files_.FileExists(identity_.SlotIconPath(slot)))
        // Best effort: the picture in memory is gone already, and the slot's next browser
        // writes its own file over one held open elsewhere.
        (void)files_.RemoveFile(identity_.SlotIconPath(slot));
}

void SlotRoster::RemoveEmptySlotsAtTheEnd() {
    int last = config::kDefaultCount - 1;
    for (int slot = slots_.Count() - 1; slot >= config::kDefaultCount; --slot) {
        if (slots_.IsRegistered(slot)) {
            last = slot;
            break;
        }
    }
    // The smallest even count above the last registered slot; a file's odd count never grows
    // here.
    const int count = std::min(last % 2 == 0 ? last + 2 : last + 1, slots_.Count());
    if (count == slots_.Count()) return;
    if (options_.FallbackSlot() >= count) options_.SetFallbackSlot(config::kDefaultNoHotKeyBrowser);
    slots_.Resize(count);
    ShowFallbackChoices(settingsWindow_, slots_, options_);
    ShowWhetherAddingIsAllowed();
    StoreCount();
}

void SlotRoster::StoreCount() {
    // A count the file keeps for itself needs no write at all.
    if (!config::MayStoreCount(loader_.FirstUnloadedSlot())) return;
    UpdateConfig(dialogs_, store_, settingsWindow_.Handle(), [this](IniDocument& ini) {
        config::WriteCount(ini, slots_.Count(), loader_.FirstUnloadedSlot());
    });
}

}  // namespace quillmere
