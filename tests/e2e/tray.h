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

// The pop-up menu of `process`, once it shows.
std::optional<HWND> WaitForMenu(DWORD process);
// The tray icon pressed with the right button, as a person opens the menu; the menu once it
// shows. A menu that does not come leaves a screenshot of where the icon was looked for.
std::optional<HWND> OpenMenuFromTray(DWORD process);

}  // namespace quillmere::testing
