/*
 * Pulls a program's path out of an open command, and the path and index out of an icon location.
 * The two public functions do not depend on each other, but both trim blanks first and give an
 * empty path for blank input. Neither checks that the file exists.
 */
#include "core/open_command.h"

#include <optional>

#include "core/ini_document.h"

namespace quillmere {

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

std::u16string_view TrimBlanks(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

char16_t LowerAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool EndsWithExe(std::u16string_view text) {
    constexpr std::u16string_view kExe = u".exe";
    if (text.size() < kExe.size()) return false;
    const std::u16string_view tail = text.substr(text.size() - kExe.size());
    for (std::size_t i = 0; i < kExe.size(); ++i)
        if (LowerAscii(tail[i]) != kExe[i]) return false;
    return true;
}

}  // namespace

std::u16string ExecutableOfOpenCommand(std::u16string_view command) {
    command = TrimBlanks(command);
    if (command.empty()) return {};
    if (command.front() == u'"') {
        const std::size_t close = command.find(u'"', 1);
        // An unclosed quote still names its program: the rest of the line.
        const std::u16string_view inside = command.substr(
            1, close == std::u16string_view::npos ? std::u16string_view::npos : close - 1);
        return std::u16string(TrimBlanks(inside));
    }
    // An unquoted path may hold blanks, so each prefix that stops at a blank is tried until one
    // ends in .exe: C:\My Apps\x.exe -url fails at C:\My and succeeds after x.exe. `end` may equal
    // the size, for a command that stops right there. If none fits, the first word is taken.
    for (std::size_t end = 0; end <= command.size(); ++end) {
        if (end < command.size() && !IsBlank(command[end])) continue;
        if (EndsWithExe(command.substr(0, end))) return std::u16string(command.substr(0, end));
    }
    return std::u16string(command.substr(0, command.find_first_of(u" \t")));
}

IconLocation ParseIconLocation(std::u16string_view value) {
    value = TrimBlanks(value);
    IconLocation location;
    // The last comma is used because a path may contain commas itself. When what follows is no
    // integer, the comma belongs to the path and the index keeps its default.
    const std::size_t comma = value.rfind(u',');
    std::u16string_view path = value;
    if (comma != std::u16string_view::npos) {
        if (const std::optional<std::int32_t> index =
                ParseIniInteger(TrimBlanks(value.substr(comma + 1)))) {
            location.index = *index;
            path = value.substr(0, comma);
        }
    }
    path = TrimBlanks(path);
    if (path.size() >= 2 && path.front() == u'"' && path.back() == u'"')
        path = path.substr(1, path.size() - 2);
    location.path = std::u16string(path);
    return location;
}

}  // namespace quillmere
