#pragma once

#include <string>
#include <string_view>

namespace quillmere::web {

// The path from its first separator as a browser sends it: '\\' read as '/', "." and ".."
// segments resolved, characters beyond ASCII and spaces percent-encoded in UTF-8, escapes of
// unreserved characters decoded, the other escapes' hex in capitals, a stray '%' as %25; "/" at
// the least.
std::u16string CanonicalPath(std::u16string_view path);

}  // namespace quillmere::web
