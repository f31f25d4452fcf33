#pragma once

// The command lines that start a browser with a URL. A URL comes from the clipboard or a dropped
// link, so it is hostile text: it must reach the browser as one address and never as syntax.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/launch_options.h"

namespace quillmere {

// The URL acceptance rule: the first 4 UTF-16 units are exactly "http" or the first 5 are exactly
// "file:". Case-sensitive; shorter text never matches.
bool IsHandOverUrl(std::u16string_view text);

// The URL as exactly one argument of a browser's command line (ShellExecuteW parameters): in
// double quotes, each '"' inside as %22, and the backslashes that end it doubled so that the
// closing quote stays a quote under the CommandLineToArgvW rules.
std::u16string BrowserUrlArgument(std::u16string_view url);

// A browser's whole parameters: the slot's option arguments, each quoted as one argument, then
// the URL as BrowserUrlArgument writes it, last and alone; without a URL, the options alone.
// Nothing the options hold can open a quote that takes the URL in.
std::u16string BrowserParameters(BrowserFamily family, const LaunchOptions& options,
                                 std::u16string_view url);

inline constexpr char16_t kEdgeScheme[] = u"microsoft-edge:";

// The Edge app has no executable of its own to start: the shell opens "microsoft-edge:" followed
// by the URL, and Windows hands that to Edge's protocol handler. Control characters, space, '"',
// DEL and a '%' that begins no %XX escape are percent-encoded, which a browser reads as it reads
// the characters themselves; everything else is the URL as it came.
std::u16string EdgeAddress(std::u16string_view url);

// With every '%' of the address beginning a %XX escape, what Wine's shell could still expand is a
// name from an escape's two hex digits to the next '%' (%41PATH% spells 41PATH). This is the first
// such name (or its part before a ':', which cmd-style expansion reads as the name) for which
// `isDefined` holds in the environment the started processes inherit; while there is one, the
// address cannot be carried whole and must not be opened.
std::optional<std::u16string> ExpandableName(
    std::u16string_view address, const std::function<bool(std::u16string_view)>& isDefined);

}  // namespace quillmere
