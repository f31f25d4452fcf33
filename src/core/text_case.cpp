/*
 * Compares text unit by unit after folding small letters to capitals by fixed offsets, without
 * locale.
 */
#include "core/text_case.h"

namespace quillmere {

char16_t FoldCase(char16_t c) {
    if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
    // Without the exception ÷ (0xF7) would fold to × (0xD7). ÿ is left out because its capital
    // lies outside Latin-1.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) ||     // Latin-1 à..þ without ÷
        (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) ||  // Greek α..ω without final sigma
        (c >= 0x430 && c <= 0x44F) ||                // Cyrillic а..я
        (c >= 0xFF41 && c <= 0xFF5A)) {              // fullwidth ａ..ｚ
        return static_cast<char16_t>(c - 0x20);
    }
    if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);  // Cyrillic ѐ..џ
    return c;
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Equal units skip the folding.
        if (a[i] != b[i] && FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

}  // namespace quillmere
