#pragma once

#include <optional>
#include <string>
#include <string_view>

// The characters of a web address as browsers read them: ASCII classes, hex digits, a simple case
// mapping and UTF-8, shared by the host, the path and the patterns that match them.
namespace quillmere::web {

bool IsAsciiDigit(char32_t c);
bool IsAsciiAlpha(char32_t c);
int HexValue(char32_t c);           // -1 for a character that is no hex digit
char16_t HexDigit(unsigned value);  // upper case, as browsers write escapes

// A simple lower-case mapping, one code point to one, for the scripts whose case pairs sit
// side by side: enough that a host typed in capitals is the host a browser spells in small
// letters. Full Unicode case mapping and normalisation are left out on purpose: they would
// need tables larger than the rest of the program's text handling.
char32_t LowerCase(char32_t c);

void AppendUtf8(std::string& bytes, char32_t c);
// The code point at `i` (a surrogate pair as one), moving `i` past it; none for a lone half.
std::optional<char32_t> CodePointAt(std::u16string_view text, std::size_t& i);
// None for bytes that are not valid UTF-8 (overlong forms and surrogates included).
std::optional<std::u32string> DecodeUtf8(std::string_view bytes);

}  // namespace quillmere::web
