#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace quillmere::win32 {

// The link pipe of this process's user in this process's session; none when the process's own
// user cannot be read.
std::optional<std::wstring> OwnLinkPipeName();

// The security a server of the link pipe gives it: the user alone, and, in a process of high
// integrity or above, processes of high integrity alone.
std::optional<std::wstring> OwnLinkPipeSecurity();

// The overlapped operation `started` (its call's result) ended within `timeoutMs` or before
// `stop` was set. An operation still under way when the wait ends is cancelled and its end
// awaited, so `overlapped` may go once this returns.
enum class PipeIo { Done, Failed, TimedOut, Stopped };
PipeIo AwaitPipeIo(HANDLE pipe, OVERLAPPED& overlapped, BOOL started, DWORD timeoutMs, HANDLE stop,
                   DWORD* bytes);

}  // namespace quillmere::win32
