#include "core/web_host.h"

#include <array>
#include <cstdint>
#include <vector>

#include "core/punycode.h"
#include "core/web_text.h"

namespace quillmere::web {

namespace {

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

bool IsWildcardIpv4Shape(const std::vector<std::u16string>& labels) {
    if (labels.size() != 4) return false;
    for (const std::u16string& label : labels)
        for (const char16_t c : label)
            if (!IsAsciiDigit(c) && c != u'*') return false;
    return true;
}

}  // namespace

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

}  // namespace quillmere::web
