#include "engine/copy_gesture.h"

#include <array>

#include "core/texts.h"
#include "platform/waiting.h"

namespace quillmere {

namespace {

// Browsers need a moment after the click before they take keys, and between the shortcuts.
constexpr std::uint32_t kAfterReleaseMs = 100;
constexpr std::uint32_t kBetweenShortcutsMs = 100;
// The copy usually arrives within a few tens of milliseconds; a browser busy with a heavy page
// gets this long before the gesture gives up.
constexpr std::uint32_t kCopyWaitMs = 5500;

}  // namespace

CopyGesture::CopyGesture(Roles desktop, const HandOffOptions& options,
                         ClipboardViewer& clipboardViewer, const ProgramPhase& phase)
    : windows_(desktop),
      input_(desktop),
      shell_(desktop),
      clock_(desktop),
      dialogs_(desktop),
      options_(options),
      clipboardViewer_(clipboardViewer),
      phase_(phase) {}

bool CopyGesture::IsWanted(const std::optional<TrackedBrowser>& browser) {
    if (!browser || running_ || browser->slot == options_.FallbackSlot()) return false;
    // The key states are the program's own queue; the pointer's place is asked of the system,
    // and only once the keys say the gesture is on.
    return input_.GetKeyState(vk::kNonConvert).IsDown() &&
           input_.GetKeyState(vk::kLeftButton).IsDown() &&
           browser->rect.Contains(input_.GetCursorPos());
}

void CopyGesture::Step(const std::optional<TrackedBrowser>& browser) {
    if (!IsWanted(browser)) return;

    running_ = true;
    // The keys are typed once the user let go of the gesture's, so they reach the browser alone.
    PumpWhile(clock_, [this] {
        return input_.GetAsyncKeyState(vk::kNonConvert).IsDown() ||
               input_.GetAsyncKeyState(vk::kLeftButton).IsDown();
    });
    // Every wait answers messages: the browser's clipboard notification is sent to the
    // program window and holds the browser until it is answered.
    PumpFor(clock_, kAfterReleaseMs);
    // The keys go to the window in front when they are typed.
    const ProcessId browserProcess = windows_.GetWindowProcessId(windows_.GetForegroundWindow());
    if (MayTypeInto(browserProcess) && TypeCopyShortcuts()) {
        // The hand-off runs inside this wait, from the clipboard notification.
        PumpUntil(clock_, kCopyWaitMs,
                  [this] { return !clipboardViewer_.IsAwaitingCopy() || phase_.IsEnding(); });
    } else {
        clipboardViewer_.StopAwaitingCopy();  // before the box, which answers messages
        TellKeysRefused(browserProcess);
    }
    clipboardViewer_.StopAwaitingCopy();
    running_ = false;
}

// The system drops input toward a process of a higher integrity level without a word, so that
// is asked first; a process that cannot be asked is typed into, and SendInput has its say.
bool CopyGesture::MayTypeInto(ProcessId browser) {
    return shell_.RunsAtHigherIntegrity(browser) != std::optional<bool>(true);
}

bool CopyGesture::TypeCopyShortcuts() {
    clipboardViewer_.AwaitCopy();
    if (!SendCtrlShortcut('A')) return false;
    PumpFor(clock_, kBetweenShortcutsMs);
    return SendCtrlShortcut('C');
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

// Once per browser process: a user who tries again in the same browser already knows why
// nothing happens, and is not stopped by a box each time.
void CopyGesture::TellKeysRefused(ProcessId browser) {
    if (!toldRefused_.insert(browser).second) return;
    dialogs_.ShowPlainMessage(Text(TextId::CopyKeysRefused));
}

}  // namespace quillmere
