#include "core/own_executable.h"

#include <vector>

#include "core/text_case.h"

namespace quillmere {

namespace {

constexpr std::u16string_view kVerbatimPrefix = u"\\\\?\\";
constexpr std::u16string_view kVerbatimUncPrefix = u"\\\\?\\UNC\\";

bool IsSeparator(char16_t c) {
    return c == u'\\' || c == u'/';
}

// What stays fixed while the segments after it are resolved: "C:\", "\\server\share\", "\" or
// nothing, with its separators written as "\".
std::size_t RootLength(std::u16string_view path) {
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        std::size_t end = 2;
        for (int part = 0; part < 2 && end < path.size(); ++part) {
            while (end < path.size() && !IsSeparator(path[end])) ++end;
            if (end < path.size()) ++end;
        }
        return end;
    }
    if (path.size() >= 2 && path[1] == u':')
        return path.size() >= 3 && IsSeparator(path[2]) ? 3 : 2;
    return !path.empty() && IsSeparator(path[0]) ? 1 : 0;
}

std::u16string WithBackslashes(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out)
        if (c == u'/') c = u'\\';
    return out;
}

}  // namespace

std::u16string NormalizedPath(std::u16string_view path) {
    std::u16string unprefixed;
    if (path.substr(0, kVerbatimUncPrefix.size()) == kVerbatimUncPrefix)
        unprefixed = u"\\\\" + std::u16string(path.substr(kVerbatimUncPrefix.size()));
    else if (path.substr(0, kVerbatimPrefix.size()) == kVerbatimPrefix)
        unprefixed = path.substr(kVerbatimPrefix.size());
    else
        unprefixed = path;
    const std::u16string_view text = unprefixed;

    const std::size_t rootLength = RootLength(text);
    std::vector<std::u16string_view> segments;
    std::size_t start = rootLength;
    while (start <= text.size()) {
        std::size_t end = start;
        while (end < text.size() && !IsSeparator(text[end])) ++end;
        const std::u16string_view segment = text.substr(start, end - start);
        if (segment == u"..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != u".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::u16string out = WithBackslashes(text.substr(0, rootLength));
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (i > 0) out += u'\\';
        out += segments[i];
    }
    if (!segments.empty())
        while (!out.empty() && (out.back() == u'.' || out.back() == u' ')) out.pop_back();
    return out;
}

bool IsOwnExecutable(std::u16string_view path, std::u16string_view ownExecutable) {
    if (path.empty() || ownExecutable.empty()) return false;
    if (EqualsIgnoringCase(path, ownExecutable)) return true;
    return EqualsIgnoringCase(NormalizedPath(path), NormalizedPath(ownExecutable));
}

}  // namespace quillmere
