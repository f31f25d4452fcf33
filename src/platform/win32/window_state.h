#pragma once

#include <windows.h>
// dwmapi.h needs windows.h before it.
#include <dwmapi.h>

namespace quillmere::win32 {

// Whether the window is cloaked (DWMWA_CLOAKED): kept by the system and even "visible", but not
// shown, as a window on another virtual desktop is. Without a compositor to ask, nothing is.
inline bool IsCloaked(HWND window) {
    DWORD cloaked = 0;
    return SUCCEEDED(::DwmGetWindowAttribute(window, DWMWA_CLOAKED, &cloaked, sizeof(cloaked))) &&
           cloaked != 0;
}

// Whether the program runs under Wine rather than Windows: Wine's ntdll exports its version,
// Windows' does not. Asked once.
inline bool RunsUnderWine() {
    static const bool underWine = [] {
        const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
        return ntdll && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return underWine;
}

}  // namespace quillmere::win32
