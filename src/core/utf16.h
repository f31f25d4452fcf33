#pragma once

#include <string>
#include <string_view>

namespace quillmere {

// All program text is UTF-16; lengths count code units on every build.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace quillmere
