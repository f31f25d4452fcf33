#include "core/web_path.h"

#include <string>
#include <vector>

#include "core/web_text.h"

namespace quillmere::web {

namespace {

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

}  // namespace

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

}  // namespace quillmere::web
