#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clipboard_watcher.h"
#include "engine/hand_off_options.h"
#include "engine/link_rules.h"
#include "engine/settings_view.h"
#include "engine/tracker.h"
#include "engine/window_views.h"
#include "engine/work_queue.h"
#include "platform/desktop_clipboard.h"
#include "platform/desktop_clock.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_input.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_shell.h"
#include "platform/desktop_window_actions.h"
#include "settings/slot_model.h"

namespace quillmere {

// Where the address comes from: a page of the browser the icon is on, which the start puts away,
// or another program that handed over a link, where there is no page of a browser to put away.
enum class HandOffSource { Page, Link };

// A page to send to another browser, as it was asked for: the browser it goes to is decided when
// it is asked for (the hotkey held then, else the pick, else a rule, else the fallback), even
// when it waits its turn.
struct HandOffRequest {
    std::u16string url;     // cleaned: what the browser is started with
    std::u16string copied;  // as the user copied it, which is what the clipboard holds
    int target = 0;
    std::optional<int> heldSlot;  // the slot whose hotkey chose the target
    HandOffSource source = HandOffSource::Page;
};

// Every road that sends a page to another browser ends here: the browser of the held hotkey,
// else the one a rule gives the address, else the fallback browser, starts with the address,
// cleaned as the user chose; the browser it came from is minimised,
// and the hand-off lasts until the hotkey is let go, a step the program's step timer moves on.
class HandOff {
  public:
    using Roles = DesktopRoles<DesktopWindowActions, DesktopInput, DesktopClipboard, DesktopShell,
                               DesktopDialogs, DesktopClock>;
    HandOff(Roles desktop, const SlotModel& slots, const HandOffOptions& options,
            const LinkRules& rules, const Tracker& tracker, IconWindowView& iconWindow,
            ClipboardWatcher& watcher, const SettingsView& owner, ProgramWindowView& timers,
            WorkQueue& queue);

    // Asks for the hand-off of `url`: carried out now, or after the copy gesture under way;
    // dropped while an earlier one holds for its hotkey. With `pickedSlot` the pick of the
    // browser list stands in for the rules and the stored fallback browser, which is never
    // touched: the pick is the user's choice.
    void Ask(const std::u16string& url);
    void Ask(const std::u16string& url, int pickedSlot);

    // The address as it is handed over on every road, links included: cleaned once, before the
    // rules see it.
    std::u16string Cleaned(std::u16string_view url) const { return options_.Cleaned(url); }

    // A link another program handed over, opened in `slot` now: the browser starts with it and
    // may take the foreground as a hand-off's does, but nothing is minimised, the icon is not
    // brought back and no hotkey is held. A start that fails leaves the link on the clipboard, and
    // the user is told. Whether the browser was started.
    bool OpenLink(const std::u16string& url, int slot);

    // Whether `url` was started in a browser in the last five seconds: a browser that passes the
    // links it is given on to the system's default hands it straight back.
    bool StartedLately(const std::u16string& url);

    // The hold until the hotkey is let go. What arrives meanwhile waits in the queue.
    bool IsHolding() const { return heldKey_ != 0; }
    // The hold's step timer came due.
    void OnStepTimer();
    // The program window is gone, and with it what would end the hold.
    void Cancel();

  private:
    void AskFor(const std::u16string& url, std::optional<int> picked);
    std::optional<HandOffRequest> Request(const std::u16string& url, std::optional<int> picked);
    void Carry(const HandOffRequest& request);
    bool StartTarget(const HandOffRequest& request);
    void AwaitRelease();
    void RememberStarted(const std::u16string& url);

    DesktopWindowActions& windowActions_;
    DesktopInput& input_;
    DesktopClipboard& clipboard_;
    DesktopShell& shell_;
    DesktopDialogs& dialogs_;
    DesktopClock& clock_;
    const SlotModel& slots_;
    const HandOffOptions& options_;
    const LinkRules& rules_;
    const Tracker& tracker_;
    IconWindowView& iconWindow_;
    ClipboardWatcher& watcher_;
    const SettingsView& owner_;  // the window that starts the browser
    ProgramWindowView& timers_;
    WorkQueue& queue_;
    std::int32_t heldKey_ = 0;  // the hotkey the hold waits on; 0 while none
    struct StartedAddress {
        std::u16string url;
        std::uint32_t at;  // the clock when it was started
    };
    std::vector<StartedAddress> started_;  // the last few seconds' starts, oldest first
};

}  // namespace quillmere
