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

// The clipboard must be open. The system owns the block only once it is set.
bool SetClipboardBlock(UINT format, const void* data, std::size_t bytes) {
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) return false;
    {
        ScopedGlobalLock<void> lock(memory);
        if (!lock.Get()) {
            ::GlobalFree(memory);
            return false;
        }
        std::memcpy(lock.Get(), data, bytes);
    }
    if (::SetClipboardData(format, memory) != nullptr) return true;
    ::GlobalFree(memory);
    return false;
}

// What the program writes is only ever a clearing (the address it took is gone from the page's
// copy): a DWORD 0 under each of these two formats keeps the write out of Win+V history and off
// the cloud clipboard, which otherwise keep every change. Versions before them ignore the
// formats. The clipboard must be open, and emptied by this program.
bool KeepOutOfClipboardHistory() {
    constexpr DWORD kNo = 0;
    for (const wchar_t* name : {L"CanIncludeInClipboardHistory", L"CanUploadToCloudClipboard"}) {
        const UINT format = ::RegisterClipboardFormatW(name);
        if (format == 0 || !SetClipboardBlock(format, &kNo, sizeof kNo)) return false;
    }
    return true;
}

}  // namespace

// A nested open ignores its owner argument. Two opens take the count from 0 to 1 to 2, and only
// the second close, back at 0, releases the clipboard.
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
    // CF_TEXT counts too, because Windows converts it when CF_UNICODETEXT is asked for.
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
            // The copy must be made before the close, since the block belongs to the clipboard.
            text = FromWide(chars, length);
        }
    }
    CloseClipboard();
    return text;
}

bool Win32Desktop::SetClipboardText(const std::u16string& text) {
    if (!OpenClipboard(0)) return false;
    const bool stored =
        ::EmptyClipboard() &&
        SetClipboardBlock(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t)) &&
        KeepOutOfClipboardHistory();
    CloseClipboard();
    return stored;
}

bool Win32Desktop::EmptyClipboard() {
    if (!OpenClipboard(0)) return false;
    const bool emptied = ::EmptyClipboard() != FALSE && KeepOutOfClipboardHistory();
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
