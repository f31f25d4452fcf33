/*
 * Classifies, maps and converts address characters by plain comparisons and bit arithmetic, with
 * no locale and no shared state. CodePointAt turns UTF-16 into whole code points and AppendUtf8
 * turns those into bytes; for a host, DecodeUtf8 then checks the bytes and gives code points
 * again. Bad input comes back as -1 or an empty optional.
 */
#include "core/web_text.h"

namespace quillmere::web {

bool IsAsciiDigit(char32_t c) {
    return c >= u'0' && c <= u'9';
}

bool IsAsciiAlpha(char32_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Takes either case, so "4a" and "4A" both combine to 4 * 16 + 10 = 74.
int HexValue(char32_t c) {
    if (IsAsciiDigit(c)) return static_cast<int>(c - u'0');
    if (c >= u'a' && c <= u'f') return static_cast<int>(c - u'a' + 10);
    if (c >= u'A' && c <= u'F') return static_cast<int>(c - u'A' + 10);
    return -1;
}

// Expects a value below 16, such as one half of a byte.
char16_t HexDigit(unsigned value) {
    return static_cast<char16_t>(value < 10 ? u'0' + value : u'A' + (value - 10));
}

char32_t LowerCase(char32_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? c + 0x20 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1 À..Þ without ×
    if (c >= 0x100 && c <= 0x17F) {                            // Latin Extended-A
        // Must precede the parity rule, which would send U+0130 to U+0131 and U+0138 to U+0139.
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        if (c == 0x178) return 0xFF;
        // Capitals are even in the rest of the block but odd in these two runs: U+0100 gives
        // U+0101, U+0139 gives U+013A.
        const bool oddIsUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        const bool isUpper = oddIsUpper ? (c % 2 == 1) : (c % 2 == 0);
        return isUpper ? c + 1 : c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;  // Greek Α..Ω
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 0x25;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 0x3F;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;  // Cyrillic А..Я
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;  // Cyrillic Ѐ..Џ
    return c;
}

// Expects a real code point, as surrogates are not filtered here; U+00E9 becomes C3 A9.
void AppendUtf8(std::string& bytes, char32_t c) {
    if (c < 0x80) {
        bytes += static_cast<char>(c);
    } else if (c < 0x800) {
        bytes += static_cast<char>(0xC0 | (c >> 6));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes += static_cast<char>(0xE0 | (c >> 12));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (c >> 18));
        bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code point at `i` (a surrogate pair read whole); None for a lone surrogate.
std::optional<char32_t> CodePointAt(std::u16string_view text, std::size_t& i) {
    // Needs `i` below the text's size. It moves before any check, so a caller that replaces a lone
    // surrogate still advances.
    const char16_t unit = text[i++];
    if (unit < 0xD800 || unit > 0xDFFF) return unit;
    if (unit > 0xDBFF || i >= text.size() || text[i] < 0xDC00 || text[i] > 0xDFFF)
        return std::nullopt;
    const char16_t low = text[i++];
    // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
    return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
}

// Strict UTF-8: no overlong form, no surrogate, nothing past U+10FFFF.
std::optional<std::u32string> DecodeUtf8(std::string_view bytes) {
    std::u32string decoded;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i++]);
        if (lead < 0x80) {
            decoded += lead;
            continue;
        }
        int more = 0;
        char32_t c = 0;
        char32_t least = 0;
        // C0 and C1 could begin only overlong forms, so they are refused as leads.
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1, c = lead & 0x1F, least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2, c = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3, c = lead & 0x07, least = 0x10000;
        } else {
            return std::nullopt;
        }
        for (; more > 0; --more) {
            if (i >= bytes.size()) return std::nullopt;
            const auto next = static_cast<unsigned char>(bytes[i++]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        // The lead byte cannot settle this alone: E0 80 80 gives 0, below 0x800, and F4 90 80 80
        // gives 0x110000.
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        decoded += c;
    }
    return decoded;
}

}  // namespace quillmere::web
