#include "engine/clipboard_watcher.h"

#include "core/launch_command.h"
#include "platform/clipboard_scope.h"

namespace quillmere {

ClipboardWatcher::ClipboardWatcher(DesktopClipboard& clipboard, const ProgramWindowView& window)
    : clipboard_(clipboard), window_(window) {}

void ClipboardWatcher::Listen() {
    awaitingCopy_ = false;
    // Without the listener the copy gesture never hears of its copy and gives up after its wait;
    // everything else goes on, so there is nothing to tell the user at the start.
    (void)clipboard_.AddClipboardFormatListener(window_.Handle());
}

void ClipboardWatcher::StopListening() {
    // The window is on its way out; the system drops a destroyed window's listener either way.
    (void)clipboard_.RemoveClipboardFormatListener(window_.Handle());
}

std::optional<std::u16string> ClipboardWatcher::TakeCopiedAddress() {
    if (!awaitingCopy_) return std::nullopt;
    // Read and let go at once: other programs that watch the clipboard open it on every change.
    const ClipboardScope clipboard(clipboard_, window_.Handle());
    if (!clipboard.IsOpen() || !clipboard_.ClipboardHasText()) return std::nullopt;
    awaitingCopy_ = false;
    std::u16string text = clipboard_.GetClipboardText();
    if (!IsHandOverUrl(text)) return std::nullopt;
    return text;
}

}  // namespace quillmere
