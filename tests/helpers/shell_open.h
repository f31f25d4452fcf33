#pragma once

// Addresses and programs opened through the shell, as a mail or chat program opens a clicked
// link: the shell finds the scheme's command and starts it. The caller's thread has COM
// initialised as single-threaded (win32::ScopedComInit), which the shell's calls want.

#include <windows.h>

#include <optional>
#include <string>

#include "platform/win32/scoped_win.h"

namespace quillmere::testing {

// ShellExecuteW "open" with SW_SHOWNORMAL; true when the shell took it.
bool OpenThroughShell(const std::wstring& address);

// ShellExecuteExW with SEE_MASK_NOCLOSEPROCESS: the process the shell started for `target`
// (an address, or a program with `parameters`), to be waited on. No error box is shown; a
// refusal or a start without a process is std::nullopt.
std::optional<win32::UniqueHandle> StartThroughShell(const std::wstring& target,
                                                     const std::wstring& parameters = {});

}  // namespace quillmere::testing
