#pragma once

#include <string>

#include "engine/clipboard_viewer.h"
#include "engine/hand_off_options.h"
#include "engine/program_state.h"
#include "engine/program_views.h"
#include "engine/settings_view.h"
#include "engine/tracker.h"
#include "engine/window_views.h"
#include "platform/desktop_clipboard.h"
#include "platform/desktop_clock.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_input.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_shell.h"
#include "platform/desktop_window_actions.h"
#include "settings/slot_model.h"

namespace quillmere {

// Every road that sends a page to another browser ends here: the browser of the held hotkey,
// else the fallback browser, starts with the address; the browser it came from is minimised,
// and the hand-off lasts until the hotkey is let go.
class HandOff {
  public:
    using Roles = DesktopRoles<DesktopWindowActions, DesktopInput, DesktopClipboard, DesktopShell,
                               DesktopClock, DesktopDialogs>;
    HandOff(Roles desktop, const ProgramState& state, const ProgramViews& views,
            const Tracker& tracker, ClipboardViewer& clipboardViewer);

    void Open(const std::u16string& url);
    // The same with `fallbackSlot` in place of the stored fallback browser, as a pick in the
    // browser list does; the stored setting is never touched, even while the hand-off waits.
    void Open(const std::u16string& url, int fallbackSlot);

    // A second hand-off while one runs (nested in its wait for the hotkey) is dropped.
    bool IsRunning() const { return running_; }

  private:
    void StartTarget(const std::u16string& url, int target, const std::u16string& executable);

    DesktopWindowActions& windowActions_;
    DesktopInput& input_;
    DesktopClipboard& clipboard_;
    DesktopShell& shell_;
    DesktopClock& clock_;
    DesktopDialogs& dialogs_;
    const SlotModel& slots_;
    const HandOffOptions& options_;
    const Tracker& tracker_;
    IconWindowView& iconWindow_;
    ClipboardViewer& clipboardViewer_;
    const SettingsView& owner_;  // the window that starts the browser
    bool running_ = false;
};

}  // namespace quillmere
