#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillmere {

// The program an open command of the registry starts: the text inside its leading quotes, or,
// unquoted, the text up to the first ".exe" that a blank or the end follows (as CreateProcess
// takes "C:\Program Files\Foo\foo.exe" from an unquoted line), else up to the first blank. What
// follows (switches, "%1") is not part of it. Empty when there is no program.
std::u16string ExecutableOfOpenCommand(std::u16string_view command);

// A DefaultIcon value, "path,index", split; the path without quotes. A missing or unreadable
// index is 0; a negative one is a resource id, kept as it stands.
struct IconLocation {
    std::u16string path;
    std::int32_t index = 0;
    friend bool operator==(const IconLocation&, const IconLocation&) = default;
};
IconLocation ParseIconLocation(std::u16string_view value);

}  // namespace quillmere
