#include "engine/work_area.h"

#include <optional>

#include "core/geometry.h"

namespace quillmere {

void KeepOnWorkArea(DesktopRoles<DesktopWindows, DesktopWindowActions, DesktopScreens> desktop,
                    WindowHandle window) {
    DesktopWindows& windows = desktop;
    const std::optional<Rect> bounds = windows.GetWindowRect(window);
    if (!bounds) return;
    const Rect kept =
        KeptOnWorkArea(*bounds, static_cast<DesktopScreens&>(desktop).WorkAreaNearest(*bounds));
    // A refused move leaves the window where it was; the next show tries again.
    if (kept != *bounds)
        (void)static_cast<DesktopWindowActions&>(desktop).PlaceWindow(window, kept);
}

}  // namespace quillmere
