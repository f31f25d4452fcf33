#pragma once

#include <optional>
#include <string>

#include "engine/clipboard_watcher.h"
#include "engine/hand_off_options.h"
#include "engine/settings_view.h"
#include "engine/tracker.h"
#include "engine/window_views.h"
#include "engine/work_queue.h"
#include "platform/desktop_clipboard.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_input.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_shell.h"
#include "platform/desktop_window_actions.h"
#include "settings/slot_model.h"

namespace quillmere {

// A page to send to another browser, as it was asked for: the browser it goes to is decided when
// it is asked for (the hotkey held then, else the fallback), even when it waits its turn.
struct HandOffRequest {
    std::u16string url;
    int target = 0;
    std::optional<int> heldSlot;  // the slot whose hotkey chose the target
};

// Every road that sends a page to another browser ends here: the browser of the held hotkey,
// else the fallback browser, starts with the address; the browser it came from is minimised,
// and the hand-off lasts until the hotkey is let go, a step the program's step timer moves on.
class HandOff {
  public:
    using Roles = DesktopRoles<DesktopWindowActions, DesktopInput, DesktopClipboard, DesktopShell,
                               DesktopDialogs>;
    HandOff(Roles desktop, const SlotModel& slots, const HandOffOptions& options,
            const Tracker& tracker, IconWindowView& iconWindow, ClipboardWatcher& watcher,
            const SettingsView& owner, ProgramWindowView& timers, WorkQueue& queue);

    // Asks for the hand-off of `url`: carried out now, or after the copy gesture under way;
    // dropped while an earlier one holds for its hotkey. With `fallbackSlot` the pick of the
    // browser list stands in for the stored fallback browser, which is never touched.
    void Ask(const std::u16string& url);
    void Ask(const std::u16string& url, int fallbackSlot);

    // The hold until the hotkey is let go. What arrives meanwhile waits in the queue.
    bool IsHolding() const { return heldKey_ != 0; }
    // The hold's step timer came due.
    void OnStepTimer();
    // The program window is gone, and with it what would end the hold.
    void Cancel();

  private:
    std::optional<HandOffRequest> Request(const std::u16string& url, int fallbackSlot);
    void Carry(const HandOffRequest& request);
    void StartTarget(const HandOffRequest& request);
    void AwaitRelease();

    DesktopWindowActions& windowActions_;
    DesktopInput& input_;
    DesktopClipboard& clipboard_;
    DesktopShell& shell_;
    DesktopDialogs& dialogs_;
    const SlotModel& slots_;
    const HandOffOptions& options_;
    const Tracker& tracker_;
    IconWindowView& iconWindow_;
    ClipboardWatcher& watcher_;
    const SettingsView& owner_;  // the window that starts the browser
    ProgramWindowView& timers_;
    WorkQueue& queue_;
    std::int32_t heldKey_ = 0;  // the hotkey the hold waits on; 0 while none
};

}  // namespace quillmere
