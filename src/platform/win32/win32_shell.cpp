#include <windows.h>
// The Windows headers below need windows.h before them.
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <string>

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
        if (length < buffer.size()) return FromWide(buffer.data(), length);
        if (buffer.size() >= 32768) return {};
        buffer.resize(buffer.size() * 2);
    }
}

std::u16string Win32Desktop::QueryProcessImagePath(ProcessId process) {
    UniqueHandle handle(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
    if (!handle) return {};
    wchar_t buffer[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    if (!::QueryFullProcessImageNameW(handle.Get(), 0, buffer, &size)) return {};
    return FromWide(buffer, ::wcsnlen(buffer, MAX_PATH));
}

std::intptr_t Win32Desktop::ShellOpen(WindowHandle owner, const std::u16string& file,
                                      const std::u16string& parameters,
                                      const std::u16string& directory, ShowCommand show) {
    const std::wstring wideFile = ToWide(file);
    const std::wstring wideParameters = ToWide(parameters);
    const std::wstring wideDirectory = ToWide(directory);
    const HINSTANCE result = ::ShellExecuteW(ToHwnd(owner), L"open", wideFile.c_str(),
                                             parameters.empty() ? nullptr : wideParameters.c_str(),
                                             directory.empty() ? nullptr : wideDirectory.c_str(),
                                             static_cast<int>(show));
    return reinterpret_cast<std::intptr_t>(result);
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
    ScopedCoTaskMem<ITEMIDLIST> folder;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, CSIDL_STARTUP, folder.Receive()))) return {};
    wchar_t buffer[MAX_PATH] = {};
    if (!::SHGetPathFromIDListW(folder.Get(), buffer)) return {};
    return FromWide(buffer, ::wcsnlen(buffer, MAX_PATH));
}

std::optional<std::u16string> Win32Desktop::ReadEnvironment(const std::u16string& name) {
    const std::wstring wideName = ToWide(name);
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
    if (SUCCEEDED(shellLink->GetPath(buffer, MAX_PATH, nullptr, SLGP_RAWPATH)))
        info.target = take();
    buffer[0] = L'\0';
    if (SUCCEEDED(shellLink->GetArguments(buffer, INFOTIPSIZE))) info.arguments = take();
    buffer[0] = L'\0';
    if (SUCCEEDED(shellLink->GetWorkingDirectory(buffer, MAX_PATH))) info.workingDirectory = take();
    buffer[0] = L'\0';
    if (SUCCEEDED(shellLink->GetDescription(buffer, INFOTIPSIZE))) info.description = take();
    return info;
}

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
    if (written == 0 || written > needed) return text;
    return FromWide(expanded.data(), ::wcsnlen(expanded.data(), written));
}

}  // namespace quillmere::win32
