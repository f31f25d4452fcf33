#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/browser_list.h"
#include "engine/hand_off.h"
#include "engine/link_rules.h"
#include "engine/program_phase.h"
#include "engine/work_queue.h"
#include "platform/desktop_clipboard.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_input.h"
#include "platform/desktop_roles.h"
#include "settings/slot_model.h"

namespace quillmere {

// Where an address handed over by another program goes: the browser of a hotkey held as it
// arrives, then the browser a rule gives it, else the list at the pointer, where the user picks.
// With one browser registered it opens there without asking; with none it goes on the clipboard.
// Links wait their turn in the queue of work, in order, and none is lost: each is opened, or the
// user is told where it is.
class LinkRouter final : private LinkListAnswer {
  public:
    using Roles = DesktopRoles<DesktopInput, DesktopClipboard, DesktopDialogs>;
    LinkRouter(Roles desktop, const SlotModel& slots, const ProgramPhase& phase,
               const LinkRules& rules, HandOff& handOff, BrowserList& list, WorkQueue& queue);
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

  private:
    struct Arrival {
        std::u16string address;
        std::optional<int> heldSlot;  // the slot whose hotkey was held as it arrived
        bool cameBack = false;        // started by the program a moment ago, and back already
    };
    void Take(std::u16string address);
    void HandleNext();
    void Route(const Arrival& arrival);
    void AskInTheList(const std::u16string& address);
    void EndListStep();

    // LinkListAnswer
    void OnLinkPicked(int slot) override;
    void OnLinkListClosed() override;

    DesktopInput& input_;
    DesktopClipboard& clipboard_;
    DesktopDialogs& dialogs_;
    const SlotModel& slots_;
    const ProgramPhase& phase_;
    const LinkRules& rules_;
    HandOff& handOff_;
    BrowserList& list_;
    WorkQueue& queue_;
    std::vector<std::u16string> beforeStart_;
    std::vector<Arrival> waiting_;  // in the order they arrived
    std::u16string inTheList_;      // the link the list is open for
};

}  // namespace quillmere
