#include "engine/hotkey_capture.h"

#include "core/texts.h"
#include "engine/messages.h"
#include "platform/desktop_clock.h"
#include "settings/config_schema.h"

namespace quillmere {

namespace {

constexpr std::int32_t kCaptureMs = 10000;

}  // namespace

void HotkeyCapture::CloseIfExpired() {
    if (openedAt_ && ElapsedSigned(clock_.TickCount(), *openedAt_) > kCaptureMs) Close();
}

void HotkeyCapture::OnChangeButton(int slot) {
    if (!slots_.IsValid(slot)) return;
    ShowInformation(dialogs_, settingsWindow_.Handle(), Text(TextId::HotkeyCapturePrompt));
    Open();
    settingsWindow_.FocusHotkeyEdit(slot);
}

void HotkeyCapture::OnKey(int slot, std::int32_t virtualKey) {
    if (!IsOpen() || !slots_.IsValid(slot)) return;
    if (virtualKey == vk::kControl) {
        ShowInformation(dialogs_, settingsWindow_.Handle(), Text(TextId::CtrlRefused));
        return;
    }
    if (virtualKey == vk::kNonConvert) {
        ShowInformation(dialogs_, settingsWindow_.Handle(), Text(TextId::NonConvertRefused));
        return;
    }
    // An input method that still holds the key gives no key to name: the capture waits for the
    // next one, as the user would expect of a key that did nothing.
    if (virtualKey == vk::kProcessKey) return;
    // The scan code alone, without the extended-key bit: the name is the one the keyboard's
    // layout gives that key position.
    const std::uint32_t scanCode =
        input_.MapVirtualKeyToScanCode(static_cast<std::uint32_t>(virtualKey));
    Close();
    const std::u16string name =
        input_.KeyNameText(static_cast<std::int32_t>((scanCode & 0xFF) << 16));
    if (name.empty()) {
        dialogs_.ShowPlainMessage(Text(TextId::HotkeyNameFailed));
        return;
    }
    const std::u16string label = u"[" + name + u"]";
    for (int other = 0; other < slots_.Count(); ++other) {
        if (slots_.At(other).hotkey == virtualKey) {
            ShowInformation(dialogs_, settingsWindow_.Handle(), Text(TextId::HotkeyTaken, label));
            return;
        }
    }
    Take(slot, virtualKey, label);
}

// Stored at once, so a key the user set survives whatever happens before the window is closed.
void HotkeyCapture::Take(int slot, std::int32_t virtualKey, std::u16string label) {
    slots_.SetHotkey(slot, virtualKey, std::move(label));
    UpdateConfig(dialogs_, store_, settingsWindow_.Handle(), [this, slot](IniDocument& ini) {
        config::WriteSlotHotkey(ini, slot, slots_.At(slot));
    });
}

}  // namespace quillmere
