#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop_types.h"

namespace quillmere {

// Top-level windows as the system keeps them: the one in front, titles, owners, places, states
// and children. What is done to a window is DesktopWindowActions.
class DesktopWindows {
  public:
    virtual ~DesktopWindows() = default;

    [[nodiscard]] virtual WindowHandle GetForegroundWindow() = 0;
    [[nodiscard]] virtual std::u16string GetWindowTitle(
        WindowHandle window) = 0;  // at most 1023 units
    [[nodiscard]] virtual ProcessId GetWindowProcessId(WindowHandle window) = 0;  // 0 when unknown
    [[nodiscard]] virtual std::optional<Rect> GetWindowRect(WindowHandle window) = 0;
    // What the user sees of the window (DWMWA_EXTENDED_FRAME_BOUNDS): the rectangle without the
    // invisible resize borders that Windows 10 and 11 put around it, and without the part of a
    // maximised window that hangs over the screen's edges. The window rectangle where the
    // composition does not answer.
    [[nodiscard]] virtual std::optional<Rect> GetVisibleFrame(WindowHandle window) = 0;
    // What tells a top-level page window from the windows around it: its owner (GW_OWNER, 0 for
    // none: dialogs are owned), the tool-window style, and the cloaking that hides a window on
    // another virtual desktop or a suspended app's frame while the system still keeps it "in
    // front" (DWMWA_CLOAKED).
    [[nodiscard]] virtual WindowHandle GetWindowOwner(WindowHandle window) = 0;
    [[nodiscard]] virtual bool IsToolWindow(WindowHandle window) = 0;
    [[nodiscard]] virtual bool IsCloaked(WindowHandle window) = 0;
    // The window's child windows, children's children included (EnumChildWindows).
    [[nodiscard]] virtual std::vector<WindowHandle> ChildWindows(WindowHandle window) = 0;
    [[nodiscard]] virtual bool IsIconic(WindowHandle window) = 0;
    [[nodiscard]] virtual bool IsZoomed(WindowHandle window) = 0;
    [[nodiscard]] virtual bool IsWindowVisible(WindowHandle window) = 0;  // false once destroyed
    [[nodiscard]] virtual WindowHandle GetDesktopWindow() = 0;
};

}  // namespace quillmere
