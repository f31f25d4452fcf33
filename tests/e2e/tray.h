#pragma once

#include <windows.h>

#include <optional>

#include "driver.h"

namespace quillmere::testing {

// Where Wine's system tray shows the program's icon: the centre of that icon on the screen.
// The tests start one program with a tray icon at a time, and only this program's symbol is
// red there.
std::optional<POINT> WaitForTrayIcon(Milliseconds timeout);

// A right-button press and release at a screen point, as a person opens a context menu.
bool RightClickAt(POINT screenPoint);

}  // namespace quillmere::testing
