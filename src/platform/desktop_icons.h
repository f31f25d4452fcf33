#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/icon_image.h"
#include "platform/desktop_types.h"

namespace quillmere {

// Icons of executables and windows, and the images they hold.
class DesktopIcons {
  public:
    virtual ~DesktopIcons() = default;

    [[nodiscard]] virtual IconHandle ExtractExecutableIcon(const std::u16string& executable,
                                                           std::uint32_t index) = 0;
    // WM_GETICON with a bounded wait, so a window that stops answering cannot hold the program.
    [[nodiscard]] virtual IconHandle GetWindowIcon(WindowHandle window, IconSize size,
                                                   std::uint32_t timeoutMs) = 0;
    [[nodiscard]] virtual IconHandle GetClassSmallIcon(WindowHandle window) = 0;  // GCL_HICONSM
    [[nodiscard]] virtual std::optional<IconImage> ReadIconImage(IconHandle icon) = 0;
    // Releases an icon this program owns (from ExtractExecutableIcon); never one a window lent.
    virtual void DestroyIcon(IconHandle icon) = 0;
};

}  // namespace quillmere
