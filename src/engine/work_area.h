#pragma once

#include "platform/desktop_roles.h"
#include "platform/desktop_screens.h"
#include "platform/desktop_window_actions.h"
#include "platform/desktop_windows.h"

namespace quillmere {

// A window shown again comes back where it was, which may be on a monitor that has gone since,
// or partly off the one it is on: it is moved the least that puts it whole on the work area of
// the monitor nearest to it. A window without a rectangle (not made yet) is left alone.
void KeepOnWorkArea(DesktopRoles<DesktopWindows, DesktopWindowActions, DesktopScreens> desktop,
                    WindowHandle window);

}  // namespace quillmere
