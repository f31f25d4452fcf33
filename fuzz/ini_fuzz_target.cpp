#include "fuzz_targets.h"

namespace quillmere::fuzz {

void IniOnce(const std::uint8_t*, std::size_t) {}

}  // namespace quillmere::fuzz
