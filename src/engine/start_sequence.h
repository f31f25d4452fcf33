#pragma once

#include <optional>
#include <string>

#include "core/ini_document.h"
#include "engine/clipboard_watcher.h"
#include "engine/exit_save.h"
#include "engine/hand_off_options.h"
#include "engine/icon_placement.h"
#include "engine/link_rules.h"
#include "engine/missing_executable_check.h"
#include "engine/program_phase.h"
#include "engine/settings_loader.h"
#include "engine/settings_view.h"
#include "engine/slot_roster.h"
#include "platform/desktop_clock.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_files.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_screens.h"
#include "settings/browser_identity.h"
#include "settings/settings_store.h"
#include "settings/slot_model.h"

namespace quillmere {

// The program's start, one part per window in the order the windows are created, up to the
// first idle moment of the message loop: the slots, the settings file, the clipboard, the
// default browser, the hand-off options, and the settings window's first show.
class StartSequence {
  public:
    using Roles = DesktopRoles<DesktopScreens, DesktopFiles, DesktopClock, DesktopDialogs>;
    StartSequence(Roles desktop, SettingsView& settingsWindow, const SlotModel& slots,
                  const BrowserIdentity& identity, SettingsStore& store, ProgramPhase& phase,
                  const IconPlacementSettings& placement, HandOffOptions& options,
                  LinkRules& linkRules, ClipboardWatcher& clipboardWatcher,
                  MissingExecutableCheck& executableCheck, SettingsLoader& loader,
                  SlotRoster& roster, ExitSave& exitSave);

    // The settings window's part: slots, settings file, clipboard chain, default browser.
    void StartSettingsWindow();
    // The icon window's part, once the settings are loaded: the hand-off options and the rules.
    void TakeHandOffOptions();
    void OnShow();
    // The first idle moment of the message loop ends the start: the window asks for browsers
    // or checks their executables, and the tracker starts.
    void OnIdle();

    // Fewer than two registered browsers at start: the window opens to ask for more.
    bool OpensAtStart() const { return opensAtStart_; }

  private:
    void LoadStoredSettings();
    void LeaveConfigUntouched(const std::u16string& why);

    DesktopScreens& screens_;
    DesktopFiles& files_;
    DesktopClock& clock_;
    DesktopDialogs& dialogs_;
    SettingsView& settingsWindow_;
    const SlotModel& slots_;
    const BrowserIdentity& identity_;
    SettingsStore& store_;
    ProgramPhase& phase_;
    const IconPlacementSettings& placement_;
    HandOffOptions& options_;
    LinkRules& linkRules_;
    ClipboardWatcher& clipboardWatcher_;
    MissingExecutableCheck& executableCheck_;
    SettingsLoader& loader_;
    SlotRoster& roster_;
    ExitSave& exitSave_;
    bool opensAtStart_ = false;
    // Config.ini as the start read it, until the hand-off options and the rules are taken from
    // it too: the start reads the file once.
    std::optional<IniDocument> startRead_;
};

}  // namespace quillmere
