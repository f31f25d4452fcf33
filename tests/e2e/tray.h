#pragma once

#include <windows.h>

#include <optional>

#include "driver.h"

namespace quillmere::testing {

// Where Wine's system tray shows the program's icon: the centre of that icon on the screen.
// Wine's explorer draws each icon as a small window of its own at the edge of the virtual
// desktop; the tests start one program with a tray icon at a time.
std::optional<POINT> WaitForTrayIcon(Milliseconds timeout);

// A right-button press and release at a screen point, as a person opens a context menu.
bool RightClickAt(POINT screenPoint);

}  // namespace quillmere::testing
