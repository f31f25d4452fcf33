#pragma once

#include <string>
#include <string_view>

namespace quillmere {

// The names under which the program registers itself as a browser for the user: its key under
// StartMenuInternet and RegisteredApplications, and the class of its http and https links.
inline constexpr char16_t kRegisteredBrowserName[] = u"Quillmere";
inline constexpr char16_t kLinkProgId[] = u"QuillmereURL";

// A path as Windows reads it before it opens the file: "/" is "\", a run of separators is one,
// "." and ".." segments are resolved, the last segment loses its trailing dots and spaces, and
// the "\\?\" prefix, which only says not to do all this, is dropped. Letter case is kept.
std::u16string NormalizedPath(std::u16string_view path);

// Whether `path` names this program's own executable: the program must never take itself for a
// browser, which would hand every link back to itself. Compared as Windows compares file names,
// without regard to case. An empty path is never the program.
bool IsOwnExecutable(std::u16string_view path, std::u16string_view ownExecutable);

}  // namespace quillmere
