#pragma once

#include <cstdint>
#include <string>

#include "platform/desktop_types.h"

namespace quillmere {

// How wide a text is drawn in a font, which sizes the labels and lists that show it.
class DesktopTextMetrics {
  public:
    virtual ~DesktopTextMetrics() = default;

    [[nodiscard]] virtual std::int32_t MeasureTextWidth(const FontSpec& font,
                                                        const std::u16string& text) = 0;
};

}  // namespace quillmere
