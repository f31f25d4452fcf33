#include "engine/clipboard_viewer.h"

#include "core/launch_command.h"
#include "platform/clipboard_scope.h"

namespace quillmere {

ClipboardViewer::ClipboardViewer(Roles desktop, const ProgramWindowView& window)
    : windowActions_(desktop), clipboard_(desktop), window_(window) {}

void ClipboardViewer::Join() {
    awaitingCopy_ = false;
    nextViewer_ = clipboard_.SetClipboardViewer(window_.Handle());
}

void ClipboardViewer::Leave() {
    // The program is leaving: a chain that refuses is mended by the system when the window goes.
    (void)clipboard_.ChangeClipboardChain(window_.Handle(), nextViewer_);
}

std::optional<std::u16string> ClipboardViewer::TakeCopiedAddress() {
    if (!awaitingCopy_) return std::nullopt;
    // Read and let go at once: other programs that watch the clipboard open it on every change.
    const ClipboardScope clipboard(clipboard_, window_.Handle());
    // A clipboard that won't open or holds no text leaves the wait on, so a later change can still
    // bring the copy.
    if (!clipboard.IsOpen() || !clipboard_.ClipboardHasText()) return std::nullopt;
    // Text of any kind ends the wait, even when it is no address.
    awaitingCopy_ = false;
    std::u16string text = clipboard_.GetClipboardText();
    if (!IsHandOverUrl(text)) return std::nullopt;
    return text;
}

void ClipboardViewer::PassChangeOn() {
    windowActions_.SendWindowMessage(nextViewer_, wm::kDrawClipboard, 0, 0);
}

std::intptr_t ClipboardViewer::OnChainChanged(WindowHandle leaving, WindowHandle next) {
    if (nextViewer_ == leaving) {
        nextViewer_ = next;
        return 0;
    }
    return windowActions_.SendWindowMessage(nextViewer_, wm::kChangeCbChain, leaving,
                                            static_cast<std::intptr_t>(next));
}

}  // namespace quillmere
