#include "platform/win32/link_pipe.h"

// sddl.h needs windows.h before it.
#include <sddl.h>

#include <vector>

#include "core/link_message.h"
#include "platform/win32/scoped_win.h"
#include "platform/win32/wide.h"

namespace quillmere::win32 {

namespace {

std::optional<std::vector<unsigned char>> OwnTokenInformation(TOKEN_INFORMATION_CLASS kind) {
    HANDLE rawToken = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &rawToken)) return std::nullopt;
    const UniqueHandle token(rawToken);
    DWORD size = 0;
    ::GetTokenInformation(token.Get(), kind, nullptr, 0, &size);
    if (size == 0) return std::nullopt;
    std::vector<unsigned char> buffer(size);
    if (!::GetTokenInformation(token.Get(), kind, buffer.data(), size, &size)) return std::nullopt;
    return buffer;
}

std::optional<std::u16string> OwnUserSid() {
    const std::optional<std::vector<unsigned char>> user = OwnTokenInformation(TokenUser);
    if (!user) return std::nullopt;
    wchar_t* text = nullptr;
    if (!::ConvertSidToStringSidW(reinterpret_cast<const TOKEN_USER*>(user->data())->User.Sid,
                                  &text))
        return std::nullopt;
    std::u16string sid = FromWide(text);
    ::LocalFree(text);
    return sid;
}

bool RunsAtHighIntegrity() {
    const std::optional<std::vector<unsigned char>> level =
        OwnTokenInformation(TokenIntegrityLevel);
    if (!level) return false;
    const PSID sid = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(level->data())->Label.Sid;
    if (!sid || !::IsValidSid(sid)) return false;
    const UCHAR count = *::GetSidSubAuthorityCount(sid);
    return count > 0 && *::GetSidSubAuthority(sid, count - 1) >= SECURITY_MANDATORY_HIGH_RID;
}

}  // namespace

std::optional<std::wstring> OwnLinkPipeName() {
    const std::optional<std::u16string> sid = OwnUserSid();
    DWORD session = 0;
    if (!sid || !::ProcessIdToSessionId(::GetCurrentProcessId(), &session)) return std::nullopt;
    return ToWide(LinkPipeName(*sid, session));
}

std::optional<std::wstring> OwnLinkPipeSecurity() {
    const std::optional<std::u16string> sid = OwnUserSid();
    if (!sid) return std::nullopt;
    return ToWide(LinkPipeSecurity(*sid, RunsAtHighIntegrity()));
}

PipeIo AwaitPipeIo(HANDLE pipe, OVERLAPPED& overlapped, BOOL started, DWORD timeoutMs, HANDLE stop,
                   DWORD* bytes) {
    DWORD done = 0;
    if (!started && ::GetLastError() != ERROR_IO_PENDING) return PipeIo::Failed;
    const HANDLE waits[] = {overlapped.hEvent, stop};
    const DWORD waited = ::WaitForMultipleObjects(stop ? 2 : 1, waits, FALSE, timeoutMs);
    if (waited != WAIT_OBJECT_0) {
        ::CancelIoEx(pipe, &overlapped);
        ::GetOverlappedResult(pipe, &overlapped, &done, TRUE);
        return waited == WAIT_TIMEOUT ? PipeIo::TimedOut : PipeIo::Stopped;
    }
    const BOOL ok = ::GetOverlappedResult(pipe, &overlapped, &done, FALSE);
    if (bytes) *bytes = done;
    return ok ? PipeIo::Done : PipeIo::Failed;
}

}  // namespace quillmere::win32
