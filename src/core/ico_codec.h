#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/icon_image.h"

namespace quillmere {

// The standard ICO file format. Writing stores one 32-bit image with its AND mask. Reading
// takes the best image a file offers and survives any damaged or hostile file: it returns
// nothing rather than reading out of bounds or allocating without limit.
//
// Writing: an image of 1..256 pixels a side whose vectors match its size; anything else gives
// an empty string. Pixels are stored as given (straight alpha); a mask byte is set or clear.
//
// Reading: BMP-style images of 1, 4, 8, 24 or 32 bits per pixel, each with its AND mask; PNG
// images are passed over. Among the images it can read it returns the largest, the deeper one
// on equal size. A damaged directory gives nothing; a damaged image is passed over like one it
// cannot read. The returned mask holds 0 or 1. An image without alpha (palette, 24-bit, or
// 32-bit whose alpha is zero everywhere) is opaque where the mask is clear and all zero where
// it is set, as Windows shows it; a 32-bit image with alpha keeps its pixels and mask as stored.
std::string EncodeIco(const IconImage& image);
std::optional<IconImage> DecodeIco(std::string_view bytes);

}  // namespace quillmere
