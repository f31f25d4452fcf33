#include "fuzz_targets.h"

namespace quillmere::fuzz {

void IcoOnce(const std::uint8_t*, std::size_t) {}

}  // namespace quillmere::fuzz
