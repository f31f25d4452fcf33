#pragma once

#include "core/ini_document.h"
#include "engine/deferred_save_failure.h"
#include "engine/hand_off_options.h"
#include "engine/icon_placement.h"
#include "engine/program_phase.h"
#include "engine/settings_events.h"
#include "engine/settings_loader.h"
#include "engine/settings_view.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_files.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_shell.h"
#include "platform/desktop_window_actions.h"
#include "settings/browser_identity.h"
#include "settings/settings_store.h"
#include "settings/slot_model.h"

namespace quillmere {

// The save of every setting when the program or the Windows session ends, and what becomes of
// a save the end of a session refused: told when the session goes on after all, or kept for the
// next start.
class ExitSave {
  public:
    using Roles = DesktopRoles<DesktopWindowActions, DesktopShell, DesktopFiles, DesktopDialogs>;
    ExitSave(Roles desktop, SettingsStore& store, const SlotModel& slots,
             const BrowserIdentity& identity, const IconPlacementSettings& placement,
             const HandOffOptions& options, const ProgramPhase& phase, const SettingsLoader& loader,
             const SettingsView& settingsWindow);

    // Every setting is written and the entries of slots that no longer exist are removed.
    // Nothing is written before everything was loaded: there is nothing new to save, and half
    // the settings would overwrite the rest. While Windows ends nothing modal is shown.
    // `sessionWindow` is the window the system asks about the end of the session.
    void SaveAllOnExit(ExitCause cause, WindowHandle sessionWindow);
    void OnSessionEnded();
    void OnSessionEndCancelled();
    // At the start: a save the end of the last session refused is told now.
    void TellFailureLeftByLastSession();

  private:
    void WriteEverySetting(IniDocument& ini) const;
    bool SaveWhileSessionEnds(WindowHandle sessionWindow);
    void ReportSaveFailedAtSessionEnd();
    void RemoveStaleIcons();

    DesktopWindowActions& windowActions_;
    DesktopFiles& files_;
    DesktopDialogs& dialogs_;
    SettingsStore& store_;
    const SlotModel& slots_;
    const BrowserIdentity& identity_;
    const IconPlacementSettings& placement_;
    const HandOffOptions& options_;
    const ProgramPhase& phase_;
    const SettingsLoader& loader_;
    const SettingsView& settingsWindow_;
    DeferredSaveFailure deferredFailure_;
    bool saveFailedAtSessionEnd_ = false;
};

}  // namespace quillmere
