#include "core/link_pattern.h"

#include <array>
#include <cstdint>
#include <vector>

#include "core/punycode.h"
#include "core/text_case.h"

namespace quillmere {

namespace {

// Who wrote the host: an address comes from anywhere and is read as a browser reads it; a
// pattern is typed by the user, in the narrow alphabet DNS names use, with `*`.
enum class Writer { Address, Pattern };

bool IsAsciiDigit(char32_t c) {
    return c >= u'0' && c <= u'9';
}

bool IsAsciiAlpha(char32_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

int HexValue(char32_t c) {
    if (IsAsciiDigit(c)) return static_cast<int>(c - u'0');
    if (c >= u'a' && c <= u'f') return static_cast<int>(c - u'a' + 10);
    if (c >= u'A' && c <= u'F') return static_cast<int>(c - u'A' + 10);
    return -1;
}

char16_t HexDigit(unsigned value) {
    return static_cast<char16_t>(value < 10 ? u'0' + value : u'A' + (value - 10));
}

// A simple lower-case mapping, one code point to one, for the scripts whose case pairs sit
// side by side: enough that a host typed in capitals is the host a browser spells in small
// letters. Full Unicode case mapping and normalisation are left out on purpose: they would
// need tables larger than the rest of the program's text handling.
char32_t LowerCase(char32_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? c + 0x20 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1 À..Þ without ×
    if (c >= 0x100 && c <= 0x17F) {                            // Latin Extended-A
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        if (c == 0x178) return 0xFF;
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

// Characters a browser drops from a host without a trace (soft hyphen, zero-width space and
// the like): `exa\u00ADmple.com` is example.com.
bool IsIgnoredInHost(char32_t c) {
    return c == 0xAD || c == 0x34F || (c >= 0x180B && c <= 0x180D) || c == 0x200B || c == 0x2060 ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

// Characters beyond ASCII that no host holds: controls, spaces, joiners, direction marks (which
// can make a host read as another), specials and the replacement character.
bool IsForbiddenBeyondAscii(char32_t c) {
    return c <= 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           (c >= 0x200C && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) || c == 0x205F ||
           (c >= 0x2066 && c <= 0x2069) || c == 0x3000 || (c >= 0xFFF0 && c <= 0xFFFF);
}

// What a host's code point becomes before its labels are read: the full stops of East Asian
// input to '.', fullwidth ASCII to ASCII, then lower case. Zero for a code point that goes.
char32_t MapHostCodePoint(char32_t c) {
    if (IsIgnoredInHost(c)) return 0;
    if (c == 0x3002 || c == 0xFF0E || c == 0xFF61) return u'.';
    if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;
    return LowerCase(c);
}

bool IsAllowedInLabel(char32_t c, Writer writer) {
    if (c >= 0x80) return !IsForbiddenBeyondAscii(c);
    if (writer == Writer::Pattern)
        return (c >= u'a' && c <= u'z') || IsAsciiDigit(c) || c == u'-' || c == u'_' || c == u'*';
    // What a browser refuses in a host, and `*`, which no name DNS resolves holds and which
    // would only make a pattern's wildcard match itself.
    if (c <= 0x20 || c == 0x7F) return false;
    return std::u16string_view(u"#%/:<>?@[\\]^|*").find(static_cast<char16_t>(c)) ==
           std::u16string_view::npos;
}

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
    const char16_t unit = text[i++];
    if (unit < 0xD800 || unit > 0xDFFF) return unit;
    if (unit > 0xDBFF || i >= text.size() || text[i] < 0xDC00 || text[i] > 0xDFFF)
        return std::nullopt;
    const char16_t low = text[i++];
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
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        decoded += c;
    }
    return decoded;
}

// The host's code points, percent-encoding decoded for an address as a browser does: the
// escapes are UTF-8 bytes, and with the rest of the host they must make valid UTF-8.
std::optional<std::u32string> HostCodePoints(std::u16string_view written, Writer writer) {
    std::string bytes;
    for (std::size_t i = 0; i < written.size();) {
        if (writer == Writer::Address && written[i] == u'%' && i + 2 < written.size() &&
            HexValue(written[i + 1]) >= 0 && HexValue(written[i + 2]) >= 0) {
            bytes += static_cast<char>(HexValue(written[i + 1]) * 16 + HexValue(written[i + 2]));
            i += 3;
            continue;
        }
        const std::optional<char32_t> c = CodePointAt(written, i);
        if (!c) return std::nullopt;
        AppendUtf8(bytes, *c);
    }
    return DecodeUtf8(bytes);
}

bool IsAscii(std::u32string_view text) {
    for (const char32_t c : text)
        if (c >= 0x80) return false;
    return true;
}

std::u16string AsciiText(std::u32string_view text) {
    return std::u16string(text.begin(), text.end());
}

// One label in the form DNS spells it. A label beyond ASCII becomes its xn-- form; an xn--
// label is decoded and encoded again, so that either spelling of a name ends up the same.
std::optional<std::u16string> CanonicalLabel(std::u32string_view label, Writer writer) {
    if (label.size() > kMaxRuleLabelUnits) return std::nullopt;
    for (const char32_t c : label)
        if (!IsAllowedInLabel(c, writer)) return std::nullopt;
    const bool wildcard = label.find(U'*') != std::u32string_view::npos;
    std::u32string unicode;
    std::u32string_view toEncode = label;
    if (IsAscii(label)) {
        if (!label.starts_with(U"xn--") || wildcard) return AsciiText(label);
        const std::optional<std::u32string> decoded = DecodePunycode(AsciiText(label.substr(4)));
        if (!decoded) return std::nullopt;
        for (const char32_t c : *decoded) {
            const char32_t mapped = MapHostCodePoint(c);
            if (mapped == 0) continue;
            if (mapped == u'.' || mapped == u'*' || !IsAllowedInLabel(mapped, writer))
                return std::nullopt;
            unicode += mapped;
        }
        // An xn-- label that hides plain letters is a forgery of a plain name.
        if (IsAscii(unicode)) return std::nullopt;
        toEncode = unicode;
    } else if (wildcard) {
        // A wildcard in a label beyond ASCII has no place in the label's encoded form.
        return std::nullopt;
    }
    const std::optional<std::u16string> encoded = EncodePunycode(toEncode);
    if (!encoded || encoded->size() + 4 > kMaxRuleLabelUnits) return std::nullopt;
    std::u16string ascii = u"xn--";
    ascii += *encoded;
    return ascii;
}

bool IsIpv4Number(std::u16string_view part) {
    if (part.empty()) return false;
    for (const char16_t c : part)
        if (!IsAsciiDigit(c)) {
            if (part.size() < 2 || part[0] != u'0' || (part[1] != u'x' && part[1] != u'X'))
                return false;
            for (const char16_t h : part.substr(2))
                if (HexValue(h) < 0) return false;
            return true;
        }
    return true;
}

// One part of an IPv4 address as browsers read it: decimal, 0x hexadecimal or 0 octal. Values
// past 32 bits are kept as "too large" rather than wrapped, so that they are refused.
std::optional<std::uint64_t> Ipv4Number(std::u16string_view part) {
    if (part.empty()) return std::nullopt;
    unsigned radix = 10;
    if (part.size() >= 2 && part[0] == u'0' && (part[1] == u'x' || part[1] == u'X')) {
        radix = 16;
        part.remove_prefix(2);
    } else if (part.size() >= 2 && part[0] == u'0') {
        radix = 8;
        part.remove_prefix(1);
    }
    std::uint64_t value = 0;
    for (const char16_t c : part) {
        const int digit = HexValue(c);
        if (digit < 0 || static_cast<unsigned>(digit) >= radix) return std::nullopt;
        value = value * radix + static_cast<unsigned>(digit);
        if (value > 0xFFFFFFFFull) value = 0x100000000ull;
    }
    return value;
}

// The host "ends in a number" when its last label is one: then it is an IPv4 address or no host.
std::optional<std::u16string> Ipv4Host(const std::vector<std::u16string>& labels) {
    if (labels.size() > 4) return std::nullopt;
    std::array<std::uint64_t, 4> numbers{};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::optional<std::uint64_t> number = Ipv4Number(labels[i]);
        if (!number || (i + 1 < labels.size() && *number > 255)) return std::nullopt;
        numbers[i] = *number;
    }
    const std::size_t last = labels.size() - 1;
    if (numbers[last] >= (1ull << (8 * (4 - last)))) return std::nullopt;
    std::uint64_t ipv4 = numbers[last];
    for (std::size_t i = 0; i < last; ++i) ipv4 += numbers[i] << (8 * (3 - i));
    std::u16string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto octet = static_cast<unsigned>((ipv4 >> shift) & 0xFF);
        if (octet >= 100) text += static_cast<char16_t>(u'0' + octet / 100);
        if (octet >= 10) text += static_cast<char16_t>(u'0' + octet / 10 % 10);
        text += static_cast<char16_t>(u'0' + octet % 10);
        if (shift > 0) text += u'.';
    }
    return text;
}

// An IPv6 address between brackets, read as browsers read it and written in its shortest form
// (RFC 5952): lower-case hex, the longest run of two or more zero pieces as "::".
std::optional<std::u16string> Ipv6Host(std::u16string_view text) {
    std::array<std::uint16_t, 8> pieces{};
    int pieceIndex = 0;
    int compress = -1;
    std::size_t p = 0;
    const auto at = [&](std::size_t i) -> char16_t { return i < text.size() ? text[i] : 0; };
    if (at(p) == u':') {
        if (at(p + 1) != u':') return std::nullopt;
        p += 2;
        compress = ++pieceIndex;
    }
    while (p < text.size()) {
        if (pieceIndex == 8) return std::nullopt;
        if (at(p) == u':') {
            if (compress != -1) return std::nullopt;
            ++p;
            compress = ++pieceIndex;
            continue;
        }
        unsigned value = 0;
        int length = 0;
        while (length < 4 && HexValue(at(p)) >= 0) {
            value = value * 16 + static_cast<unsigned>(HexValue(at(p)));
            ++p;
            ++length;
        }
        if (at(p) == u'.') {
            // The last 32 bits written as IPv4 (::ffff:192.0.2.1).
            if (length == 0 || pieceIndex > 6) return std::nullopt;
            p -= static_cast<std::size_t>(length);
            int numbersSeen = 0;
            while (p < text.size()) {
                if (numbersSeen > 0) {
                    if (at(p) != u'.' || numbersSeen >= 4) return std::nullopt;
                    ++p;
                }
                if (!IsAsciiDigit(at(p))) return std::nullopt;
                int octet = -1;
                while (IsAsciiDigit(at(p))) {
                    const int digit = at(p) - u'0';
                    if (octet == 0) return std::nullopt;
                    octet = octet < 0 ? digit : octet * 10 + digit;
                    if (octet > 255) return std::nullopt;
                    ++p;
                }
                pieces[pieceIndex] = static_cast<std::uint16_t>(pieces[pieceIndex] * 0x100 + octet);
                ++numbersSeen;
                if (numbersSeen == 2 || numbersSeen == 4) ++pieceIndex;
            }
            if (numbersSeen != 4) return std::nullopt;
            break;
        }
        if (at(p) == u':') {
            ++p;
            if (p >= text.size()) return std::nullopt;
        } else if (p < text.size()) {
            return std::nullopt;
        }
        pieces[pieceIndex++] = static_cast<std::uint16_t>(value);
    }
    if (compress != -1) {
        int swaps = pieceIndex - compress;
        pieceIndex = 7;
        while (pieceIndex != 0 && swaps > 0) {
            std::swap(pieces[pieceIndex], pieces[compress + swaps - 1]);
            --pieceIndex;
            --swaps;
        }
    } else if (pieceIndex != 8) {
        return std::nullopt;
    }

    int runStart = -1;
    int runLength = 1;
    for (int i = 0; i < 8;) {
        int j = i;
        while (j < 8 && pieces[j] == 0) ++j;
        if (j - i > runLength) runStart = i, runLength = j - i;
        i = j == i ? i + 1 : j;
    }
    std::u16string written = u"[";
    for (int i = 0; i < 8; ++i) {
        if (i == runStart) {
            written += i == 0 ? u"::" : u":";
            i += runLength - 1;
            continue;
        }
        bool leading = true;
        for (int shift = 12; shift >= 0; shift -= 4) {
            const unsigned digit = (pieces[i] >> shift) & 0xF;
            if (leading && digit == 0 && shift > 0) continue;
            leading = false;
            written += static_cast<char16_t>(digit < 10 ? u'0' + digit : u'a' + digit - 10);
        }
        if (i < 7) written += u':';
    }
    written += u']';
    return written;
}

struct Host {
    std::u16string text;
    HostForm form = HostForm::Name;
    bool wildcard = false;
};

bool IsWildcardIpv4Shape(const std::vector<std::u16string>& labels) {
    if (labels.size() != 4) return false;
    for (const std::u16string& label : labels)
        for (const char16_t c : label)
            if (!IsAsciiDigit(c) && c != u'*') return false;
    return true;
}

std::optional<Host> CanonicalHost(std::u16string_view written, Writer writer) {
    if (written.empty()) return std::nullopt;
    if (written.front() == u'[') {
        if (written.size() < 2 || written.back() != u']') return std::nullopt;
        std::optional<std::u16string> ipv6 = Ipv6Host(written.substr(1, written.size() - 2));
        if (!ipv6) return std::nullopt;
        return Host{std::move(*ipv6), HostForm::Ipv6, false};
    }
    const std::optional<std::u32string> codePoints = HostCodePoints(written, writer);
    if (!codePoints) return std::nullopt;

    std::vector<std::u32string> rawLabels(1);
    for (const char32_t c : *codePoints) {
        const char32_t mapped = MapHostCodePoint(c);
        if (mapped == u'.') {
            rawLabels.emplace_back();
        } else if (mapped != 0) {
            rawLabels.back() += mapped;
        }
    }
    // One trailing dot names the same host (the root of DNS written out).
    if (rawLabels.size() > 1 && rawLabels.back().empty()) rawLabels.pop_back();

    Host host;
    std::vector<std::u16string> labels;
    for (const std::u32string& raw : rawLabels) {
        if (raw.empty()) return std::nullopt;
        std::optional<std::u16string> label = CanonicalLabel(raw, writer);
        if (!label) return std::nullopt;
        host.wildcard = host.wildcard || label->find(u'*') != std::u16string::npos;
        labels.push_back(std::move(*label));
    }

    if (IsIpv4Number(labels.back())) {
        if (host.wildcard) {
            if (!IsWildcardIpv4Shape(labels)) return std::nullopt;
        } else {
            std::optional<std::u16string> ipv4 = Ipv4Host(labels);
            if (!ipv4) return std::nullopt;
            return Host{std::move(*ipv4), HostForm::Ipv4, false};
        }
    }
    for (const std::u16string& label : labels) {
        if (!host.text.empty()) host.text += u'.';
        host.text += label;
    }
    if (host.text.size() > kMaxRuleHostUnits) return std::nullopt;
    return host;
}

bool IsUnreserved(char32_t c) {
    return IsAsciiAlpha(c) || IsAsciiDigit(c) || c == u'-' || c == u'.' || c == u'_' || c == u'~';
}

// What a browser percent-encodes in a path: controls, space, a few delimiters, beyond ASCII.
bool IsEncodedInPath(char32_t c) {
    return c <= 0x20 || c >= 0x7F || c == u'"' || c == u'<' || c == u'>' || c == u'`' ||
           c == u'{' || c == u'}';
}

void AppendPercentEncoded(std::u16string& out, unsigned char byte) {
    out += u'%';
    out += HexDigit(byte >> 4);
    out += HexDigit(byte & 0xF);
}

// One path segment as it goes on the wire, with its equivalent spellings made one (RFC 3986
// section 6.2.2): escapes of unreserved characters decoded, the other escapes' hex in capitals,
// a stray '%' escaped.
std::u16string CanonicalSegment(std::u16string_view segment) {
    std::u16string out;
    for (std::size_t i = 0; i < segment.size();) {
        if (segment[i] == u'%' && i + 2 < segment.size() && HexValue(segment[i + 1]) >= 0 &&
            HexValue(segment[i + 2]) >= 0) {
            const auto byte = static_cast<unsigned char>(HexValue(segment[i + 1]) * 16 +
                                                         HexValue(segment[i + 2]));
            if (IsUnreserved(byte)) {
                out += static_cast<char16_t>(byte);
            } else {
                AppendPercentEncoded(out, byte);
            }
            i += 3;
            continue;
        }
        // A '%' that starts no escape is written as one, so that a hex digit decoded after it
        // cannot make it an escape the next time the path is read.
        if (segment[i] == u'%') {
            AppendPercentEncoded(out, '%');
            ++i;
            continue;
        }
        const char32_t c = CodePointAt(segment, i).value_or(0xFFFD);
        if (!IsEncodedInPath(c)) {
            out += static_cast<char16_t>(c);
            continue;
        }
        std::string bytes;
        AppendUtf8(bytes, c);
        for (const char byte : bytes) AppendPercentEncoded(out, static_cast<unsigned char>(byte));
    }
    return out;
}

// The path from its first separator, '\' read as '/' as browsers do for http, "." and ".."
// segments resolved as the browser resolves them before the request leaves.
std::u16string CanonicalPath(std::u16string_view path) {
    std::vector<std::u16string> segments;
    std::size_t start = 1;
    while (true) {
        const std::size_t end = path.find_first_of(u"/\\", start);
        const bool last = end == std::u16string_view::npos;
        std::u16string segment =
            CanonicalSegment(path.substr(start, last ? path.npos : end - start));
        if (segment == u"..") {
            if (!segments.empty()) segments.pop_back();
            if (last) segments.emplace_back();
        } else if (segment == u".") {
            if (last) segments.emplace_back();
        } else {
            segments.push_back(std::move(segment));
        }
        if (last) break;
        start = end + 1;
    }
    std::u16string canonical;
    for (const std::u16string& segment : segments) {
        canonical += u'/';
        canonical += segment;
    }
    return canonical.empty() ? u"/" : canonical;
}

// Decimal digits only; None for anything else or a value past 65535.
std::optional<int> PortNumber(std::u16string_view digits) {
    int value = 0;
    for (const char16_t c : digits) {
        if (!IsAsciiDigit(c)) return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > 65535) return std::nullopt;
    }
    return value;
}

bool EqualsAsciiLowered(std::u16string_view text, std::u16string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (LowerCase(text[i]) != lower[i]) return false;
    return true;
}

// `*` for any run of characters, within one label.
bool LabelMatches(std::u16string_view pattern, std::u16string_view label) {
    std::size_t p = 0;
    std::size_t l = 0;
    std::size_t star = std::u16string_view::npos;
    std::size_t resume = 0;
    while (l < label.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = l;
        } else if (p < pattern.size() && pattern[p] == label[l]) {
            ++p;
            ++l;
        } else if (star != std::u16string_view::npos) {
            p = star + 1;
            l = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    return p == pattern.size();
}

// Label by label from the right; with `wholeHost` the host may have no labels beyond the
// pattern's.
bool WildcardHostMatches(std::u16string_view pattern, std::u16string_view host, bool wholeHost) {
    std::size_t patternEnd = pattern.size();
    std::size_t hostEnd = host.size();
    while (true) {
        const std::size_t patternDot = pattern.rfind(u'.', patternEnd - 1);
        const std::size_t hostDot = host.rfind(u'.', hostEnd - 1);
        const std::size_t patternStart = patternDot == pattern.npos ? 0 : patternDot + 1;
        const std::size_t hostStart = hostDot == host.npos ? 0 : hostDot + 1;
        if (!LabelMatches(pattern.substr(patternStart, patternEnd - patternStart),
                          host.substr(hostStart, hostEnd - hostStart)))
            return false;
        if (patternStart == 0) return !wholeHost || hostStart == 0;
        if (hostStart == 0) return false;
        patternEnd = patternStart - 1;
        hostEnd = hostStart - 1;
    }
}

bool HostMatches(const RulePattern& pattern, const RuleAddress& address) {
    if (pattern.form != HostForm::Name)
        return pattern.form == address.form && pattern.host == address.host;
    if (pattern.host == u"*") return true;
    if (address.form == HostForm::Ipv6 || address.host.empty() || pattern.host.empty())
        return false;
    if (pattern.wildcard)
        return WildcardHostMatches(pattern.host, address.host, address.form == HostForm::Ipv4);
    if (address.form != HostForm::Name) return false;
    const std::u16string_view host = address.host;
    if (host.size() == pattern.host.size()) return host == pattern.host;
    return host.size() > pattern.host.size() && host.ends_with(pattern.host) &&
           host[host.size() - pattern.host.size() - 1] == u'.';
}

bool PathMatches(std::u16string_view prefix, std::u16string_view path) {
    if (prefix.empty()) return true;
    if (!path.starts_with(prefix)) return false;
    return path.size() == prefix.size() || prefix.back() == u'/' || path[prefix.size()] == u'/';
}

bool IsReservedDeviceName(std::u16string_view name) {
    const std::u16string_view stem = name.substr(0, name.find(u'.'));
    for (const std::u16string_view device : {u"con", u"prn", u"aux", u"nul"})
        if (EqualsIgnoringCase(stem, device)) return true;
    if (stem.size() == 4 && stem[3] >= u'1' && stem[3] <= u'9')
        return EqualsIgnoringCase(stem.substr(0, 3), u"com") ||
               EqualsIgnoringCase(stem.substr(0, 3), u"lpt");
    return false;
}

}  // namespace

std::optional<RuleAddress> ReadRuleAddress(std::u16string_view address) {
    if (address.size() > kMaxRuleAddressUnits) return std::nullopt;
    // As a browser takes typed or pasted text: spaces and controls around it dropped, tabs and
    // line breaks inside it too.
    while (!address.empty() && address.front() <= u' ') address.remove_prefix(1);
    while (!address.empty() && address.back() <= u' ') address.remove_suffix(1);
    std::u16string text;
    text.reserve(address.size());
    for (const char16_t c : address)
        if (c != u'\t' && c != u'\n' && c != u'\r') text += c;

    if (text.empty() || !IsAsciiAlpha(text[0])) return std::nullopt;
    std::size_t colon = 1;
    while (colon < text.size() &&
           (IsAsciiAlpha(text[colon]) || IsAsciiDigit(text[colon]) || text[colon] == u'+' ||
            text[colon] == u'-' || text[colon] == u'.'))
        ++colon;
    if (colon >= text.size() || text[colon] != u':') return std::nullopt;
    const std::u16string_view scheme = std::u16string_view(text).substr(0, colon);
    int defaultPort = 0;
    if (EqualsAsciiLowered(scheme, u"http")) {
        defaultPort = 80;
    } else if (EqualsAsciiLowered(scheme, u"https")) {
        defaultPort = 443;
    } else {
        return std::nullopt;
    }

    std::u16string_view rest = std::u16string_view(text).substr(colon + 1);
    // Any run of slashes of either kind starts the authority (`https:\\example.com`).
    while (!rest.empty() && (rest.front() == u'/' || rest.front() == u'\\')) rest.remove_prefix(1);
    const std::size_t authorityEnd = rest.find_first_of(u"/\\?#");
    std::u16string_view hostAndPort = rest.substr(0, authorityEnd);
    // Everything up to the last '@' is user info, not the host.
    if (const std::size_t at = hostAndPort.rfind(u'@'); at != hostAndPort.npos)
        hostAndPort.remove_prefix(at + 1);

    std::size_t portColon = hostAndPort.npos;
    if (!hostAndPort.empty() && hostAndPort.front() == u'[') {
        const std::size_t close = hostAndPort.find(u']');
        if (close == hostAndPort.npos) return std::nullopt;
        if (close + 1 < hostAndPort.size()) {
            if (hostAndPort[close + 1] != u':') return std::nullopt;
            portColon = close + 1;
        }
    } else {
        portColon = hostAndPort.find(u':');
    }
    RuleAddress read;
    read.port = defaultPort;
    if (portColon != hostAndPort.npos) {
        const std::u16string_view digits = hostAndPort.substr(portColon + 1);
        const std::optional<int> port = PortNumber(digits);
        if (!port) return std::nullopt;
        if (!digits.empty()) read.port = *port;
        hostAndPort = hostAndPort.substr(0, portColon);
    }
    std::optional<Host> host = CanonicalHost(hostAndPort, Writer::Address);
    if (!host) return std::nullopt;
    read.host = std::move(host->text);
    read.form = host->form;

    if (authorityEnd == rest.npos || rest[authorityEnd] == u'?' || rest[authorityEnd] == u'#') {
        read.path.assign(1, u'/');
    } else {
        const std::u16string_view path = rest.substr(authorityEnd);
        read.path = CanonicalPath(path.substr(0, path.find_first_of(u"?#")));
    }
    return read;
}

std::optional<RulePattern> ParseRulePattern(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);

    const std::size_t hostEnd = text.find_first_of(u"/\\");
    std::u16string_view hostAndPort = text.substr(0, hostEnd);
    // Room for the brackets of IPv6 and a port beside the longest host.
    if (hostAndPort.empty() || hostAndPort.size() > kMaxRuleHostUnits + 8) return std::nullopt;

    RulePattern pattern;
    std::size_t portColon = hostAndPort.npos;
    if (hostAndPort.front() == u'[') {
        const std::size_t close = hostAndPort.find(u']');
        if (close == hostAndPort.npos) return std::nullopt;
        if (close + 1 < hostAndPort.size()) {
            if (hostAndPort[close + 1] != u':') return std::nullopt;
            portColon = close + 1;
        }
    } else {
        portColon = hostAndPort.find(u':');
    }
    if (portColon != hostAndPort.npos) {
        const std::u16string_view digits = hostAndPort.substr(portColon + 1);
        const std::optional<int> port = PortNumber(digits);
        if (digits.empty() || digits.size() > 5 || !port || *port == 0) return std::nullopt;
        pattern.port = *port;
        hostAndPort = hostAndPort.substr(0, portColon);
    }
    std::optional<Host> host = CanonicalHost(hostAndPort, Writer::Pattern);
    if (!host) return std::nullopt;
    pattern.host = std::move(host->text);
    pattern.form = host->form;
    pattern.wildcard = host->wildcard;

    if (hostEnd != text.npos) {
        const std::u16string_view path = text.substr(hostEnd);
        if (path.size() > kMaxRulePathUnits) return std::nullopt;
        for (const char16_t c : path)
            if (c <= u' ' || c == 0x7F || c == u'?' || c == u'#' || c == u'*') return std::nullopt;
        pattern.pathPrefix = CanonicalPath(path);
        if (pattern.pathPrefix == u"/") pattern.pathPrefix.clear();
    }
    return pattern;
}

bool Matches(const RulePattern& pattern, const RuleAddress& address) {
    return HostMatches(pattern, address) && (!pattern.port || pattern.port == address.port) &&
           PathMatches(pattern.pathPrefix, address.path);
}

bool IsProgramName(std::u16string_view name) {
    if (name.empty() || name.size() > kMaxProgramNameUnits) return false;
    for (const char16_t c : name)
        if (c < 0x20 || std::u16string_view(u"<>:\"/\\|?*").find(c) != std::u16string_view::npos)
            return false;
    if (name.back() == u'.' || name.back() == u' ') return false;
    return !IsReservedDeviceName(name);
}

bool ProgramMatches(std::u16string_view ruleProgram, std::u16string_view programPath) {
    const std::size_t slash = programPath.find_last_of(u"\\/");
    const std::u16string_view name =
        slash == std::u16string_view::npos ? programPath : programPath.substr(slash + 1);
    return !name.empty() && EqualsIgnoringCase(ruleProgram, name);
}

std::optional<std::u16string> RememberedPattern(std::u16string_view address) {
    std::optional<RuleAddress> read = ReadRuleAddress(address);
    if (!read || !ParseRulePattern(read->host)) return std::nullopt;
    return std::move(read->host);
}

}  // namespace quillmere
