#pragma once

#include "engine/hand_off_options.h"
#include "engine/settings_loader.h"
#include "engine/settings_view.h"
#include "platform/desktop_clock.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_files.h"
#include "platform/desktop_roles.h"
#include "settings/browser_identity.h"
#include "settings/settings_store.h"
#include "settings/slot_model.h"

namespace quillmere {

// Which slots exist: the settings window's add button makes two more, a panel's delete button
// clears its slot and lets the empty slots at the end go, two at a time. Every list indexed by
// slot (panels, fallback choice, image list) follows, and the new count is stored at once.
class SlotRoster {
  public:
    using Roles = DesktopRoles<DesktopFiles, DesktopClock, DesktopDialogs>;
    SlotRoster(Roles desktop, SettingsView& settingsWindow, SlotModel& slots,
               const BrowserIdentity& identity, SettingsStore& store, HandOffOptions& options,
               const SettingsLoader& loader);

    // Two more slots, as long as the program's bound leaves room for them.
    bool CanAdd() const;
    void Add();
    // Asks first. The first six slots always stay; from the seventh on the empty ones at the
    // end are removed whatever the answer.
    void Delete(int slot);
    // The add button is greyed out, and says why, once the bound is reached.
    void ShowWhetherAddingIsAllowed();

  private:
    void Clear(int slot);
    void RemoveEmptySlotsAtTheEnd();
    void StoreCount();

    DesktopFiles& files_;
    DesktopClock& clock_;
    DesktopDialogs& dialogs_;
    SettingsView& settingsWindow_;
    SlotModel& slots_;
    const BrowserIdentity& identity_;
    SettingsStore& store_;
    HandOffOptions& options_;
    const SettingsLoader& loader_;
};

}  // namespace quillmere
