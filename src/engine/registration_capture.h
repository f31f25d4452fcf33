#pragma once

#include <cstdint>
#include <optional>

#include "engine/hand_off_options.h"
#include "engine/program_phase.h"
#include "engine/settings_view.h"
#include "engine/tracker.h"
#include "engine/window_views.h"
#include "platform/desktop_clock.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_files.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_shell.h"
#include "platform/desktop_window_actions.h"
#include "platform/desktop_windows.h"
#include "settings/browser_identity.h"
#include "settings/slot_model.h"

namespace quillmere {

// A browser is registered by showing it: after a panel's register button, the first acceptable
// window brought to the front within thirty seconds fills that slot with its executable, a
// display name and an icon. The program's own windows, the desktop, the shell and browsers
// that are registered already are not acceptable.
class RegistrationCapture {
  public:
    using Roles = DesktopRoles<DesktopWindows, DesktopWindowActions, DesktopShell, DesktopFiles,
                               DesktopClock, DesktopDialogs>;
    enum class Outcome { Continue, EndTick };

    RegistrationCapture(Roles desktop, SettingsView& settingsWindow,
                        const ListWindowView& listWindow, SlotModel& slots,
                        BrowserIdentity& identity, const HandOffOptions& options,
                        const Tracker& tracker);

    // A slot's register button: the instruction box, then thirty seconds from its closing.
    void OnRegisterButton(int slot);
    // A tick's turn while the capture is open, with the tick's foreground window. EndTick after
    // the already-registered message: the rest of that tick does not run.
    Outcome Step(WindowHandle foreground);

    bool IsOpen() const { return openedAt_.has_value(); }
    int Slot() const { return slot_; }

  private:
    enum class Attempt { NotABrowser, AlreadyRegistered, Registered };
    Attempt TryRegister(WindowHandle window);
    std::u16string ExecutableOf(WindowHandle window);
    void Register(const std::u16string& executable, WindowHandle window);
    void TakeIcon(const std::u16string& executable, WindowHandle window);

    DesktopWindows& windows_;
    DesktopWindowActions& windowActions_;
    DesktopShell& shell_;
    DesktopFiles& files_;
    DesktopClock& clock_;
    DesktopDialogs& dialogs_;
    SlotModel& slots_;
    BrowserIdentity& identity_;
    const Tracker& tracker_;
    const HandOffOptions& options_;
    SettingsView& settingsWindow_;
    const ListWindowView& listWindow_;
    std::optional<std::uint32_t> openedAt_;
    int slot_ = 0;
};

}  // namespace quillmere
