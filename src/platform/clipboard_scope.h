#pragma once

#include "platform/desktop_clipboard.h"

namespace quillmere {

// Holds one counted open of the clipboard for a scope.
class ClipboardScope {
  public:
    ClipboardScope(DesktopClipboard& clipboard, WindowHandle owner)
        : clipboard_(clipboard), open_(clipboard.OpenClipboard(owner)) {}
    ClipboardScope(const ClipboardScope&) = delete;
    ClipboardScope& operator=(const ClipboardScope&) = delete;
    ~ClipboardScope() {
        if (open_) clipboard_.CloseClipboard();
    }
    bool IsOpen() const { return open_; }

  private:
    DesktopClipboard& clipboard_;
    bool open_;
};

}  // namespace quillmere
