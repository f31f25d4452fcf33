#include <windows.h>
// The Windows headers below need windows.h before them.
#include <shobjidl.h>

#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"

namespace quillmere::win32 {

namespace {

Rect FromRECT(const RECT& r) {
    return Rect{r.left, r.top, r.right, r.bottom};
}

Rect WorkAreaOf(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!monitor || !::GetMonitorInfoW(monitor, &info)) return Rect{};
    return FromRECT(info.rcWork);
}

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM context) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (::GetMonitorInfoW(monitor, &info)) {
        reinterpret_cast<std::vector<MonitorInfo>*>(context)->push_back(
            MonitorInfo{FromRECT(info.rcMonitor), FromRECT(info.rcWork)});
    }
    return TRUE;
}

}  // namespace

WindowHandle Win32Desktop::GetForegroundWindow() {
    return FromHwnd(::GetForegroundWindow());
}

std::u16string Win32Desktop::GetWindowTitle(WindowHandle window) {
    wchar_t buffer[1024] = {};
    const int length = ::GetWindowTextW(ToHwnd(window), buffer, 1024);
    return FromWide(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

ProcessId Win32Desktop::GetWindowProcessId(WindowHandle window) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(ToHwnd(window), &process);
    return process;
}

std::optional<Rect> Win32Desktop::GetWindowRect(WindowHandle window) {
    RECT r{};
    if (!::GetWindowRect(ToHwnd(window), &r)) return std::nullopt;
    return FromRECT(r);
}

bool Win32Desktop::IsIconic(WindowHandle window) {
    return ::IsIconic(ToHwnd(window)) != FALSE;
}
bool Win32Desktop::IsZoomed(WindowHandle window) {
    return ::IsZoomed(ToHwnd(window)) != FALSE;
}
bool Win32Desktop::IsWindowVisible(WindowHandle window) {
    return ::IsWindowVisible(ToHwnd(window)) != FALSE;
}
WindowHandle Win32Desktop::GetDesktopWindow() {
    return FromHwnd(::GetDesktopWindow());
}

bool Win32Desktop::ShowWindow(WindowHandle window, ShowCommand command) {
    return ::ShowWindow(ToHwnd(window), static_cast<int>(command)) != FALSE;
}

bool Win32Desktop::SetTopmost(WindowHandle window, bool topmost, std::uint32_t swpFlags) {
    return ::SetWindowPos(ToHwnd(window), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                          swpFlags | SWP_NOMOVE | SWP_NOSIZE) != FALSE;
}

bool Win32Desktop::SetForegroundWindow(WindowHandle window) {
    return ::SetForegroundWindow(ToHwnd(window)) != FALSE;
}

std::vector<MonitorInfo> Win32Desktop::Monitors() {
    std::vector<MonitorInfo> monitors;
    ::EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

Rect Win32Desktop::WorkAreaNearest(const Rect& area) {
    const RECT r{area.left, area.top, area.right, area.bottom};
    return WorkAreaOf(::MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST));
}

Rect Win32Desktop::WorkAreaNearest(Point point) {
    return WorkAreaOf(::MonitorFromPoint(POINT{point.x, point.y}, MONITOR_DEFAULTTONEAREST));
}

std::intptr_t Win32Desktop::SendWindowMessage(WindowHandle window, std::uint32_t message,
                                              std::uintptr_t wParam, std::intptr_t lParam) {
    return ::SendMessageW(ToHwnd(window), message, wParam, lParam);
}

void Win32Desktop::MoveWindowWithPointer(WindowHandle window) {
    constexpr WPARAM kMoveByCaption = SC_MOVE | HTCAPTION;  // 0xF012
    ::ReleaseCapture();
    ::SendMessageW(ToHwnd(window), WM_SYSCOMMAND, kMoveByCaption, 0);
}

void Win32Desktop::BlockSessionEnd(WindowHandle window, const std::u16string& reason) {
    ::ShutdownBlockReasonCreate(ToHwnd(window), ToWide(reason).c_str());
}

void Win32Desktop::UnblockSessionEnd(WindowHandle window) {
    ::ShutdownBlockReasonDestroy(ToHwnd(window));
}

}  // namespace quillmere::win32
