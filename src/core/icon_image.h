#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillmere {

// Pixels of an icon, straight (not premultiplied) BGRA as 0xAARRGGBB values, rows top to
// bottom. The mask holds one byte per pixel, non-zero where the AND mask makes the pixel
// transparent.
struct IconImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> bgra;
    std::vector<std::uint8_t> transparentMask;
    friend bool operator==(const IconImage&, const IconImage&) = default;
};

// Windows draws an icon whose colour pixels carry no alpha at all (palette, 24-bit, or 32-bit
// with alpha zero everywhere) through its AND mask alone. Gives such an image the alpha that
// shows it the same way: opaque where the mask is clear, all zero where it is set. An image
// with alpha anywhere is left as it is.
inline void TakeTransparencyFromMaskWithoutAlpha(IconImage& image) {
    const bool hasAlpha = std::any_of(image.bgra.begin(), image.bgra.end(),
                                      [](std::uint32_t p) { return (p >> 24) != 0; });
    if (hasAlpha) return;
    const std::size_t count = std::min(image.bgra.size(), image.transparentMask.size());
    for (std::size_t i = 0; i < count; ++i)
        image.bgra[i] = image.transparentMask[i] ? 0 : (image.bgra[i] | 0xFF000000);
}

}  // namespace quillmere
