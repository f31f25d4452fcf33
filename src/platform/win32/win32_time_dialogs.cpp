#include <windows.h>

#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"

namespace quillmere::win32 {

namespace {

// The plain dialog carries the program's file name as its caption, like a framework's
// ShowMessage does.
std::wstring ProgramTitle(const std::u16string& executablePath) {
    std::wstring path = ToWide(executablePath);
    const std::size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

}  // namespace

// The system's tick count wraps as timeGetTime does and needs no multimedia library, which would
// bring winmm and its audio codecs into the process for nothing else.
std::uint32_t Win32Desktop::TickCount() {
    return ::GetTickCount();
}

void Win32Desktop::Sleep(std::uint32_t milliseconds) {
    ::Sleep(milliseconds);
}

int Win32Desktop::ShowMessageBox(WindowHandle owner, const std::u16string& text,
                                 const std::u16string& title, std::uint32_t flags) {
    return ::MessageBoxW(ToHwnd(owner), ToWide(text).c_str(), ToWide(title).c_str(), flags);
}

void Win32Desktop::ShowPlainMessage(const std::u16string& text) {
    // On the copy gesture's and the link drop's roads no window of the program is active: the
    // owner is the program's own window, and the box asks to come to the front.
    // A box with an owner that is gone would not come up at all.
    const HWND programWindow = ToHwnd(programWindow_);
    const HWND owner = ::IsWindow(programWindow) ? programWindow : ::GetActiveWindow();
    ::MessageBoxW(owner, ToWide(text).c_str(), ProgramTitle(ExecutablePath()).c_str(),
                  MB_OK | MB_SETFOREGROUND);
}

}  // namespace quillmere::win32
