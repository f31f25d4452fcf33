#include "engine/link_router.h"

#include <utility>
#include <vector>

#include "core/launch_command.h"
#include "core/own_executable.h"
#include "core/texts.h"
#include "engine/held_hotkey.h"
#include "engine/link_on_clipboard.h"
#include "engine/page_window.h"

namespace quillmere {

namespace {

// A browser that shows no window, or hands the page to a window it has open already, must not
// hold the next link for longer than this.
constexpr std::int32_t kComingUpBoundMs = 3000;
// The window in front is known from the tracker's tick; looked at more often than that, the
// list follows the browser's window within a tick.
constexpr std::uint32_t kComingUpPollMs = 50;

}  // namespace

LinkRouter::LinkRouter(Roles desktop, const SlotModel& slots, BrowserIdentity& identity,
                       const ProgramPhase& phase, const LinkRules& rules, HandOff& handOff,
                       BrowserList& list, const Tracker& tracker, ProgramWindowView& timers,
                       WorkQueue& queue)
    : windows_(desktop),
      input_(desktop),
      clipboard_(desktop),
      dialogs_(desktop),
      slots_(slots),
      identity_(identity),
      ownExecutable_(desktop.Get<DesktopShell>().ExecutablePath()),
      phase_(phase),
      rules_(rules),
      handOff_(handOff),
      list_(list),
      clock_(desktop),
      tracker_(tracker),
      timers_(timers),
      queue_(queue) {}

// The program a link came from is the one in front as it arrives, also during the start: by the
// time the link is taken the user may have gone on to another.
void LinkRouter::Arrive(std::u16string address) {
    Handed handed{std::move(address), ProgramInFront()};
    if (phase_.IsStarting()) {
        beforeStart_.push_back(std::move(handed));
        return;
    }
    Take(std::move(handed));
}

void LinkRouter::OnStartFinished() {
    std::vector<Handed> arrived = std::exchange(beforeStart_, {});
    for (Handed& handed : arrived) Take(std::move(handed));
}

// The process that handed the link over did no more than that; the window in front is the one
// the link was clicked in. This program's own windows (the list, the settings) are no program a
// rule could name.
std::u16string LinkRouter::ProgramInFront() {
    const WindowHandle front = windows_.GetForegroundWindow();
    if (front == 0) return {};
    std::optional<std::u16string> path = PageProcessPath(windows_, identity_, front);
    if (!path || IsOwnExecutable(*path, ownExecutable_)) return {};
    return std::move(*path);
}

// The hotkey is read, and the loop looked for, as the link arrives: when its turn comes the key
// may have been let go, and the five seconds may have passed. The key was pressed while the
// program that handed the link over had the keyboard, so this thread never had its messages.
// The address is cleaned first: what came back from a browser is the cleaned one that was
// started there, and the rules match what will be opened.
void LinkRouter::Take(Handed handed) {
    std::u16string address = handOff_.Cleaned(handed.address);
    const bool cameBack = handOff_.StartedLately(address);
    waiting_.push_back({std::move(address), std::move(handed.program),
                        HeldHotkeySlot(input_, slots_, KeyStateRead::Physical), cameBack});
    if (list_.IsOpenForLink()) list_.ShowLinksWaiting(waiting_.size());
    queue_.Submit([this] { HandleNext(); });
}

void LinkRouter::HandleNext() {
    if (waiting_.empty()) return;
    const std::optional<int> chosen = ChosenSlot(waiting_.front());
    const bool asks = IsHandOverUrl(waiting_.front().address) && HasABrowser() && !chosen;
    // It stays first in line, and a piece of work behind the wait takes it when the wait ends.
    if (asks && IsBrowserComingUp()) {
        AwaitBrowser();
        queue_.Submit([this] { HandleNext(); });
        return;
    }
    // A burst is a few dozen links at most: taking the first from a vector costs nothing here.
    const Arrival arrival = std::move(waiting_.front());
    waiting_.erase(waiting_.begin());
    if (!IsHandOverUrl(arrival.address)) {
        dialogs_.ShowPlainMessage(Text(TextId::LinkRefused, AddressForMessage(arrival.address)));
        return;
    }
    if (!HasABrowser()) {
        LeaveLinkOnClipboard({clipboard_, dialogs_}, arrival.address, TextId::LinkNoBrowser);
        return;
    }
    if (chosen) {
        Open(arrival.address, *chosen);
        return;
    }
    AskInTheList(arrival.address);
}

std::optional<int> LinkRouter::ChosenSlot(const Arrival& arrival) const {
    // One that came back would go round again by the same road: the user picks instead.
    if (arrival.cameBack) return std::nullopt;
    if (arrival.heldSlot) return arrival.heldSlot;
    if (const std::optional<int> ruled = rules_.TargetFor(arrival.address, arrival.program);
        ruled && slots_.IsRegistered(*ruled))
        return ruled;
    if (slots_.RegisteredCount() != 1) return std::nullopt;
    for (int slot = 0; slot < slots_.Count(); ++slot)
        if (slots_.IsRegistered(slot)) return slot;
    return std::nullopt;
}

bool LinkRouter::HasABrowser() const {
    return slots_.RegisteredCount() > 0;
}

// The slot's window in front when the browser starts is an earlier one: only another counts as
// the started browser's.
void LinkRouter::Open(const std::u16string& address, int slot) {
    const std::optional<TrackedBrowser>& before = tracker_.LastBrowser();
    const WindowHandle earlier = before ? before->window : 0;
    if (handOff_.OpenLink(address, slot)) comingUp_ = ComingUp{slot, clock_.TickCount(), earlier};
}

bool LinkRouter::IsBrowserComingUp() {
    if (!comingUp_) return false;
    const std::optional<TrackedBrowser>& front = tracker_.LastBrowser();
    const bool cameUp = front && front->slot == comingUp_->slot &&
                        front->window == tracker_.Foreground() &&
                        front->window != comingUp_->earlierWindow;
    if (cameUp || ElapsedSigned(clock_.TickCount(), comingUp_->startedAt) >= kComingUpBoundMs)
        comingUp_.reset();
    return comingUp_.has_value();
}

void LinkRouter::AwaitBrowser() {
    queue_.StepStarted(WorkQueue::Step::LinkBrowserComingUp);
    timers_.StartStepTimer(StepTimer::LinkBrowserComingUp, kComingUpPollMs);
}

void LinkRouter::OnStepTimer() {
    if (!queue_.IsUnderWay(WorkQueue::Step::LinkBrowserComingUp)) return;
    if (IsBrowserComingUp()) {
        timers_.StartStepTimer(StepTimer::LinkBrowserComingUp, kComingUpPollMs);
        return;
    }
    queue_.StepEnded(WorkQueue::Step::LinkBrowserComingUp);
}

void LinkRouter::Cancel() {
    comingUp_.reset();
    timers_.StopStepTimer(StepTimer::LinkBrowserComingUp);
    queue_.StepEnded(WorkQueue::Step::LinkBrowserComingUp);
}

// The list is a step of its own: what arrives while it is open waits behind it.
void LinkRouter::AskInTheList(const std::u16string& address) {
    inTheList_ = address;
    queue_.StepStarted(WorkQueue::Step::LinkList);
    list_.OpenForLink(address, waiting_.size(), *this);
}

// The start happens inside the step, so a link that arrives while its failure is told waits.
void LinkRouter::OnLinkPicked(int slot) {
    Open(inTheList_, slot);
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
