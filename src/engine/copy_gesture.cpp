// The clipboard watcher and the copy gesture: NonConvert + a left click in a registered browser
// types Ctrl+A, Ctrl+C into it, and the copied address comes back through the viewer chain.

#include <cstdlib>

#include "core/launch_command.h"
#include "engine/icon_form.h"
#include "engine/settings_controller.h"
#include "platform/clipboard_scope.h"
#include "platform/waiting.h"

namespace quillmere {

namespace {

constexpr std::uint32_t kAfterReleaseMs = 100;
constexpr std::uint32_t kBetweenShortcutsMs = 100;
constexpr std::uint32_t kAfterCopyMs = 500;
constexpr std::int32_t kCopyWaitMs = 5000;

bool IsDown(std::int16_t state) { return state < 0; }

}  // namespace

void TForm1::WMDrawClipboard() {
    if (FReceiveFlag) {
        // The hand-off runs while the clipboard is held: its own reads open it again.
        ClipboardScope clipboard(desktop_, view_.Handle());
        if (clipboard.IsOpen() && desktop_.ClipboardHasText()) {
            const std::u16string text = desktop_.GetClipboardText();
            if (IsHandOverUrl(text)) OpenInTargetBrowser(text);
            FReceiveFlag = false;
        }
    }
    // Passed on only after the handling, so the next viewer hears of it after the hand-off.
    desktop_.SendWindowMessage(FhNextClipboardViewer, wm::kDrawClipboard, 0, 0);
}

void TForm1::AddKeyInput(std::uint8_t key, std::uint32_t flags) {
    ++KeyInputCount;
    KeyInputs.resize(static_cast<std::size_t>(KeyInputCount));
    InputRecord& record = KeyInputs.back();
    record = InputRecord{};
    record.kind = InputRecord::Kind::Keyboard;
    record.virtualKey = key;
    record.scanCode = static_cast<std::uint16_t>(desktop_.MapVirtualKeyToScanCode(key));
    record.flags = keyeventf::kExtendedKey | flags;
}

void TForm1::SendCtrlShortcut(std::uint8_t key) {
    KeyInputCount = 0;
    constexpr auto control = static_cast<std::uint8_t>(vk::kControl);
    AddKeyInput(control, 0);
    AddKeyInput(key, 0);
    AddKeyInput(key, keyeventf::kKeyUp);
    AddKeyInput(control, keyeventf::kKeyUp);
    desktop_.SendInput(KeyInputs);
}

void TForm1::CopyGestureStep(int slot, const Rect& browserRect) {
    if (slot < 0 || IsBrowserChangingByNonConvert) return;
    if (iconForm_ && slot == iconForm_->NoHotKeyBrowserID) return;
    if (!browserRect.Contains(desktop_.GetCursorPos())) return;
    if (!IsDown(desktop_.GetKeyState(vk::kNonConvert)) || !IsDown(desktop_.GetKeyState(vk::kLeftButton)))
        return;

    IsBrowserChangingByNonConvert = true;
    PumpWhile(desktop_, [this] {
        return IsDown(desktop_.GetAsyncKeyState(vk::kNonConvert)) ||
               IsDown(desktop_.GetAsyncKeyState(vk::kLeftButton));
    });
    desktop_.Sleep(kAfterReleaseMs);
    FReceiveFlag = true;
    SendCtrlShortcut('A');
    desktop_.Sleep(kBetweenShortcutsMs);
    SendCtrlShortcut('C');
    desktop_.Sleep(kAfterCopyMs);

    const std::uint32_t start = desktop_.TickCount();
    while (FReceiveFlag && std::abs(ElapsedSigned(desktop_.TickCount(), start)) < kCopyWaitMs) {
        desktop_.PumpMessages();
        desktop_.Sleep(kWaitPassMs);
        if (IsEnding) break;
    }
    FReceiveFlag = false;
    IsBrowserChangingByNonConvert = false;
}

}  // namespace quillmere
