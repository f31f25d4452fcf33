#pragma once

#include <cstdint>

#include "engine/settings_view.h"
#include "platform/desktop_clock.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_files.h"
#include "platform/desktop_roles.h"
#include "settings/slot_model.h"

namespace quillmere {

// Tells the user of each registered browser whose executable file is gone, and opens the
// settings window on the last one so it can be registered again.
class MissingExecutableCheck {
  public:
    using Roles = DesktopRoles<DesktopFiles, DesktopClock, DesktopDialogs>;
    MissingExecutableCheck(Roles desktop, const SlotModel& slots, SettingsView& settingsWindow);

    void Run();
    // A tick's turn: the check runs again an hour after the last, while the settings window is
    // put away (the user is not working in it).
    void RunIfAnHourPassed();

    std::uint32_t LastRunTime() const { return lastRun_; }

  private:
    DesktopFiles& files_;
    DesktopClock& clock_;
    DesktopDialogs& dialogs_;
    const SlotModel& slots_;
    SettingsView& settingsWindow_;
    std::uint32_t lastRun_ = 0;
};

}  // namespace quillmere
