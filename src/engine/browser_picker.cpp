#include "engine/browser_picker.h"

#include <algorithm>

#include "core/browser_rules.h"
#include "core/texts.h"
#include "engine/fallback_choices.h"
#include "engine/messages.h"
#include "settings/config_schema.h"
#include "settings/settings_store.h"

namespace quillmere {

namespace {

bool HasPrivateWindow(BrowserFamily family) {
    return family != BrowserFamily::Other;
}

// Chromium starts a profile by its folder, Firefox by its name.
std::u16string ProfileArgument(BrowserFamily family, const BrowserProfile& profile) {
    return family == BrowserFamily::Firefox ? profile.name : profile.directory;
}

std::u16string NameWith(const std::u16string& browser, const std::u16string& detail) {
    return browser + u" (" + detail + u")";
}

}  // namespace

BrowserPicker::BrowserPicker(Roles desktop, SettingsView& settingsWindow, SlotModel& slots,
                             BrowserIdentity& identity, SettingsStore& store,
                             const HandOffOptions& options, SlotRoster& roster)
    : installed_(desktop),
      dialogs_(desktop),
      settingsWindow_(settingsWindow),
      slots_(slots),
      identity_(identity),
      store_(store),
      options_(options),
      roster_(roster) {}

void BrowserPicker::Open() {
    entries_ = EntriesOf(installed_.Read());
    if (entries_.empty()) {
        ShowInformation(dialogs_, settingsWindow_.Handle(), Text(TextId::NoInstalledBrowsers));
        return;
    }
    settingsWindow_.ShowBrowserPicker(entries_);
}

std::vector<PickerEntry> BrowserPicker::EntriesOf(
    const std::vector<InstalledBrowser>& browsers) const {
    std::vector<PickerEntry> entries;
    for (const InstalledBrowser& browser : browsers) {
        PickerEntry plain{browser.name, browser.executable, browser.icon, {}, false};
        entries.push_back(plain);
        for (const BrowserProfile& profile : browser.profiles) {
            PickerEntry entry = plain;
            entry.name = NameWith(browser.name, profile.name);
            entry.options.profile = ProfileArgument(browser.family, profile);
            entries.push_back(std::move(entry));
        }
        if (HasPrivateWindow(browser.family)) {
            PickerEntry entry = plain;
            entry.name = NameWith(browser.name, Text(TextId::PrivateWindow));
            entry.options.privateWindow = true;
            entries.push_back(std::move(entry));
        }
    }
    for (PickerEntry& entry : entries) entry.registered = IsRegistered(entry);
    return entries;
}

// The refusal of a registration: the same executable with the same options is the same target.
bool BrowserPicker::IsRegistered(const PickerEntry& entry) const {
    for (int slot = 0; slot < slots_.Count(); ++slot) {
        const BrowserSlot& s = slots_.At(slot);
        if (SamePathIgnoringCase(s.exeName, entry.executable) && s.options == entry.options)
            return true;
    }
    return false;
}

void BrowserPicker::OnPicked(std::size_t index) {
    if (index >= entries_.size()) return;
    const PickerEntry entry = entries_[index];
    // The slots may have changed since the list was shown.
    if (IsRegistered(entry)) {
        dialogs_.ShowMessageBox(settingsWindow_.Handle(), Text(TextId::BrowserAlreadyRegistered),
                                Text(TextId::ProductName), mb::kTopmost | mb::kIconInformation);
        return;
    }
    const std::optional<int> slot = SlotToFill();
    if (!slot) {
        ShowInformation(dialogs_, settingsWindow_.Handle(), Text(TextId::NoSlotForPickedBrowser));
        return;
    }
    settingsWindow_.CloseBrowserPicker();
    Fill(*slot, entry);
    Store(*slot);
}

// An empty slot is filled rather than a registered one replaced: a pick never takes away a
// browser the user set up, nor its hotkey. Without one, two slots are added as the add button
// adds them.
std::optional<int> BrowserPicker::SlotToFill() {
    const auto firstEmpty = [this]() -> std::optional<int> {
        for (int slot = 0; slot < slots_.Count(); ++slot)
            if (!slots_.IsRegistered(slot)) return slot;
        return std::nullopt;
    };
    if (const std::optional<int> slot = firstEmpty()) return slot;
    if (!roster_.CanAdd()) return std::nullopt;
    roster_.Add();
    return firstEmpty();
}

void BrowserPicker::Fill(int slot, const PickerEntry& entry) {
    slots_.SetExeName(slot, entry.executable);
    slots_.SetOptions(slot, entry.options);
    NameSlot(settingsWindow_, slots_, options_, false, slot, entry.name);
    settingsWindow_.ShowChangesNow();
    // The picture the registry names, else the executable's own; with neither the slot keeps
    // the one it had, as after a registration.
    if (!identity_.SaveIconFromExe(slot, entry.icon.path) &&
        !SamePathIgnoringCase(entry.icon.path, entry.executable))
        (void)identity_.SaveIconFromExe(slot, entry.executable);
}

void BrowserPicker::Store(int slot) {
    UpdateConfig(dialogs_, store_, settingsWindow_.Handle(),
                 [&](IniDocument& ini) { config::WriteSlotBrowser(ini, slot, slots_.At(slot)); });
}

}  // namespace quillmere
