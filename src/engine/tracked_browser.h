#pragma once

#include <optional>

#include "core/geometry.h"
#include "engine/icon_placement.h"
#include "platform/desktop_types.h"

namespace quillmere {

// A registered browser window the tracker found in front and put the icon on.
struct TrackedBrowser {
    WindowHandle window = 0;
    int slot = 0;
    Rect rect;  // the visible frame: what the user sees of the window, and presses on
    IconPlacement placement = IconPlacement::Inside;
};

}  // namespace quillmere
