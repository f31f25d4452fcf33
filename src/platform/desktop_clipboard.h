#pragma once

#include <string>

#include "platform/desktop_types.h"

namespace quillmere {

// The clipboard's text, and the clipboard format listeners: each listening window is posted
// WM_CLIPBOARDUPDATE after every change, on its own, so no other program's window stands between
// a change and this program.
class DesktopClipboard {
  public:
    virtual ~DesktopClipboard() = default;

    // Opens nest: each successful open needs one close, and the program may open again while
    // it holds the clipboard. An open for no window (0) opens it for the program's own window
    // where the desktop knows it, so what the program writes has an owner.
    [[nodiscard]] virtual bool OpenClipboard(WindowHandle owner) = 0;
    virtual void CloseClipboard() = 0;
    [[nodiscard]] virtual bool ClipboardHasText() = 0;
    [[nodiscard]] virtual std::u16string GetClipboardText() = 0;  // empty when there is none
    [[nodiscard]] virtual bool SetClipboardText(const std::u16string& text) = 0;
    [[nodiscard]] virtual bool EmptyClipboard() = 0;
    [[nodiscard]] virtual bool AddClipboardFormatListener(WindowHandle listener) = 0;
    [[nodiscard]] virtual bool RemoveClipboardFormatListener(WindowHandle listener) = 0;
};

}  // namespace quillmere
