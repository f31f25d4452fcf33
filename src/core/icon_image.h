#pragma once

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

}  // namespace quillmere
