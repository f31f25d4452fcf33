#include "fakes/fake_text_metrics.h"

#include <algorithm>

namespace quillmere::fakes {

std::int32_t FakeTextMetrics::MeasureTextWidth(const FontSpec& font, const std::u16string& text) {
    // A deterministic metric: half an em for ASCII, a full em for anything wider.
    const std::int32_t em = font.pointSize * font.dpi / 72;
    std::int32_t width = 0;
    for (char16_t unit : text) width += unit < 0x80 ? std::max(1, em / 2) : em;
    return width;
}

}  // namespace quillmere::fakes
