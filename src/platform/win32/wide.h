/*
 * Moves UTF-16 text between char16_t and wchar_t strings by reinterpreting the pointer and copying
 * the units, and carries window and icon handles as plain integers.
 */
#pragma once

// UTF-16 crosses the Win32 boundary unchanged: wchar_t is 16 bits on Windows.

#include <windows.h>

#include <string>
#include <string_view>

namespace quillmere::win32 {

// With a four-byte wchar_t, the pointer casts below would read two units as one.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring ToWide(std::u16string_view text) {
    return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}

inline std::u16string FromWide(std::wstring_view text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.data()), text.size());
}

// The length counts UTF-16 units, not bytes, and no terminator is looked for.
inline std::u16string FromWide(const wchar_t* text, std::size_t length) {
    return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}

inline HWND ToHwnd(std::uintptr_t window) {
    return reinterpret_cast<HWND>(window);
}
inline std::uintptr_t FromHwnd(HWND window) {
    return reinterpret_cast<std::uintptr_t>(window);
}
inline HICON ToHicon(std::uintptr_t icon) {
    return reinterpret_cast<HICON>(icon);
}
inline std::uintptr_t FromHicon(HICON icon) {
    return reinterpret_cast<std::uintptr_t>(icon);
}

}  // namespace quillmere::win32
