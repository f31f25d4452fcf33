#pragma once

#include <optional>

#include "core/ini_document.h"
#include "engine/icon_placement.h"
#include "engine/settings_view.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_files.h"
#include "platform/desktop_registry.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_shell.h"
#include "settings/browser_identity.h"
#include "settings/settings_store.h"
#include "settings/slot_model.h"

namespace quillmere {

// Puts what Config.ini holds into the slots and the icon placement at start, with each
// registered slot's icon, and registers the system's default browser when none is registered.
class SettingsLoader {
  public:
    using Roles = DesktopRoles<DesktopShell, DesktopFiles, DesktopDialogs, DesktopRegistry>;
    SettingsLoader(Roles desktop, SettingsView& settingsWindow, SlotModel& slots,
                   BrowserIdentity& identity, SettingsStore& store,
                   IconPlacementSettings& placement);

    // The six slots every start has, F1 to F6, before anything is read.
    void PrepareDefaultSlots();
    void LoadStoredSettings(const IniDocument& ini);
    // A file may hold more slots than the program takes (config::kMaxSlotCount): the slots from
    // here on were never loaded, so they are not the program's to change or remove.
    std::optional<int> FirstUnloadedSlot() const { return firstUnloadedSlot_; }
    // Slot 0 takes the executable associated with ".html"; the Edge launcher stands for the
    // Edge app, and the program itself is no default. Nothing is written to Config.ini.
    void RegisterDefaultBrowser();

  private:
    void LoadSlot(const IniDocument& ini, int slot);
    void MigrateNonConvertHotkey(int slot);
    void LoadSlotPicture(int slot);
    std::u16string DefaultBrowserExecutable();
    bool IsProgramTheChosenHtmlHandler();

    DesktopShell& shell_;
    DesktopFiles& files_;
    DesktopDialogs& dialogs_;
    DesktopRegistry& registry_;
    SettingsView& settingsWindow_;
    SlotModel& slots_;
    BrowserIdentity& identity_;
    SettingsStore& store_;
    IconPlacementSettings& placement_;
    std::optional<int> firstUnloadedSlot_;
};

}  // namespace quillmere
