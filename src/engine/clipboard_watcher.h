#pragma once

#include <optional>
#include <string>

#include "engine/window_views.h"
#include "platform/desktop_clipboard.h"

namespace quillmere {

// The program window listens to the clipboard for the program's whole life, and acts on one
// change only: the copy that the copy gesture asked for. A listener is posted each change on its
// own, so a program that watches the clipboard too and stops answering holds up nothing here, and
// there is nothing to pass on.
class ClipboardWatcher {
  public:
    ClipboardWatcher(DesktopClipboard& clipboard, const ProgramWindowView& window);

    void Listen();
    void StopListening();

    // Only a change after AwaitCopy is acted on.
    void AwaitCopy() { awaitingCopy_ = true; }
    void StopAwaitingCopy() { awaitingCopy_ = false; }
    bool IsAwaitingCopy() const { return awaitingCopy_; }

    // WM_CLIPBOARDUPDATE: the awaited copy, when it is an address. The clipboard is read and let
    // go at once, before anything is done with the address.
    std::optional<std::u16string> TakeCopiedAddress();

  private:
    DesktopClipboard& clipboard_;
    const ProgramWindowView& window_;
    bool awaitingCopy_ = false;
};

}  // namespace quillmere
