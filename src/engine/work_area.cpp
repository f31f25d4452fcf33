#include "engine/work_area.h"

#include <optional>

#include "core/geometry.h"

namespace quillmere {

void KeepOnWorkArea(DesktopRoles<DesktopWindows, DesktopScreens> desktop, WindowHandle window) {
    DesktopWindows& windows = desktop;
    const std::optional<Rect> bounds = windows.GetWindowRect(window);
    if (!bounds) return;
    const Rect kept =
        KeptOnWorkArea(*bounds, static_cast<DesktopScreens&>(desktop).WorkAreaNearest(*bounds));
    if (kept != *bounds) windows.PlaceWindow(window, kept);
}

}  // namespace quillmere
