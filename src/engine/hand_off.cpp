#include "engine/hand_off.h"

#include <utility>

#include "core/launch_command.h"
#include "core/launch_plan.h"
#include "core/texts.h"
#include "engine/browser_launch.h"
#include "engine/held_hotkey.h"
#include "engine/link_on_clipboard.h"
#include "engine/page_target.h"

namespace quillmere {

namespace {

// How often the held hotkey is looked at while the hand-off holds: the key is the browser's, so
// only its state can tell when it is let go.
constexpr std::uint32_t kReleasePollMs = 10;
// A browser that hands a link straight back does so within this time of its start.
constexpr std::int32_t kComesBackWithinMs = 5000;
// Starts kept for the look back: a burst of links is far fewer in five seconds.
constexpr std::size_t kStartsKept = 256;

}  // namespace

HandOff::HandOff(Roles desktop, const SlotModel& slots, const HandOffOptions& options,
                 const LinkRules& rules, const Tracker& tracker, IconWindowView& iconWindow,
                 ClipboardWatcher& watcher, const SettingsView& owner, ProgramWindowView& timers,
                 WorkQueue& queue)
    : windowActions_(desktop),
      input_(desktop),
      clipboard_(desktop),
      shell_(desktop),
      dialogs_(desktop),
      clock_(desktop),
      slots_(slots),
      options_(options),
      rules_(rules),
      tracker_(tracker),
      iconWindow_(iconWindow),
      watcher_(watcher),
      owner_(owner),
      timers_(timers),
      queue_(queue) {}

void HandOff::Ask(const std::u16string& url) {
    AskFor(url, std::nullopt);
}

void HandOff::Ask(const std::u16string& url, int pickedSlot) {
    AskFor(url, pickedSlot);
}

void HandOff::AskFor(const std::u16string& url, std::optional<int> picked) {
    // A second hand-off while the hotkey of the first is held is dropped, as it always was: the
    // user is still holding the key that sent the page.
    if (IsHolding()) return;
    std::optional<HandOffRequest> request = Request(url, picked);
    if (!request) return;
    queue_.Submit([this, request = std::move(*request)] { Carry(request); });
}

// No browser in the target slot asks for nothing: no start, no hold. The rule is asked with the
// page's browser as it is now, as the hint that named the target was.
std::optional<HandOffRequest> HandOff::Request(const std::u16string& url,
                                               std::optional<int> picked) {
    const std::optional<int> held = HeldHotkeySlot(input_, slots_);
    std::u16string cleaned = options_.Cleaned(url);
    int target = options_.FallbackSlot();
    if (held) {
        target = *held;
    } else if (picked) {
        target = *picked;
    } else if (const std::optional<int> ruled = RuledPageSlot(rules_, slots_, tracker_, cleaned)) {
        target = *ruled;
    }
    if (!slots_.IsValid(target) || slots_.At(target).exeName.empty()) return std::nullopt;
    return HandOffRequest{std::move(cleaned), url, target, held};
}

void HandOff::Carry(const HandOffRequest& request) {
    if (!slots_.IsValid(request.target) || slots_.At(request.target).exeName.empty()) return;
    if (IsHandOverUrl(request.url)) StartTarget(request);
    // The hand-off lasts until the hotkey is let go, also when nothing was started.
    if (!request.heldSlot || !slots_.IsValid(*request.heldSlot)) return;
    heldKey_ = slots_.At(*request.heldSlot).hotkey & 0xFFFF;
    if (heldKey_ == 0) return;
    queue_.StepStarted(WorkQueue::Step::HandOffHold);
    AwaitRelease();
}

bool HandOff::StartTarget(const HandOffRequest& request) {
    // An address that cannot be started is one message, and the page the user reads stays in
    // front: nothing is minimised for a start that will not happen.
    const LaunchPlan plan = PlanSlotStart(shell_, slots_, request.target, request.url);
    if (plan.IsRefused()) {
        dialogs_.ShowPlainMessage(*plan.refusal);
        return false;
    }
    const bool fromPage = request.source == HandOffSource::Page;
    const std::optional<TrackedBrowser>& source = tracker_.LastBrowser();
    if (fromPage && source && request.target != source->slot)
        windowActions_.ShowWindow(source->window, ShowCommand::MinimizeNoActivate);
    const std::intptr_t result = StartPlanned({shell_, dialogs_}, owner_.Handle(), plan);
    if (!ShellSucceeded(result)) {
        if (fromPage) {
            dialogs_.ShowPlainMessage(Text(TextId::BrowserChangeFailed));
        } else {
            LeaveLinkOnClipboard({clipboard_, dialogs_}, request.url, TextId::LinkStartFailed);
        }
        return false;
    }
    RememberStarted(request.url);
    // A link came from no page: there is no icon to bring back, and the clipboard holds what the
    // user copied, not the link.
    if (!fromPage) return true;
    iconWindow_.Show();
    iconWindow_.HideHintAndTargetImage();
    if (options_.ClearsClipboard()) {
        watcher_.StopAwaitingCopy();
        // Only the address just handed over is removed; anything else the user copied stays.
        // A clipboard another program holds keeps the address: nothing of the user's is lost.
        if (clipboard_.GetClipboardText() == request.copied) (void)clipboard_.SetClipboardText(u"");
    }
    return true;
}

bool HandOff::OpenLink(const std::u16string& url, int slot) {
    if (!slots_.IsRegistered(slot) || !IsHandOverUrl(url)) return false;
    return StartTarget(HandOffRequest{url, url, slot, std::nullopt, HandOffSource::Link});
}

void HandOff::RememberStarted(const std::u16string& url) {
    if (started_.size() == kStartsKept) started_.erase(started_.begin());
    started_.push_back({url, clock_.TickCount()});
}

bool HandOff::StartedLately(const std::u16string& url) {
    const std::uint32_t now = clock_.TickCount();
    std::erase_if(started_, [now](const StartedAddress& start) {
        return ElapsedSigned(now, start.at) > kComesBackWithinMs;
    });
    for (const StartedAddress& start : started_)
        if (start.url == url && ElapsedSigned(now, start.at) >= 0) return true;
    return false;
}

void HandOff::OnStepTimer() {
    if (IsHolding()) AwaitRelease();
}

void HandOff::Cancel() {
    if (!IsHolding()) return;
    heldKey_ = 0;
    queue_.StepEnded(WorkQueue::Step::HandOffHold);
}

void HandOff::AwaitRelease() {
    if (input_.GetKeyState(heldKey_).IsDown()) {
        timers_.StartStepTimer(StepTimer::HandOffHold, kReleasePollMs);
        return;
    }
    heldKey_ = 0;
    queue_.StepEnded(WorkQueue::Step::HandOffHold);
}

}  // namespace quillmere
