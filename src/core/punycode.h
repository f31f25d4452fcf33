#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillmere {

// Punycode (RFC 3492): the one way an internationalised host label is written in ASCII, the
// part after "xn--". Code points are whole (not UTF-16 units) because the algorithm counts them.

// None when a code point is no Unicode scalar value (a surrogate, above U+10FFFF) or the deltas
// overflow the RFC's 32-bit arithmetic. Basic code points (below U+0080) are copied as they are.
std::optional<std::u16string> EncodePunycode(std::u32string_view codePoints);

// None for text that is not Punycode: a character that is no digit, an unfinished number, an
// overflow, a non-ASCII unit before the delimiter, or a decoded value that is no scalar value.
// Digits take either case.
std::optional<std::u32string> DecodePunycode(std::u16string_view encoded);

}  // namespace quillmere
