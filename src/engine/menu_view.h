#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/geometry.h"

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
    BrowserForLinks,
    RemoveTracking,
    OpenRedirectTargets,
    LinkRules,
};

// One line of the menu. A blank line is a disabled item of one space; it and the separators
// carry no command.
struct MenuItem {
    enum class Kind { Command, Separator, Blank };
    Kind kind;
    std::optional<MenuCommand> command;
    std::u16string caption;
};

// A line as the menu shows it this time it opens.
struct MenuLine {
    MenuItem item;
    bool checked = false;
    bool enabled = true;
};

// What the engine asks of the system's pop-up menu.
class MenuView {
  public:
    // Shows the lines at a screen point and returns once the menu has closed, with the command
    // chosen or none. The menu's owner, a window of this program, comes to the front first, so
    // that a click anywhere else closes the menu; messages go on arriving meanwhile.
    virtual std::optional<MenuCommand> PopUp(const std::vector<MenuLine>& lines, Point at) = 0;

  protected:
    ~MenuView() = default;
};

}  // namespace quillmere
