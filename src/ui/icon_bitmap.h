#pragma once

#include <windows.h>

#include "core/icon_image.h"
#include "platform/win32/scoped_win.h"

namespace quillmere::ui {

// An icon handle made from pixels, for drawing a slot's picture `side` pixels a side. The icon is
// made at that size, so the system draws it one to one rather than stretching it.
win32::UniqueIcon CreateIconFromImage(const IconImage& image, int side);

}  // namespace quillmere::ui
