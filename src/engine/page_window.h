#pragma once

#include <optional>
#include <string>

#include "platform/desktop_types.h"
#include "platform/desktop_windows.h"
#include "settings/browser_identity.h"

namespace quillmere {

// A browser's page window is a top-level window of its own: not owned (its Save-as and print
// dialogs are), not a tool window, and not cloaked (on another virtual desktop, or a frame the
// system keeps without showing).
bool IsTopLevelPageWindow(DesktopWindows& windows, WindowHandle window);

// The image path of the process that shows the window's page. A Store app's frame belongs to
// ApplicationFrameHost.exe; the app's own process is the one with a child window in it. None
// while such a frame holds no window of another process yet (the app is still starting); empty
// when the process cannot be read.
std::optional<std::u16string> PageProcessPath(DesktopWindows& windows, BrowserIdentity& identity,
                                              WindowHandle window);

}  // namespace quillmere
