#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/browser_picker.h"
#include "engine/browser_registration.h"
#include "engine/hand_off_options.h"
#include "engine/hotkey_capture.h"
#include "engine/icon_placement.h"
#include "engine/program_phase.h"
#include "engine/registration_capture.h"
#include "engine/rules_window_handlers.h"
#include "engine/settings_events.h"
#include "engine/settings_view.h"
#include "engine/slot_roster.h"
#include "engine/tracker.h"
#include "engine/window_views.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_screens.h"
#include "platform/desktop_shell.h"
#include "platform/desktop_window_actions.h"
#include "platform/desktop_windows.h"
#include "settings/settings_store.h"
#include "settings/slot_model.h"

namespace quillmere {

// What the user does with the settings window: its controls (ignored while the program is
// starting, when the window sets them itself), its close button, and its coming back over the
// browser in front.
class SettingsHandlers final : public SettingsEvents {
  public:
    using Roles = DesktopRoles<DesktopWindows, DesktopWindowActions, DesktopScreens, DesktopShell,
                               DesktopDialogs>;
    SettingsHandlers(Roles desktop, SettingsView& settingsWindow, IconWindowView& iconWindow,
                     ListWindowView& listWindow, SlotModel& slots, SettingsStore& store,
                     const ProgramPhase& phase, IconPlacementSettings& placement,
                     HandOffOptions& options, const Tracker& tracker, SlotRoster& roster,
                     RegistrationCapture& registrationCapture, BrowserPicker& picker,
                     HotkeyCapture& hotkeyCapture, BrowserRegistration& browserRegistration,
                     RulesWindowHandlers& rulesWindow);

    // The settings window comes up over the browser in front, which is minimised until the
    // window is put away again.
    void ShowOverBrowser();

    // Validates, puts the window away and saves the slots; it never ends the program.
    void OnCloseButton() override;
    void OnRestored() override;
    void OnHelpButton() override;
    void OnBrowserNameChanged(int slot, std::u16string name) override;
    // Kept in the slot model at once (the caption follows) and written with the other slot
    // fields when the window is put away or the program ends.
    void OnLaunchOptionsTyped(int slot, std::u16string text) override;
    void OnPrivateWindowChosen(int slot, bool privateWindow) override;
    void OnFallbackChosen(int slot) override;
    void OnPlacementChosen(std::optional<IconPlacement> choice) override;
    void OnMarginSliderMoved(int position) override;
    void OnAddButton() override { roster_.Add(); }
    void OnDeleteButton(int slot) override { roster_.Delete(slot); }
    void OnRegisterButton(int slot) override { registrationCapture_.OnRegisterButton(slot); }
    void OnFindBrowsersButton() override { picker_.Open(); }
    void OnBrowserForLinksButton() override {
        browserRegistration_.Toggle(settingsWindow_.Handle());
    }
    void OnLinkRulesButton() override { rulesWindow_.Open(); }
    void OnBrowserPicked(std::size_t entry) override { picker_.OnPicked(entry); }
    void OnChangeHotkeyButton(int slot) override { hotkeyCapture_.OnChangeButton(slot); }
    void OnHotkeyKeyDown(int slot, std::int32_t virtualKey) override {
        hotkeyCapture_.OnKey(slot, virtualKey);
    }
    void OnApplicationDeactivated() override { listWindow_.Hide(); }

  private:
    // A browser the user registered must have a key before the window is put away.
    std::optional<int> RegisteredSlotWithoutHotkey() const;
    void KeepOnScreen();
    void SetLaunchOptions(int slot, LaunchOptions options);

    Roles desktop_;
    DesktopWindows& windows_;
    DesktopWindowActions& windowActions_;
    DesktopDialogs& dialogs_;
    SettingsView& settingsWindow_;
    IconWindowView& iconWindow_;
    ListWindowView& listWindow_;
    SlotModel& slots_;
    SettingsStore& store_;
    const ProgramPhase& phase_;
    IconPlacementSettings& placement_;
    HandOffOptions& options_;
    const Tracker& tracker_;
    SlotRoster& roster_;
    RegistrationCapture& registrationCapture_;
    BrowserPicker& picker_;
    HotkeyCapture& hotkeyCapture_;
    BrowserRegistration& browserRegistration_;
    RulesWindowHandlers& rulesWindow_;
    std::optional<WindowHandle> browserToRestore_;
};

}  // namespace quillmere
