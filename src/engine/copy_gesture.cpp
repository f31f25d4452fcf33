#include "engine/copy_gesture.h"

#include <array>
#include <cstdlib>

#include "platform/waiting.h"

namespace quillmere {

namespace {

// Browsers need a moment after the click before they take keys, and between the shortcuts.
constexpr std::uint32_t kAfterReleaseMs = 100;
constexpr std::uint32_t kBetweenShortcutsMs = 100;
constexpr std::uint32_t kAfterCopyMs = 500;
constexpr std::int32_t kCopyWaitMs = 5000;

bool IsDown(std::int16_t state) { return state < 0; }

}  // namespace

CopyGesture::CopyGesture(Desktop& desktop, const HandOffOptions& options,
                         ClipboardViewer& clipboardViewer, const ProgramPhase& phase)
    : desktop_(desktop), options_(options), clipboardViewer_(clipboardViewer), phase_(phase) {}

bool CopyGesture::IsWanted(const std::optional<TrackedBrowser>& browser) {
    if (!browser || running_ || browser->slot == options_.FallbackSlot()) return false;
    if (!browser->rect.Contains(desktop_.GetCursorPos())) return false;
    return IsDown(desktop_.GetKeyState(vk::kNonConvert)) &&
           IsDown(desktop_.GetKeyState(vk::kLeftButton));
}

void CopyGesture::Step(const std::optional<TrackedBrowser>& browser) {
    if (!IsWanted(browser)) return;

    running_ = true;
    PumpWhile(desktop_, [this] {
        return IsDown(desktop_.GetAsyncKeyState(vk::kNonConvert)) ||
               IsDown(desktop_.GetAsyncKeyState(vk::kLeftButton));
    });
    desktop_.Sleep(kAfterReleaseMs);
    clipboardViewer_.AwaitCopy();
    SendCtrlShortcut('A');
    desktop_.Sleep(kBetweenShortcutsMs);
    SendCtrlShortcut('C');
    desktop_.Sleep(kAfterCopyMs);
    AwaitTheCopy();
    clipboardViewer_.StopAwaitingCopy();
    running_ = false;
}

void CopyGesture::SendCtrlShortcut(std::uint16_t key) {
    const auto record = [this](std::uint16_t virtualKey, std::uint32_t flags) {
        InputRecord r;
        r.kind = InputRecord::Kind::Keyboard;
        r.virtualKey = virtualKey;
        r.scanCode = static_cast<std::uint16_t>(desktop_.MapVirtualKeyToScanCode(virtualKey));
        r.flags = keyeventf::kExtendedKey | flags;
        return r;
    };
    constexpr auto control = static_cast<std::uint16_t>(vk::kControl);
    const std::array<InputRecord, 4> chord = {record(control, 0), record(key, 0),
                                              record(key, keyeventf::kKeyUp),
                                              record(control, keyeventf::kKeyUp)};
    desktop_.SendInput({chord.begin(), chord.end()});
}

void CopyGesture::AwaitTheCopy() {
    const std::uint32_t start = desktop_.TickCount();
    while (clipboardViewer_.IsAwaitingCopy() &&
           std::abs(ElapsedSigned(desktop_.TickCount(), start)) < kCopyWaitMs) {
        desktop_.PumpMessages();
        desktop_.Sleep(kWaitPassMs);
        if (phase_.IsEnding()) break;
    }
}

}  // namespace quillmere
