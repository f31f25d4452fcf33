#include "engine/copy_gesture.h"

#include <array>

#include "core/texts.h"

namespace quillmere {

namespace {

// How often the release of the gesture's keys is looked for: they are the browser's keys, so
// only their state can tell.
constexpr std::uint32_t kReleasePollMs = 10;
// Browsers need a moment after the click before they take keys, and between the shortcuts.
constexpr std::uint32_t kAfterReleaseMs = 100;
constexpr std::uint32_t kBetweenShortcutsMs = 100;
// The copy usually arrives within a few tens of milliseconds; a browser busy with a heavy page
// gets this long before the gesture gives up.
constexpr std::uint32_t kCopyWaitMs = 5500;

}  // namespace

CopyGesture::CopyGesture(Roles desktop, const HandOffOptions& options, ClipboardWatcher& watcher,
                         const ProgramPhase& phase, ProgramWindowView& timers, WorkQueue& queue)
    : windows_(desktop),
      input_(desktop),
      shell_(desktop),
      dialogs_(desktop),
      options_(options),
      watcher_(watcher),
      phase_(phase),
      timers_(timers),
      queue_(queue) {}

// In the no-hotkey browser the gesture starts nothing, rules or not: its keys (select all, copy)
// are typed into the user's page, which they must not be unless the page is sure to go
// elsewhere, and whether a rule takes the page is known only from the address they copy. There
// the icon, which reads the address first, follows the rules.
bool CopyGesture::IsWanted(const std::optional<TrackedBrowser>& browser) {
    if (!browser || IsUnderWay() || browser->slot == options_.FallbackSlot()) return false;
    // The key states are the program's own queue; the pointer's place is asked of the system,
    // and only once the keys say the gesture is on.
    return input_.GetKeyState(vk::kNonConvert).IsDown() &&
           input_.GetKeyState(vk::kLeftButton).IsDown() &&
           browser->rect.Contains(input_.GetCursorPos());
}

void CopyGesture::Step(const std::optional<TrackedBrowser>& browser) {
    if (!IsWanted(browser)) return;
    queue_.StepStarted(WorkQueue::Step::CopyGesture);
    AwaitRelease();
}

void CopyGesture::OnStepTimer() {
    switch (stage_) {
        case Stage::AwaitingRelease:
            AwaitRelease();
            return;
        case Stage::PausingAfterRelease:
            SelectAll();
            return;
        case Stage::PausingBetweenShortcuts:
            Copy();
            return;
        case Stage::AwaitingCopy:  // nothing came: the gesture gives up
            Finish();
            return;
        case Stage::Idle:
            return;
    }
}

// The keys are typed once the user let go of the gesture's, so they reach the browser alone.
void CopyGesture::AwaitRelease() {
    if (input_.GetAsyncKeyState(vk::kNonConvert).IsDown() ||
        input_.GetAsyncKeyState(vk::kLeftButton).IsDown()) {
        Wait(Stage::AwaitingRelease, kReleasePollMs);
        return;
    }
    Wait(Stage::PausingAfterRelease, kAfterReleaseMs);
}

void CopyGesture::SelectAll() {
    // The keys go to the window in front when they are typed.
    browserProcess_ = windows_.GetWindowProcessId(windows_.GetForegroundWindow());
    if (!MayTypeInto(browserProcess_)) {
        RefuseKeys();
        return;
    }
    watcher_.AwaitCopy();
    if (!SendCtrlShortcut('A')) {
        RefuseKeys();
        return;
    }
    Wait(Stage::PausingBetweenShortcuts, kBetweenShortcutsMs);
}

void CopyGesture::Copy() {
    if (!SendCtrlShortcut('C')) {
        RefuseKeys();
        return;
    }
    Wait(Stage::AwaitingCopy, kCopyWaitMs);
}

std::optional<std::u16string> CopyGesture::OnClipboardUpdate() {
    if (stage_ != Stage::AwaitingCopy && stage_ != Stage::PausingBetweenShortcuts) return {};
    std::optional<std::u16string> address = watcher_.TakeCopiedAddress();
    // A copy without text leaves the wait on; text that is no address ends it quietly; a user
    // who chose to end the program has nothing handed over.
    if (watcher_.IsAwaitingCopy()) return {};
    Finish();
    if (phase_.IsEnding()) return {};
    return address;
}

void CopyGesture::Wait(Stage stage, std::uint32_t milliseconds) {
    stage_ = stage;
    timers_.StartStepTimer(StepTimer::CopyGesture, milliseconds);
}

void CopyGesture::RefuseKeys() {
    watcher_.StopAwaitingCopy();
    // Once per browser process: a user who tries again in the same browser already knows why
    // nothing happens, and is not stopped by a box each time. The gesture stays under way while
    // the box is up, so a tick inside it starts no second one.
    if (toldRefused_.insert(browserProcess_).second)
        dialogs_.ShowPlainMessage(Text(TextId::CopyKeysRefused));
    Finish();
}

void CopyGesture::Finish() {
    timers_.StopStepTimer(StepTimer::CopyGesture);
    watcher_.StopAwaitingCopy();
    stage_ = Stage::Idle;
    queue_.StepEnded(WorkQueue::Step::CopyGesture);
}

// The system drops input toward a process of a higher integrity level without a word, so that
// is asked first; a process that cannot be asked is typed into, and SendInput has its say.
bool CopyGesture::MayTypeInto(ProcessId browser) {
    return shell_.RunsAtHigherIntegrity(browser) != std::optional<bool>(true);
}

bool CopyGesture::SendCtrlShortcut(std::uint16_t key) {
    // Ctrl, A and C are not extended keys: with the flag they would arrive as the right Ctrl
    // and as E0-prefixed letters.
    const auto record = [this](std::uint16_t virtualKey, std::uint32_t flags) {
        InputRecord r;
        r.kind = InputRecord::Kind::Keyboard;
        r.virtualKey = virtualKey;
        r.scanCode = static_cast<std::uint16_t>(input_.MapVirtualKeyToScanCode(virtualKey));
        r.flags = flags;
        return r;
    };
    constexpr auto control = static_cast<std::uint16_t>(vk::kControl);
    const std::array<InputRecord, 4> chord = {record(control, 0), record(key, 0),
                                              record(key, keyeventf::kKeyUp),
                                              record(control, keyeventf::kKeyUp)};
    return input_.SendInput({chord.begin(), chord.end()}) == chord.size();
}

}  // namespace quillmere
