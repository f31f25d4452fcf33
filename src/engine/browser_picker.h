#pragma once

#include <cstddef>
#include <vector>

#include "engine/hand_off_options.h"
#include "engine/picker_entry.h"
#include "engine/settings_view.h"
#include "engine/slot_roster.h"
#include "platform/desktop_clock.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_files.h"
#include "platform/desktop_registry.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_shell.h"
#include "settings/browser_identity.h"
#include "settings/installed_browsers.h"
#include "settings/settings_store.h"
#include "settings/slot_model.h"

namespace quillmere {

// The installed browsers, found: the settings window's button lists each browser Windows knows,
// each of its profiles and its private window; picking one fills a slot in one step, as a
// registration does, and stores it in Config.ini at once.
class BrowserPicker {
  public:
    using Roles = DesktopRoles<DesktopRegistry, DesktopFiles, DesktopShell, DesktopDialogs>;
    BrowserPicker(Roles desktop, SettingsView& settingsWindow, SlotModel& slots,
                  BrowserIdentity& identity, SettingsStore& store, const HandOffOptions& options,
                  SlotRoster& roster);

    // Reads the lists afresh and shows them; with nothing found, says so.
    void Open();
    // An entry of the list last shown. The first empty slot takes it, else a new one.
    void OnPicked(std::size_t entry);

    const std::vector<PickerEntry>& Entries() const { return entries_; }

  private:
    std::vector<PickerEntry> EntriesOf(const std::vector<InstalledBrowser>& browsers) const;
    bool IsRegistered(const PickerEntry& entry) const;
    std::optional<int> SlotToFill();
    void Fill(int slot, const PickerEntry& entry);
    void Store(int slot);

    InstalledBrowsers installed_;
    DesktopDialogs& dialogs_;
    SettingsView& settingsWindow_;
    SlotModel& slots_;
    BrowserIdentity& identity_;
    SettingsStore& store_;
    const HandOffOptions& options_;
    SlotRoster& roster_;
    std::vector<PickerEntry> entries_;
};

}  // namespace quillmere
