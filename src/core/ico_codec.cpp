#include "core/ico_codec.h"

namespace quillmere {

std::string EncodeIco(const IconImage&) { return {}; }
std::optional<IconImage> DecodeIco(std::string_view) { return std::nullopt; }

}  // namespace quillmere
