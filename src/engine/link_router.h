#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/browser_list.h"
#include "engine/hand_off.h"
#include "engine/link_rules.h"
#include "engine/program_phase.h"
#include "engine/tracker.h"
#include "engine/window_views.h"
#include "engine/work_queue.h"
#include "platform/desktop_clipboard.h"
#include "platform/desktop_clock.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_input.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_shell.h"
#include "platform/desktop_windows.h"
#include "settings/browser_identity.h"
#include "settings/slot_model.h"

namespace quillmere {

// Where an address handed over by another program goes: cleaned as the user chose, to the
// browser of a hotkey held as it arrives, then the browser a rule gives it and the program it
// came from (the one in front as it arrived), else the list at the pointer, where the user picks.
// With one browser registered it opens there without asking; with none it goes on the clipboard.
// Links wait their turn in the queue of work, in order, and none is lost: each is opened, or the
// user is told where it is. A browser just started takes the front when its window comes up, so
// the next link's list waits for that (or a bound) rather than lose the keyboard to it.
class LinkRouter final : private LinkListAnswer {
  public:
    using Roles = DesktopRoles<DesktopWindows, DesktopShell, DesktopInput, DesktopClipboard,
                               DesktopDialogs, DesktopClock>;
    LinkRouter(Roles desktop, const SlotModel& slots, BrowserIdentity& identity,
               const ProgramPhase& phase, const LinkRules& rules, HandOff& handOff,
               BrowserList& list, const Tracker& tracker, ProgramWindowView& timers,
               WorkQueue& queue);
    LinkRouter(const LinkRouter&) = delete;
    LinkRouter& operator=(const LinkRouter&) = delete;

    // Outside input, taken by the hand-off's rule: an address it would not hand over starts
    // nothing and is told. Before the start is done the slots are not known yet, so what
    // arrives waits for it.
    void Arrive(std::u16string address);
    // The start is done: what arrived during it is taken now, in order.
    void OnStartFinished();
    // The links that arrived and are not handled yet; the one the list is open for is not
    // among them.
    std::size_t WaitingCount() const { return beforeStart_.size() + waiting_.size(); }

    // The wait for a started browser's window: its step timer came due.
    void OnStepTimer();
    // The program window is gone, and with it the timer that would end the wait.
    void Cancel();

  private:
    // A link as it arrived, before its turn: the program it came from is not known later.
    struct Handed {
        std::u16string address;
        std::u16string program;  // the image path of the process in front; empty: none known
    };
    struct Arrival {
        std::u16string address;  // cleaned
        std::u16string program;
        std::optional<int> heldSlot;  // the slot whose hotkey was held as it arrived
        bool cameBack = false;        // started by the program a moment ago, and back already
    };
    // A browser started for a link, whose window is not in front yet.
    struct ComingUp {
        int slot;
        std::uint32_t startedAt;
        WindowHandle earlierWindow;  // the slot's window in front before; not the new one
    };
    std::u16string ProgramInFront();
    void Take(Handed handed);
    void HandleNext();
    // The slot a link opens in without asking; none: the list asks for it.
    std::optional<int> ChosenSlot(const Arrival& arrival) const;
    bool HasABrowser() const;
    void Open(const std::u16string& address, int slot);
    void AskInTheList(const std::u16string& address);
    void EndListStep();
    bool IsBrowserComingUp();
    void AwaitBrowser();

    // LinkListAnswer
    void OnLinkPicked(int slot) override;
    void OnLinkListClosed() override;

    DesktopWindows& windows_;
    DesktopInput& input_;
    DesktopClipboard& clipboard_;
    DesktopDialogs& dialogs_;
    const SlotModel& slots_;
    BrowserIdentity& identity_;
    const std::u16string ownExecutable_;
    const ProgramPhase& phase_;
    const LinkRules& rules_;
    HandOff& handOff_;
    BrowserList& list_;
    DesktopClock& clock_;
    const Tracker& tracker_;
    ProgramWindowView& timers_;
    WorkQueue& queue_;
    std::optional<ComingUp> comingUp_;
    std::vector<Handed> beforeStart_;
    std::vector<Arrival> waiting_;  // in the order they arrived
    std::u16string inTheList_;      // the link the list is open for
};

}  // namespace quillmere
