#include "engine/link_router.h"

#include <utility>
#include <vector>

#include "core/launch_command.h"
#include "core/texts.h"
#include "engine/held_hotkey.h"
#include "engine/link_on_clipboard.h"

namespace quillmere {

LinkRouter::LinkRouter(Roles desktop, const SlotModel& slots, const ProgramPhase& phase,
                       const LinkRules& rules, HandOff& handOff, BrowserList& list,
                       WorkQueue& queue)
    : input_(desktop),
      clipboard_(desktop),
      dialogs_(desktop),
      slots_(slots),
      phase_(phase),
      rules_(rules),
      handOff_(handOff),
      list_(list),
      queue_(queue) {}

void LinkRouter::Arrive(std::u16string address) {
    if (phase_.IsStarting()) {
        beforeStart_.push_back(std::move(address));
        return;
    }
    Take(std::move(address));
}

void LinkRouter::OnStartFinished() {
    std::vector<std::u16string> arrived = std::exchange(beforeStart_, {});
    for (std::u16string& address : arrived) Take(std::move(address));
}

// The hotkey is read, and the loop looked for, as the link arrives: when its turn comes the key
// may have been let go, and the five seconds may have passed.
void LinkRouter::Take(std::u16string address) {
    const bool cameBack = handOff_.StartedLately(address);
    waiting_.push_back({std::move(address), HeldHotkeySlot(input_, slots_), cameBack});
    if (list_.IsOpenForLink()) list_.ShowLinksWaiting(waiting_.size());
    queue_.Submit([this] { HandleNext(); });
}

void LinkRouter::HandleNext() {
    if (waiting_.empty()) return;
    // A burst is a few dozen links at most: taking the first from a vector costs nothing here.
    const Arrival arrival = std::move(waiting_.front());
    waiting_.erase(waiting_.begin());
    if (!IsHandOverUrl(arrival.address)) {
        dialogs_.ShowPlainMessage(Text(TextId::LinkRefused, AddressForMessage(arrival.address)));
        return;
    }
    Route(arrival);
}

void LinkRouter::Route(const Arrival& arrival) {
    // One that came back would go round again by the same road: the user picks instead.
    if (!arrival.cameBack) {
        if (arrival.heldSlot) {
            handOff_.OpenLink(arrival.address, *arrival.heldSlot);
            return;
        }
        if (const std::optional<int> ruled = rules_.TargetFor(arrival.address);
            ruled && slots_.IsRegistered(*ruled)) {
            handOff_.OpenLink(arrival.address, *ruled);
            return;
        }
    }
    std::vector<int> registered;
    for (int slot = 0; slot < slots_.Count(); ++slot)
        if (slots_.IsRegistered(slot)) registered.push_back(slot);
    if (registered.empty()) {
        LeaveLinkOnClipboard({clipboard_, dialogs_}, arrival.address, TextId::LinkNoBrowser);
        return;
    }
    if (registered.size() == 1 && !arrival.cameBack) {
        handOff_.OpenLink(arrival.address, registered.front());
        return;
    }
    AskInTheList(arrival.address);
}

// The list is a step of its own: what arrives while it is open waits behind it.
void LinkRouter::AskInTheList(const std::u16string& address) {
    inTheList_ = address;
    queue_.StepStarted(WorkQueue::Step::LinkList);
    list_.OpenForLink(address, waiting_.size(), *this);
}

// The start happens inside the step, so a link that arrives while its failure is told waits.
void LinkRouter::OnLinkPicked(int slot) {
    handOff_.OpenLink(inTheList_, slot);
    EndListStep();
}

void LinkRouter::OnLinkListClosed() {
    EndListStep();
}

void LinkRouter::EndListStep() {
    inTheList_.clear();
    queue_.StepEnded(WorkQueue::Step::LinkList);
    // The list's own messages are not the program's, after which the queue is run.
    queue_.RunWaiting();
}

}  // namespace quillmere
