#pragma once

#include <optional>
#include <string>

#include "core/ini_document.h"
#include "engine/clipboard_viewer.h"
#include "engine/deferred_save_failure.h"
#include "engine/hand_off_options.h"
#include "engine/icon_placement.h"
#include "engine/missing_executable_check.h"
#include "engine/program_phase.h"
#include "engine/program_state.h"
#include "engine/program_views.h"
#include "engine/settings_events.h"
#include "engine/settings_loader.h"
#include "engine/settings_view.h"
#include "engine/slot_roster.h"
#include "engine/tracker.h"
#include "engine/window_views.h"
#include "platform/desktop_clock.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_files.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_screens.h"
#include "platform/desktop_shell.h"
#include "platform/desktop_window_actions.h"
#include "platform/desktop_windows.h"
#include "settings/browser_identity.h"
#include "settings/settings_store.h"
#include "settings/slot_model.h"

namespace quillmere {

// The settings window's behaviour, which is also the program's start and end: the start
// sequence, the first idle moment, what the user does with the window's controls, its close
// button, and the save of every setting when the program or the Windows session ends.
class SettingsController {
  public:
    using Roles = DesktopRoles<DesktopWindows, DesktopWindowActions, DesktopScreens, DesktopShell,
                               DesktopFiles, DesktopClock, DesktopDialogs>;
    SettingsController(Roles desktop, const ProgramState& state, const ProgramViews& views,
                       ClipboardViewer& clipboardViewer, MissingExecutableCheck& executableCheck,
                       const Tracker& tracker);

    // --- The start -----------------------------------------------------------------------
    // The settings window's part: slots, settings file, clipboard chain, default browser.
    void Start();
    // The icon window's part, once the settings are loaded: the hand-off options.
    void TakeHandOffOptions();
    void OnShow();
    // The first idle moment of the message loop ends the start: the window asks for browsers
    // or checks their executables, and the tracker starts.
    void OnIdle();

    // --- The end -------------------------------------------------------------------------
    // Every setting is written and the entries of slots that no longer exist are removed.
    // Nothing is written before everything was loaded: there is nothing new to save, and half
    // the settings would overwrite the rest. While Windows ends nothing modal is shown: a refused
    // write is told when the session goes on after all, or at the next start. `sessionWindow`
    // is the window the system asks about the end of the session.
    void SaveAllOnExit(ExitCause cause, WindowHandle sessionWindow);
    void OnSessionEnded();
    void OnSessionEndCancelled();

    // --- The user ------------------------------------------------------------------------
    // Validates, puts the window away and saves the slots; it never ends the program.
    void OnCloseButton();
    // The settings window comes up over the browser in front, which is minimised until the
    // window is put away again.
    void ShowOverBrowser();
    void OnRestored();
    void OnBrowserNameChanged(int slot, std::u16string name);
    // Kept in the slot model at once (the caption follows) and written with the other slot
    // fields when the window is put away or the program ends.
    void OnLaunchOptionsTyped(int slot, std::u16string text);
    void OnPrivateWindowChosen(int slot, bool privateWindow);
    void OnFallbackChosen(int slot);
    void OnPlacementChosen(std::optional<IconPlacement> choice);
    void OnMarginSliderMoved(int position);
    void OnAddButton() { roster_.Add(); }
    void OnDeleteButton(int slot) { roster_.Delete(slot); }
    // The roster the installed-browser picker adds slots through when none is empty.
    SlotRoster& Roster() { return roster_; }

    // Fewer than two registered browsers at start: the window opens to ask for more.
    bool OpensAtStart() const { return opensAtStart_; }

  private:
    void LoadStoredSettings();
    void LeaveConfigUntouched(const std::u16string& why);
    void ShowFallbackChoices();
    void KeepOnScreen();
    void WriteSlots(IniDocument& ini) const;
    void WriteEverySetting(IniDocument& ini) const;
    bool SaveWhileSessionEnds(WindowHandle sessionWindow);
    void ReportSaveFailedAtSessionEnd();
    void RemoveStaleIcons();
    void SetLaunchOptions(int slot, LaunchOptions options);

    DesktopWindows& windows_;
    DesktopWindowActions& windowActions_;
    DesktopScreens& screens_;
    DesktopShell& shell_;
    DesktopFiles& files_;
    DesktopClock& clock_;
    DesktopDialogs& dialogs_;
    SettingsView& settingsWindow_;
    SlotModel& slots_;
    BrowserIdentity& identity_;
    SettingsStore& store_;
    ProgramPhase& phase_;
    IconPlacementSettings& placement_;
    HandOffOptions& options_;
    ClipboardViewer& clipboardViewer_;
    MissingExecutableCheck& executableCheck_;
    const Tracker& tracker_;
    IconWindowView& iconWindow_;
    SettingsLoader loader_;
    SlotRoster roster_;
    DeferredSaveFailure deferredFailure_;
    bool saveFailedAtSessionEnd_ = false;
    bool opensAtStart_ = false;
    std::optional<WindowHandle> browserToRestore_;
    // Config.ini as the start read it, until the hand-off options are taken from it too: the
    // start reads the file once.
    std::optional<IniDocument> startRead_;
};

}  // namespace quillmere
