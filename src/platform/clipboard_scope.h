#pragma once

#include "platform/desktop.h"

namespace quillmere {

// Holds one counted open of the clipboard for a scope.
class ClipboardScope {
public:
    ClipboardScope(Desktop& desktop, WindowHandle owner)
        : desktop_(desktop), open_(desktop.OpenClipboard(owner)) {}
    ClipboardScope(const ClipboardScope&) = delete;
    ClipboardScope& operator=(const ClipboardScope&) = delete;
    ~ClipboardScope() {
        if (open_) desktop_.CloseClipboard();
    }
    bool IsOpen() const { return open_; }

private:
    Desktop& desktop_;
    bool open_;
};

}  // namespace quillmere
