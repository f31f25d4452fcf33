/*
 * Hands a target to the shell's "open" verb in two ways: one tells only whether the shell accepted
 * it, the other returns the started process as an owned handle.
 */
#include "shell_open.h"

// shellapi.h needs the types windows.h defines.
#include <shellapi.h>

namespace quillmere::testing {

bool OpenThroughShell(const std::wstring& address) {
    // Values above 32 mean the shell started something.
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

std::optional<win32::UniqueHandle> StartThroughShell(const std::wstring& target,
                                                     const std::wstring& parameters) {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = target.c_str();
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.nShow = SW_SHOWNORMAL;
    // The call can succeed without a new process, as when a running program takes the address;
    // hProcess is then null.
    if (!::ShellExecuteExW(&info) || !info.hProcess) return std::nullopt;
    return win32::UniqueHandle(info.hProcess);
}

}  // namespace quillmere::testing
