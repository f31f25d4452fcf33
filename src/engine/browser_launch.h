#pragma once

#include <cstdint>
#include <string>

#include "core/launch_options.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_shell.h"

namespace quillmere {

// Starts a slot's browser through the shell: its launch options first, then `url` as one
// argument, or without a page when `url` is empty. The Edge marker starts the Edge app through
// the command processor, which takes no options.
// Returns the shell's result: greater than 32 is success. A start that would not be what was
// asked is not made at all: an address the Edge app cannot be given whole, a batch file whose
// command processor would change or act on an argument, a command line past the system's
// limit. The user is told why in a plain message, and the result is kLaunchRefused.
std::intptr_t StartBrowser(DesktopRoles<DesktopShell, DesktopDialogs> desktop, WindowHandle owner,
                           const std::u16string& executable, const LaunchOptions& options,
                           const std::u16string& url);

// True when `executable` cannot be started with `options` and `url` at all, as StartBrowser
// would find: the user has then been told why in a plain message. A caller asks before it
// changes anything on the way to the start, so that a refused start leaves the desktop as it
// was.
bool RefuseUnlaunchableUrl(DesktopRoles<DesktopShell, DesktopDialogs> desktop,
                           const std::u16string& executable, const LaunchOptions& options,
                           const std::u16string& url);

// A failure ShellExecuteW itself never returns (its failures are 0, 2, 3, 5, 8, 11 and 26 to 32),
// so a caller can tell a refused address, already explained to the user, from a failed start.
inline constexpr std::intptr_t kLaunchRefused = 1;

inline bool ShellSucceeded(std::intptr_t result) {
    return static_cast<std::uintptr_t>(result) > 32;
}

}  // namespace quillmere
