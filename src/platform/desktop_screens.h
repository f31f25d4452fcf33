#pragma once

#include <vector>

#include "platform/desktop_types.h"

namespace quillmere {

// The monitors and their work areas, where windows may be placed.
class DesktopScreens {
  public:
    virtual ~DesktopScreens() = default;

    virtual std::vector<MonitorInfo> Monitors() = 0;
    virtual Rect WorkAreaNearest(const Rect& area) = 0;
    virtual Rect WorkAreaNearest(Point point) = 0;
};

}  // namespace quillmere
