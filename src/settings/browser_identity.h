#pragma once

#include <string>

#include "platform/desktop_clock.h"
#include "platform/desktop_files.h"
#include "platform/desktop_icons.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_shell.h"
#include "settings/slot_model.h"

namespace quillmere {

// Identifies a browser by its executable and keeps each slot's icon file in Data.
class BrowserIdentity {
  public:
    // A window gets this long to answer each icon query; one that has stopped answering
    // cannot hold the program.
    static constexpr std::uint32_t kIconQueryTimeoutMs = 500;

    using Roles = DesktopRoles<DesktopShell, DesktopFiles, DesktopIcons, DesktopClock>;
    BrowserIdentity(Roles desktop, SlotModel& slots, std::u16string programFolder)
        : shell_(desktop),
          files_(desktop),
          icons_(desktop),
          clock_(desktop),
          slots_(slots),
          folder_(std::move(programFolder)) {}

    // Full Win32 path of the process image; empty when the process cannot be opened.
    std::u16string ProcessImagePath(ProcessId process);
    // The window's big icon, else its small one, else its class's small icon; 0 for none.
    IconHandle WindowIcon(WindowHandle window);

    // Store the icon as Data\Browser<N>.ico and show it in the slot; false when there is no
    // icon, leaving the slot's picture and file as they were.
    [[nodiscard]] bool SaveIconFromExe(int slot, const std::u16string& executable);
    [[nodiscard]] bool SaveIconFromWindow(int slot, WindowHandle window);

    // Shows an icon file in the slot; a missing or damaged file leaves the picture unchanged.
    [[nodiscard]] bool LoadSlotIcon(int slot, const std::u16string& iconPath);

    std::u16string DataFolder() const;
    std::u16string SlotIconPath(int slot) const;  // Data\Browser<N>.ico
    std::u16string EdgeIconPath() const;          // Data\Edge.ico

  private:
    [[nodiscard]] bool StoreIcon(int slot, IconHandle icon);

    DesktopShell& shell_;
    DesktopFiles& files_;
    DesktopIcons& icons_;
    DesktopClock& clock_;
    SlotModel& slots_;
    std::u16string folder_;
};

}  // namespace quillmere
