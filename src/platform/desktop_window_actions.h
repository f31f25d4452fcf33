#pragma once

#include <cstdint>
#include <string>

#include "platform/desktop_types.h"

namespace quillmere {

// What the program does to a window: show, z-order, activate, place, send a message, let the
// system move it, and hold the end of the session with a reason.
class DesktopWindowActions {
  public:
    virtual ~DesktopWindowActions() = default;

    virtual bool ShowWindow(WindowHandle window, ShowCommand command) = 0;
    // SetWindowPos with HWND_TOPMOST or HWND_NOTOPMOST; swpFlags are the caller's SWP_* bits
    // (SWP_NOMOVE | SWP_NOSIZE are always added: z-order only).
    [[nodiscard]] virtual bool SetTopmost(WindowHandle window, bool topmost,
                                          std::uint32_t swpFlags) = 0;
    [[nodiscard]] virtual bool SetForegroundWindow(WindowHandle window) = 0;
    // Moves and sizes the window, its z-order and activation left as they are.
    [[nodiscard]] virtual bool PlaceWindow(WindowHandle window, const Rect& bounds) = 0;
    virtual std::intptr_t SendWindowMessage(WindowHandle window, std::uint32_t message,
                                            std::uintptr_t wParam, std::intptr_t lParam) = 0;
    // ReleaseCapture, then WM_SYSCOMMAND SC_MOVE|HTCAPTION: the system moves the window with the
    // pointer and returns when the button is released.
    virtual void MoveWindowWithPointer(WindowHandle window) = 0;
    // ShutdownBlockReasonCreate / Destroy: while blocked, the end of the Windows session names
    // the reason instead of calling the program unresponsive.
    virtual void BlockSessionEnd(WindowHandle window, const std::u16string& reason) = 0;
    virtual void UnblockSessionEnd(WindowHandle window) = 0;
};

}  // namespace quillmere
