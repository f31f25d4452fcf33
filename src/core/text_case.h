#pragma once

#include <string_view>

namespace quillmere {

// Case folding that is the same on every system: one code unit to its upper-case partner where
// the pair is one-to-one and both halves are single units (ASCII, Latin-1, basic Greek and
// Cyrillic, fullwidth Latin); anything else compares as itself.
char16_t FoldCase(char16_t c);
bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b);

}  // namespace quillmere
