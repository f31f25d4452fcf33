#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/about_window_view.h"
#include "engine/browser_list.h"
#include "engine/hand_off_options.h"
#include "engine/icon_hint.h"
#include "engine/program_end.h"
#include "engine/program_phase.h"
#include "engine/program_state.h"
#include "engine/program_views.h"
#include "engine/settings_controller.h"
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
#include "platform/desktop_windows.h"
#include "settings/settings_store.h"

namespace quillmere {

enum class MenuCommand {
    Startup = 1,
    ShowBrowsers,
    ClearOnSwitch,
    ClearClipboard,
    Settings,
    CloseMenu,
    Help,
    About,
    Exit,
};

// One line of the menu. A blank line is a disabled item of one space; it and the separators
// carry no command.
struct MenuItem {
    enum class Kind { Command, Separator, Blank };
    Kind kind;
    std::optional<MenuCommand> command;
    std::u16string caption;
};

// The seventeen lines in the order the menu shows them.
const std::vector<MenuItem>& IconMenuItems();

// What the menu shows each time it opens.
struct MenuState {
    bool startupRegistered = false;
    bool clearsOnSwitch = false;
    bool canClearClipboard = false;  // the clipboard holds an address the hand-off would take
};

// The icon's menu, reached from the icon and from the tray icon: the Startup shortcut, the
// browser list, the clipboard commands, the settings window, help, version and the program's
// end.
class IconMenu {
  public:
    using Roles = DesktopRoles<DesktopWindows, DesktopClipboard, DesktopShell, DesktopFiles,
                               DesktopDialogs, DesktopRegistry>;
    IconMenu(Roles desktop, const ProgramState& state, const ProgramViews& views,
             SettingsController& controller, ProgramEnd& end, BrowserList& browserList,
             IconHint& hint, Tracker& tracker);

    // At the icon window's creation: whether a shortcut to the program is in the Startup folder,
    // and switched on.
    void LookForStartupShortcut();
    // Reads again whether the shortcut is switched on: Task Manager may have changed it since.
    MenuState StateBeforeOpening();
    // The menu is about to open: its owner, a window of this program, is then brought to the
    // front, so that a click anywhere else closes the menu. The icon stays on the browser
    // meanwhile.
    void Opening();
    // The menu closed, with a command chosen or none. The browser the icon sits on gets the
    // activation back (the program is in front now, so it may give it), unless the command
    // opened a window that the user wants in front.
    void Closed(std::optional<MenuCommand> chosen);
    void Choose(MenuCommand command);
    // A click on the tray icon brings the settings window back when it is put away.
    void OnTrayClick();

    bool IsStartupRegistered() const { return startupRegistered_; }

  private:
    void ToggleStartup();
    void ToggleClearOnSwitch();
    void ClearClipboard();
    void ShowSettings();

    DesktopWindows& windows_;
    DesktopClipboard& clipboard_;
    DesktopShell& shell_;
    DesktopFiles& files_;
    DesktopDialogs& dialogs_;
    const SettingsStore& store_;
    const ProgramPhase& phase_;
    ProgramEnd& end_;
    HandOffOptions& options_;
    SettingsController& controller_;
    SettingsView& settingsWindow_;
    IconWindowView& iconWindow_;
    BrowserList& browserList_;
    IconHint& hint_;
    Tracker& tracker_;
    AboutWindowView& aboutWindow_;
    StartupShortcut shortcut_;
    // The file follows only what this program did: a shortcut removed by hand shows until the
    // next start.
    std::optional<std::u16string> startupShortcut_;
    bool startupRegistered_ = false;  // the shortcut is there and switched on: the menu's tick
    // The browser in front when the menu opened from the icon on it; none from the tray.
    std::optional<WindowHandle> browserToReturnTo_;
};

}  // namespace quillmere
