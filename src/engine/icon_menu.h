#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/about_window_view.h"
#include "engine/browser_list.h"
#include "engine/browser_registration.h"
#include "engine/hand_off_options.h"
#include "engine/icon_hint.h"
#include "engine/menu_view.h"
#include "engine/program_end.h"
#include "engine/program_phase.h"
#include "engine/rules_window_handlers.h"
#include "engine/settings_handlers.h"
#include "engine/settings_view.h"
#include "engine/startup_shortcut.h"
#include "engine/tracker.h"
#include "engine/window_views.h"
#include "platform/desktop_clipboard.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_files.h"
#include "platform/desktop_registry.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_shell.h"
#include "platform/desktop_window_actions.h"
#include "platform/desktop_windows.h"
#include "settings/settings_store.h"

namespace quillmere {

// The lines in the order the menu shows them.
const std::vector<MenuItem>& IconMenuItems();

// The icon's menu, reached from the icon and from the tray icon: the Startup shortcut, the
// registration as a browser for links, the browser list, the cleaning of addresses, the clipboard
// commands, the settings and rules windows, help, version and the program's end.
class IconMenu {
  public:
    using Roles = DesktopRoles<DesktopWindows, DesktopWindowActions, DesktopClipboard, DesktopShell,
                               DesktopFiles, DesktopDialogs, DesktopRegistry>;
    IconMenu(Roles desktop, MenuView& view, SettingsStore& store, const ProgramPhase& phase,
             HandOffOptions& options, const SettingsView& settingsWindow,
             IconWindowView& iconWindow, AboutWindowView& aboutWindow,
             SettingsHandlers& settingsHandlers, ProgramEnd& end, BrowserList& browserList,
             IconHint& hint, Tracker& tracker, BrowserRegistration& registration,
             RulesWindowHandlers& rulesWindow);

    // At the icon window's creation: whether a shortcut to the program is in the Startup folder,
    // and switched on.
    void LookForStartupShortcut();
    // The right press on the icon or on the tray icon: the menu at that screen point, and once it
    // has closed the command chosen, carried out; true when one was. The icon stays on the
    // browser while the menu is open; afterwards the browser it sits on gets the activation back
    // (the program is in front now, so it may give it), unless the command opened a window that
    // the user wants in front.
    bool PopUp(Point at);
    void Choose(MenuCommand command);
    // A click on the tray icon brings the settings window back when it is put away.
    void OnTrayClick();

    bool IsStartupRegistered() const { return startupRegistered_; }

  private:
    std::vector<MenuLine> LinesToShow();
    void Opening();
    void Closed(std::optional<MenuCommand> chosen);
    void ToggleStartup();
    void ToggleClearOnSwitch();
    // The two ways of cleaning addresses, each a check item of its own.
    void ToggleCleaning(bool CleaningChoices::*choice);
    void ClearClipboard();
    void ShowSettings();

    DesktopWindows& windows_;
    DesktopWindowActions& windowActions_;
    DesktopClipboard& clipboard_;
    DesktopShell& shell_;
    DesktopFiles& files_;
    DesktopDialogs& dialogs_;
    MenuView& view_;
    SettingsStore& store_;
    const ProgramPhase& phase_;
    HandOffOptions& options_;
    const SettingsView& settingsWindow_;
    IconWindowView& iconWindow_;
    AboutWindowView& aboutWindow_;
    SettingsHandlers& settingsHandlers_;
    ProgramEnd& end_;
    BrowserList& browserList_;
    IconHint& hint_;
    Tracker& tracker_;
    BrowserRegistration& registration_;
    RulesWindowHandlers& rulesWindow_;
    StartupShortcut shortcut_;
    // The file follows only what this program did: a shortcut removed by hand shows until the
    // next start.
    std::optional<std::u16string> startupShortcut_;
    bool startupRegistered_ = false;  // the shortcut is there and switched on: the menu's tick
    // The browser in front when the menu opened from the icon on it; none from the tray.
    std::optional<WindowHandle> browserToReturnTo_;
};

}  // namespace quillmere
