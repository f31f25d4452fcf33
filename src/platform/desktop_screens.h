#pragma once

#include <vector>

#include "platform/desktop_types.h"

namespace quillmere {

// The monitors and their work areas, where windows may be placed.
class DesktopScreens {
  public:
    virtual ~DesktopScreens() = default;

    [[nodiscard]] virtual std::vector<MonitorInfo> Monitors() = 0;
    [[nodiscard]] virtual Rect WorkAreaNearest(const Rect& area) = 0;
    [[nodiscard]] virtual Rect WorkAreaNearest(Point point) = 0;
};

}  // namespace quillmere
