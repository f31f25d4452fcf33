#pragma once

// The command lines that start a browser with a URL. A URL comes from the clipboard or a dropped
// link, so it is hostile text: it must reach the browser as one address and never as syntax.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The first %NAME% of `text` (or its part before a ':') for which `isDefined` holds: what the
// command processor and the shell would replace with a variable's value. Each '%' may close one
// name and open the next.
std::optional<std::u16string> FirstDefinedReference(
    std::u16string_view text, const std::function<bool(std::u16string_view)>& isDefined);

// The most UTF-16 units a process's command line may hold, its ending NUL not counted. The
// system refuses or cuts a longer one.
inline constexpr std::size_t kMaxCommandLineUnits = 32766;

// The command line the system makes of `executable` (in quotes) and `parameters` fits the
// limit.
bool FitsCommandLine(std::u16string_view executable, std::u16string_view parameters);

// A batch file (.bat or .cmd, in any letter case, with the dots and blanks that Windows drops
// from the end of a file name ignored): the system runs it through the command processor, which
// reads its command line as commands.
bool IsBatchFile(std::u16string_view executable);

// A batch file's parameters: each argument in quotes, where the command processor reads '&',
// '|', '<', '>', '^', '(' and ')' as text. None when an argument holds what it would still
// change or act on: a quote, '!', a control character, or a '%' (a %NAME% is expanded inside
// quotes, and Wine's command processor reads %1 to %9 in a batch file's arguments as its
// parameters, so an encoded address such as %20 would arrive changed).
std::optional<std::u16string> BatchFileParameters(const std::vector<std::u16string>& arguments);

// The arguments a batch file is given for a start: the free arguments, then the URL (each '"'
// as %22, as BrowserUrlArgument writes it) when there is one.
std::vector<std::u16string> BatchFileArguments(const LaunchOptions& options,
                                               std::u16string_view url);

}  // namespace quillmere
