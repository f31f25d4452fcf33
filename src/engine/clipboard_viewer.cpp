#include "engine/clipboard_viewer.h"

#include "core/launch_command.h"
#include "engine/hand_off.h"
#include "platform/clipboard_scope.h"

namespace quillmere {

ClipboardViewer::ClipboardViewer(Roles desktop, const SettingsView& window)
    : windows_(desktop), clipboard_(desktop), window_(window) {}

void ClipboardViewer::Join() {
    awaitingCopy_ = false;
    nextViewer_ = clipboard_.SetClipboardViewer(window_.Handle());
}

void ClipboardViewer::Leave() { clipboard_.ChangeClipboardChain(window_.Handle(), nextViewer_); }

void ClipboardViewer::OnClipboardChanged(HandOff& handOff) {
    if (awaitingCopy_) {
        // The hand-off runs while the clipboard is held: its own reads open it again.
        ClipboardScope clipboard(clipboard_, window_.Handle());
        if (clipboard.IsOpen() && clipboard_.ClipboardHasText()) {
            const std::u16string text = clipboard_.GetClipboardText();
            if (IsHandOverUrl(text)) handOff.Open(text);
            awaitingCopy_ = false;
        }
    }
    // Passed on only after the handling, so the next viewer hears of it after the hand-off.
    windows_.SendWindowMessage(nextViewer_, wm::kDrawClipboard, 0, 0);
}

std::intptr_t ClipboardViewer::OnChainChanged(WindowHandle leaving, WindowHandle next) {
    if (nextViewer_ == leaving) {
        nextViewer_ = next;
        return 0;
    }
    return windows_.SendWindowMessage(nextViewer_, wm::kChangeCbChain, leaving,
                                      static_cast<std::intptr_t>(next));
}

}  // namespace quillmere
