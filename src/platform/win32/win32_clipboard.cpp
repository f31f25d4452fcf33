#include <windows.h>

#include <cstring>

#include "platform/win32/scoped_win.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"

namespace quillmere::win32 {

namespace {

// Another program may hold the clipboard for a moment; a short bounded retry rides that out.
bool OpenClipboardWithRetry(HWND owner) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (::OpenClipboard(owner)) return true;
        ::Sleep(10);
    }
    return false;
}

}  // namespace

bool Win32Desktop::OpenClipboard(WindowHandle owner) {
    if (clipboardOpenCount_ > 0) {
        ++clipboardOpenCount_;
        return true;
    }
    if (!OpenClipboardWithRetry(ToHwnd(owner != 0 ? owner : programWindow_))) return false;
    clipboardOpenCount_ = 1;
    return true;
}

void Win32Desktop::CloseClipboard() {
    if (clipboardOpenCount_ == 0) return;
    if (--clipboardOpenCount_ == 0) ::CloseClipboard();
}

bool Win32Desktop::ClipboardHasText() {
    return ::IsClipboardFormatAvailable(CF_UNICODETEXT) || ::IsClipboardFormatAvailable(CF_TEXT);
}

std::u16string Win32Desktop::GetClipboardText() {
    if (!OpenClipboard(0)) return {};
    std::u16string text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        ScopedGlobalLock<const wchar_t> lock(data);
        if (const wchar_t* chars = lock.Get()) {
            // Bounded by the block's size: a clipboard block need not be null-terminated.
            const std::size_t capacity = ::GlobalSize(data) / sizeof(wchar_t);
            std::size_t length = 0;
            while (length < capacity && chars[length] != L'\0') ++length;
            text = FromWide(chars, length);
        }
    }
    CloseClipboard();
    return text;
}

bool Win32Desktop::SetClipboardText(const std::u16string& text) {
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) return false;
    {
        ScopedGlobalLock lock(memory);
        if (!lock.Get()) {
            ::GlobalFree(memory);
            return false;
        }
        std::memcpy(lock.Get(), text.c_str(), bytes);
    }
    if (!OpenClipboard(0)) {
        ::GlobalFree(memory);
        return false;
    }
    bool stored = ::EmptyClipboard() && ::SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    if (!stored) ::GlobalFree(memory);  // the system owns the block only once it is set
    CloseClipboard();
    return stored;
}

bool Win32Desktop::EmptyClipboard() {
    if (!OpenClipboard(0)) return false;
    const bool emptied = ::EmptyClipboard() != FALSE;
    CloseClipboard();
    return emptied;
}

bool Win32Desktop::AddClipboardFormatListener(WindowHandle listener) {
    return ::AddClipboardFormatListener(ToHwnd(listener)) != FALSE;
}

bool Win32Desktop::RemoveClipboardFormatListener(WindowHandle listener) {
    return ::RemoveClipboardFormatListener(ToHwnd(listener)) != FALSE;
}

}  // namespace quillmere::win32
