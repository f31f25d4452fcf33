#pragma once

// A PNG encoder small enough to need no library: 8-bit RGB, zlib "stored" blocks, no
// compression. Portable: no <windows.h>.

#include <cstdint>
#include <vector>

namespace quillmere::testing {

// Top-down rows of 4 bytes per pixel in the order B, G, R, A, as a 32-bit DIB section holds
// them; rows are packed (stride = 4 * width).
struct BgraImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;
};

// The alpha byte is dropped: a screen capture has none worth keeping. An image whose pixel
// buffer does not match its size encodes to an empty result.
std::vector<std::uint8_t> EncodePng(const BgraImage& image);

}  // namespace quillmere::testing
