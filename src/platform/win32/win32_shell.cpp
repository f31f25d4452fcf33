#include <windows.h>
// The Windows headers below need windows.h before them.
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"

namespace quillmere::win32 {

std::u16string Win32Desktop::ExecutablePath() {
    // Long paths exceed MAX_PATH; grow until the whole name fits.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        // A name that was cut short returns the full buffer size, so only a smaller length proves
        // that it fits. The buffer doubles from 260 to 520 and so on up to 33280, where the check
        // below gives up.
        if (length < buffer.size()) return FromWide(buffer.data(), length);
        if (buffer.size() >= 32768) return {};
        buffer.resize(buffer.size() * 2);
    }
}

// A process that cannot be opened, or whose path does not fit in MAX_PATH with its NUL, gives an
// empty string.
std::u16string Win32Desktop::QueryProcessImagePath(ProcessId process) {
    UniqueHandle handle(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
    if (!handle) return {};
    wchar_t buffer[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    if (!::QueryFullProcessImageNameW(handle.Get(), 0, buffer, &size)) return {};
    return FromWide(buffer, ::wcsnlen(buffer, MAX_PATH));
}

namespace {

// ShellExecuteW's failure codes as ShellExecuteExW leaves them in the last error. A code that
// does not fit in ShellExecuteW's range becomes its general failure, never a success.
std::intptr_t ShellFailureCode(const SHELLEXECUTEINFOW& info, DWORD lastError) {
    const auto reported = reinterpret_cast<std::intptr_t>(info.hInstApp);
    // Zero and one are not taken as codes here; the last error then decides.
    if (reported > 1 && reported <= 32) return reported;
    switch (lastError) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_ACCESS_DENIED:
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_BAD_FORMAT:
            return static_cast<std::intptr_t>(lastError);
        // The Win32 codes 1155 and 1157 lie above 32 and would read as success, so they become 31
        // and 32.
        case ERROR_NO_ASSOCIATION:
            return SE_ERR_NOASSOC;
        case ERROR_DLL_NOT_FOUND:
            return SE_ERR_DLLNOTFOUND;
        default:
            return 0;
    }
}

// The integrity level of a process token: its mandatory label's last sub-authority.
std::optional<DWORD> IntegrityLevel(HANDLE token) {
    // This first call is expected to fail; it only reports how many bytes the label and its SID
    // need.
    DWORD size = 0;
    ::GetTokenInformation(token, TokenIntegrityLevel, nullptr, 0, &size);
    if (size == 0) return std::nullopt;
    std::vector<unsigned char> buffer(size);
    if (!::GetTokenInformation(token, TokenIntegrityLevel, buffer.data(), size, &size))
        return std::nullopt;
    // The SID pointer leads back into buffer, so the level must be read before buffer goes away.
    const auto* label = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(buffer.data());
    if (!label->Label.Sid || !::IsValidSid(label->Label.Sid)) return std::nullopt;
    const UCHAR count = *::GetSidSubAuthorityCount(label->Label.Sid);
    if (count == 0) return std::nullopt;
    // For the medium label S-1-16-8192 this gives 8192, for the high label S-1-16-12288 it gives
    // 12288, so levels compare as plain numbers.
    return *::GetSidSubAuthority(label->Label.Sid, count - 1);
}

}  // namespace

std::intptr_t Win32Desktop::ShellOpen(WindowHandle owner, const std::u16string& file,
                                      const std::u16string& parameters,
                                      const std::u16string& directory, ShowCommand show) {
    // The structure below holds bare pointers, so these strings have to live until ShellExecuteExW
    // returns.
    const std::wstring wideFile = ToWide(file);
    const std::wstring wideParameters = ToWide(parameters);
    const std::wstring wideDirectory = ToWide(directory);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // The program's own message says what failed; the system's box would come up over it.
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.hwnd = ToHwnd(owner);
    info.lpVerb = L"open";
    info.lpFile = wideFile.c_str();
    info.lpParameters = parameters.empty() ? nullptr : wideParameters.c_str();
    info.lpDirectory = directory.empty() ? nullptr : wideDirectory.c_str();
    info.nShow = static_cast<int>(show);
    // The last error is read at once, before another system call can replace it.
    if (!::ShellExecuteExW(&info)) return ShellFailureCode(info, ::GetLastError());
    const auto result = reinterpret_cast<std::intptr_t>(info.hInstApp);
    // Success is already certain here. A handle value of 32 or less is raised to 33 so that
    // callers testing for more than 32 do not take it for a failure.
    return result > 32 ? result : 33;
}

bool Win32Desktop::AllowSetForegroundWindow(ProcessId process) {
    return ::AllowSetForegroundWindow(process) != FALSE;
}

// True means the other process is strictly higher, for example 12288 against our 8192; equal
// levels give false. Callers must treat nullopt as not known rather than as false.
std::optional<bool> Win32Desktop::RunsAtHigherIntegrity(ProcessId process) {
    HANDLE rawToken = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &rawToken)) return std::nullopt;
    const UniqueHandle ownToken(rawToken);
    const std::optional<DWORD> ours = IntegrityLevel(ownToken.Get());
    // Limited query rights are what a process of a lower level is granted on any process of its
    // user; one that cannot even be opened so is not known, which is not the same as elevated.
    const UniqueHandle handle(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
    if (!ours || !handle) return std::nullopt;
    rawToken = nullptr;
    if (!::OpenProcessToken(handle.Get(), TOKEN_QUERY, &rawToken)) {
        // An elevated process's token is closed to a program that is not elevated.
        if (::GetLastError() == ERROR_ACCESS_DENIED) return true;
        return std::nullopt;
    }
    const UniqueHandle token(rawToken);
    const std::optional<DWORD> theirs = IntegrityLevel(token.Get());
    if (!theirs) return std::nullopt;
    return *theirs > *ours;
}

// The shell's level is the one the user's programs start at; the system keeps input and drops
// from a lower level away from a higher one. Wine runs every process at one level, and Windows
// with UAC off does too: neither is told anything.
bool Win32Desktop::RunsElevated() {
    DWORD shellProcess = 0;
    ::GetWindowThreadProcessId(::GetShellWindow(), &shellProcess);
    if (shellProcess == 0) return false;
    const UniqueHandle shell(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, shellProcess));
    HANDLE rawToken = nullptr;
    if (!shell || !::OpenProcessToken(shell.Get(), TOKEN_QUERY, &rawToken)) return false;
    const UniqueHandle shellToken(rawToken);
    rawToken = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &rawToken)) return false;
    const UniqueHandle ownToken(rawToken);
    const std::optional<DWORD> ours = IntegrityLevel(ownToken.Get());
    const std::optional<DWORD> theirs = IntegrityLevel(shellToken.Get());
    return ours && theirs && *ours > *theirs;
}

std::u16string Win32Desktop::AssociatedExecutable(const std::u16string& extension) {
    const std::wstring wideExtension = ToWide(extension);
    wchar_t buffer[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    if (FAILED(::AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_EXECUTABLE, wideExtension.c_str(), L"open",
                                   buffer, &size)))
        return {};
    return FromWide(buffer, ::wcsnlen(buffer, MAX_PATH));
}

std::u16string Win32Desktop::StartupFolder() {
    // The shell allocates the item list and leaves it to the caller to free, which the wrapper
    // does on every return.
    ScopedCoTaskMem<ITEMIDLIST> folder;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, CSIDL_STARTUP, folder.Receive()))) return {};
    wchar_t buffer[MAX_PATH] = {};
    if (!::SHGetPathFromIDListW(folder.Get(), buffer)) return {};
    return FromWide(buffer, ::wcsnlen(buffer, MAX_PATH));
}

std::optional<std::u16string> Win32Desktop::ReadEnvironment(const std::u16string& name) {
    const std::wstring wideName = ToWide(name);
    // The size includes the NUL. A variable that is set but empty gives 1 here and a length of 0
    // below, so it comes back as an empty string, while nullopt stands for one that is not set.
    const DWORD needed = ::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (needed == 0) return std::nullopt;
    std::wstring value(needed, L'\0');
    const DWORD length = ::GetEnvironmentVariableW(wideName.c_str(), value.data(), needed);
    if (length == 0 || length >= needed) return std::u16string{};
    return FromWide(value.data(), length);
}

bool Win32Desktop::WriteEnvironment(const std::u16string& name,
                                    const std::optional<std::u16string>& value) {
    const std::wstring wideName = ToWide(name);
    // Nullopt removes the variable; an empty string goes through the line below and is not a
    // removal.
    if (!value) return ::SetEnvironmentVariableW(wideName.c_str(), nullptr) != FALSE;
    return ::SetEnvironmentVariableW(wideName.c_str(), ToWide(*value).c_str()) != FALSE;
}

bool Win32Desktop::CreateShellLink(const std::u16string& linkPath, const ShellLinkInfo& link) {
    ScopedComPtr<IShellLinkW> shellLink;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  shellLink.Receive())))
        return false;
    if (FAILED(shellLink->SetPath(ToWide(link.target).c_str())) ||
        FAILED(shellLink->SetArguments(ToWide(link.arguments).c_str())) ||
        FAILED(shellLink->SetWorkingDirectory(ToWide(link.workingDirectory).c_str())) ||
        FAILED(shellLink->SetDescription(ToWide(link.description).c_str())))
        return false;
    // The link exists only in memory until IPersistFile saves it, so a failure up to here leaves
    // no file behind.
    ScopedComPtr<IPersistFile> file;
    if (FAILED(shellLink->QueryInterface(IID_IPersistFile, file.Receive()))) return false;
    return SUCCEEDED(file->Save(ToWide(linkPath).c_str(), TRUE));
}

std::optional<ShellLinkInfo> Win32Desktop::ReadShellLink(const std::u16string& linkPath) {
    ScopedComPtr<IShellLinkW> shellLink;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  shellLink.Receive())))
        return std::nullopt;
    ScopedComPtr<IPersistFile> file;
    if (FAILED(shellLink->QueryInterface(IID_IPersistFile, file.Receive())) ||
        FAILED(file->Load(ToWide(linkPath).c_str(), STGM_READ)))
        return std::nullopt;
    wchar_t buffer[INFOTIPSIZE] = {};
    ShellLinkInfo info;
    auto take = [&buffer]() { return FromWide(buffer, ::wcsnlen(buffer, INFOTIPSIZE)); };
    // The raw path is the stored one, with variables such as %windir% left unexpanded. A field
    // whose getter fails stays empty without failing the whole read.
    if (SUCCEEDED(shellLink->GetPath(buffer, MAX_PATH, nullptr, SLGP_RAWPATH)))
        info.target = take();
    // Cleared before each getter, so one that succeeds without writing cannot hand the previous
    // field's text to the next.
    buffer[0] = L'\0';
    if (SUCCEEDED(shellLink->GetArguments(buffer, INFOTIPSIZE))) info.arguments = take();
    buffer[0] = L'\0';
    if (SUCCEEDED(shellLink->GetWorkingDirectory(buffer, MAX_PATH))) info.workingDirectory = take();
    buffer[0] = L'\0';
    if (SUCCEEDED(shellLink->GetDescription(buffer, INFOTIPSIZE))) info.description = take();
    return info;
}

// WAIT_OBJECT_0 or WAIT_ABANDONED means the calling thread now owns the mutex, WAIT_TIMEOUT that
// another holder has it. The wait of zero never blocks. The handle is kept in the member because
// closing it here would let the name vanish and a second instance would find nothing.
std::uint32_t Win32Desktop::CreateAndTestMutex(const std::u16string& name) {
    singleInstanceMutex_.Reset(::CreateMutexW(nullptr, FALSE, ToWide(name).c_str()));
    if (!singleInstanceMutex_) return WAIT_FAILED;
    return ::WaitForSingleObject(singleInstanceMutex_.Get(), 0);
}

}  // namespace quillmere::win32

namespace quillmere::win32 {

std::u16string Win32Desktop::ExpandEnvironment(const std::u16string& text) {
    const std::wstring wide = ToWide(text);
    const DWORD needed = ::ExpandEnvironmentStringsW(wide.c_str(), nullptr, 0);
    if (needed == 0) return text;
    std::wstring expanded(needed, L'\0');
    const DWORD written = ::ExpandEnvironmentStringsW(wide.c_str(), expanded.data(), needed);
    // On any failure the text comes back unexpanded, so callers get something usable. Names that
    // are not set stay in place as %NAME% even on success.
    if (written == 0 || written > needed) return text;
    return FromWide(expanded.data(), ::wcsnlen(expanded.data(), written));
}

}  // namespace quillmere::win32
