#pragma once

// The command lines that start a browser with a URL. A URL comes from the clipboard or a dropped
// link, so it is hostile text: it must reach the browser as one address and never as syntax.

#include <string>
#include <string_view>

namespace quillmere {

// The URL acceptance rule: the first 4 UTF-16 units are exactly "http" or the first 5 are exactly
// "file:". Case-sensitive; shorter text never matches.
bool IsHandOverUrl(std::u16string_view text);

// The URL as exactly one argument of a browser's command line (ShellExecuteW parameters): in
// double quotes, each '"' inside as %22, and the backslashes that end it doubled so that the
// closing quote stays a quote under the CommandLineToArgvW rules.
std::u16string BrowserUrlArgument(std::u16string_view url);

// How to start the Edge app on a URL: ShellExecuteW(file "cmd.exe", parameters) with the
// environment variable environmentName holding environmentValue for that call only. The caller
// sets the variable right before ShellExecuteW and restores its earlier state right after (the
// child copies the environment when it is created); nothing else in this process reads it.
struct EdgeLaunch {
    std::u16string parameters;
    std::u16string environmentName;
    std::u16string environmentValue;
};

inline constexpr char16_t kEdgeUrlVariable[] = u"QUILLMERE_URL";
inline constexpr char16_t kEdgeScheme[] = u"microsoft-edge:";

EdgeLaunch EdgeStartParameters(std::u16string_view url);

}  // namespace quillmere
