#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/icon_image.h"

namespace quillmere {

// The standard ICO file format. Writing stores one 32-bit image with its AND mask. Reading
// takes the best image a file offers and survives any damaged or hostile file: it returns
// nothing rather than reading out of bounds or allocating without limit.
std::string EncodeIco(const IconImage& image);
std::optional<IconImage> DecodeIco(std::string_view bytes);

}  // namespace quillmere
