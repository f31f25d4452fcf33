#pragma once

#include <optional>
#include <string>

#include "platform/desktop_files.h"
#include "platform/desktop_registry.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_shell.h"

namespace quillmere {

// A shortcut to the program in the user's Startup folder, recognised by what it points at,
// whatever its name: one made by hand counts too.
class StartupShortcut {
  public:
    using Roles = DesktopRoles<DesktopShell, DesktopFiles, DesktopRegistry>;
    explicit StartupShortcut(Roles desktop)
        : shell_(desktop), files_(desktop), registry_(desktop) {}

    // The first shortcut in the folder whose target is the executable, ignoring case and with
    // environment strings of the stored target expanded. Hidden and system files are passed
    // over; a file that is no shortcut simply has no target.
    [[nodiscard]] std::optional<std::u16string> Find(const std::u16string& executable,
                                                     const std::u16string& folder) const;
    // "<folder>\<name>.lnk" pointing at the executable, started in its folder. Its path only
    // once the file is written.
    [[nodiscard]] std::optional<std::u16string> Create(const std::u16string& executable,
                                                       const std::u16string& folder,
                                                       const std::u16string& name) const;
    // Removes the first shortcut Find names; false when there is none or it stays.
    [[nodiscard]] bool Delete(const std::u16string& executable, const std::u16string& folder) const;

    // Task Manager and Settings switch a Startup-folder shortcut off without removing it: the
    // file stays, and nothing starts.
    [[nodiscard]] bool IsSwitchedOff(const std::u16string& shortcutPath) const;
    // Switches it on again as they do; true once nothing holds it off any more.
    [[nodiscard]] bool SwitchOn(const std::u16string& shortcutPath) const;

  private:
    DesktopShell& shell_;
    DesktopFiles& files_;
    DesktopRegistry& registry_;
};

}  // namespace quillmere
