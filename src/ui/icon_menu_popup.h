#pragma once

#include <windows.h>

#include "engine/icon_menu.h"
#include "engine/window_views.h"

namespace quillmere::ui {

// Pops the icon menu up at a screen point and carries out the chosen command once the menu is
// closed. `owner` comes to the front first, so a click anywhere else closes the menu. True when
// a command was chosen.
bool PopUpIconMenu(HWND owner, IconMenu& menu, IconWindowView& iconWindow, POINT at);

}  // namespace quillmere::ui
