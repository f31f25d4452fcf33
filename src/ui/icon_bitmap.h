#pragma once

#include <windows.h>

#include "core/icon_image.h"
#include "platform/win32/scoped_win.h"

namespace quillmere::ui {

// An icon handle made from pixels, for drawing a slot's picture.
win32::UniqueIcon CreateIconFromImage(const IconImage& image);

}  // namespace quillmere::ui
