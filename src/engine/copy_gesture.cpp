#include "engine/copy_gesture.h"

#include <array>

#include "platform/waiting.h"

namespace quillmere {

namespace {

// Browsers need a moment after the click before they take keys, and between the shortcuts.
constexpr std::uint32_t kAfterReleaseMs = 100;
constexpr std::uint32_t kBetweenShortcutsMs = 100;
// The copy usually arrives within a few tens of milliseconds; a browser busy with a heavy page
// gets this long before the gesture gives up.
constexpr std::uint32_t kCopyWaitMs = 5500;

bool IsDown(std::int16_t state) {
    return state < 0;
}

}  // namespace

CopyGesture::CopyGesture(Roles desktop, const HandOffOptions& options,
                         ClipboardViewer& clipboardViewer, const ProgramPhase& phase)
    : input_(desktop),
      clock_(desktop),
      options_(options),
      clipboardViewer_(clipboardViewer),
      phase_(phase) {}

bool CopyGesture::IsWanted(const std::optional<TrackedBrowser>& browser) {
    if (!browser || running_ || browser->slot == options_.FallbackSlot()) return false;
    // The key states are the program's own queue; the pointer's place is asked of the system,
    // and only once the keys say the gesture is on.
    return IsDown(input_.GetKeyState(vk::kNonConvert)) &&
           IsDown(input_.GetKeyState(vk::kLeftButton)) &&
           browser->rect.Contains(input_.GetCursorPos());
}

void CopyGesture::Step(const std::optional<TrackedBrowser>& browser) {
    if (!IsWanted(browser)) return;

    running_ = true;
    // The keys are typed once the user let go of the gesture's, so they reach the browser alone.
    PumpWhile(clock_, [this] {
        return IsDown(input_.GetAsyncKeyState(vk::kNonConvert)) ||
               IsDown(input_.GetAsyncKeyState(vk::kLeftButton));
    });
    // Every wait answers messages: the browser's clipboard notification is sent to the
    // program window and holds the browser until it is answered.
    PumpFor(clock_, kAfterReleaseMs);
    clipboardViewer_.AwaitCopy();
    SendCtrlShortcut('A');
    PumpFor(clock_, kBetweenShortcutsMs);
    SendCtrlShortcut('C');
    // The hand-off runs inside this wait, from the clipboard notification.
    PumpUntil(clock_, kCopyWaitMs,
              [this] { return !clipboardViewer_.IsAwaitingCopy() || phase_.IsEnding(); });
    clipboardViewer_.StopAwaitingCopy();
    running_ = false;
}

void CopyGesture::SendCtrlShortcut(std::uint16_t key) {
    const auto record = [this](std::uint16_t virtualKey, std::uint32_t flags) {
        InputRecord r;
        r.kind = InputRecord::Kind::Keyboard;
        r.virtualKey = virtualKey;
        r.scanCode = static_cast<std::uint16_t>(input_.MapVirtualKeyToScanCode(virtualKey));
        r.flags = keyeventf::kExtendedKey | flags;
        return r;
    };
    constexpr auto control = static_cast<std::uint16_t>(vk::kControl);
    const std::array<InputRecord, 4> chord = {record(control, 0), record(key, 0),
                                              record(key, keyeventf::kKeyUp),
                                              record(control, keyeventf::kKeyUp)};
    input_.SendInput({chord.begin(), chord.end()});
}

}  // namespace quillmere
