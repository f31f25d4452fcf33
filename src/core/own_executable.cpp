#include "core/own_executable.h"

#include "core/text_case.h"

namespace quillmere {

namespace {

constexpr std::u16string_view kVerbatimPrefix = u"\\\\?\\";
constexpr std::u16string_view kVerbatimUncPrefix = u"\\\\?\\UNC\\";

bool IsSeparator(char16_t c) {
    return c == u'\\' || c == u'/';
}

// What stays fixed while the segments after it are resolved: "C:\", "\\server\share\", "\" or
// nothing.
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

}  // namespace

std::u16string NormalizedPath(std::u16string_view path) {
    std::u16string text;
    if (path.starts_with(kVerbatimUncPrefix)) {
        text = u"\\\\";
        path.remove_prefix(kVerbatimUncPrefix.size());
    } else if (path.starts_with(kVerbatimPrefix)) {
        path.remove_prefix(kVerbatimPrefix.size());
    }
    text.reserve(text.size() + path.size());
    for (char16_t c : path) text += IsSeparator(c) ? u'\\' : c;

    const std::size_t rootEnd = RootLength(text);
    std::u16string out(text, 0, rootEnd);
    std::size_t start = rootEnd;
    while (start <= text.size()) {
        std::size_t end = text.find(u'\\', start);
        if (end == std::u16string::npos) end = text.size();
        const std::size_t length = end - start;
        if (length == 2 && text[start] == u'.' && text[start + 1] == u'.') {
            const std::size_t last = out.rfind(u'\\');
            out.resize(last == std::u16string::npos || last < rootEnd ? rootEnd : last);
        } else if (length > 1 || (length == 1 && text[start] != u'.')) {
            if (out.size() > rootEnd) out += u'\\';
            out.append(text, start, length);
        }
        start = end + 1;
    }
    while (out.size() > rootEnd && (out.back() == u'.' || out.back() == u' ')) out.pop_back();
    return out;
}

bool IsOwnExecutable(std::u16string_view path, std::u16string_view ownExecutable) {
    if (path.empty() || ownExecutable.empty()) return false;
    if (EqualsIgnoringCase(path, ownExecutable)) return true;
    return EqualsIgnoringCase(NormalizedPath(path), NormalizedPath(ownExecutable));
}

}  // namespace quillmere
