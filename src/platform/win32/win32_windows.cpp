/*
 * Reads and changes top-level windows, their children and the monitors through user32 and the
 * desktop compositor. Handles and rectangles are converted at the border, so callers deal only in
 * the program's own types. Enumerations pass a vector's address through the callback's LPARAM and
 * fill it before the call returns. No window state is kept here, and a window may vanish between
 * two calls, so each answer holds only for the moment it was given.
 */
#include <windows.h>
// The Windows headers below need windows.h before them.
#include <dwmapi.h>
#include <shobjidl.h>

#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/window_state.h"

namespace quillmere::win32 {

namespace {

Rect FromRECT(const RECT& r) {
    return Rect{r.left, r.top, r.right, r.bottom};
}

Rect WorkAreaOf(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    // A null monitor or a failed query gives an empty rectangle, which callers must not take for a
    // usable area.
    if (!monitor || !::GetMonitorInfoW(monitor, &info)) return Rect{};
    return FromRECT(info.rcWork);
}

BOOL CALLBACK CollectChild(HWND child, LPARAM context) {
    reinterpret_cast<std::vector<WindowHandle>*>(context)->push_back(FromHwnd(child));
    // Returning FALSE would end the enumeration early. The monitor callback likewise goes on after
    // a monitor it could not read.
    return TRUE;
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
    // Titles are cut at 1023 characters. For another program's window the system reads the stored
    // caption without sending a message, so a hung window does not block this.
    const int length = ::GetWindowTextW(ToHwnd(window), buffer, 1024);
    return FromWide(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

ProcessId Win32Desktop::GetWindowProcessId(WindowHandle window) {
    // Stays zero when the window no longer exists.
    DWORD process = 0;
    ::GetWindowThreadProcessId(ToHwnd(window), &process);
    return process;
}

std::optional<Rect> Win32Desktop::GetWindowRect(WindowHandle window) {
    RECT r{};
    if (!::GetWindowRect(ToHwnd(window), &r)) return std::nullopt;
    return FromRECT(r);
}

// The compositor's bounds leave out the invisible resize borders that GetWindowRect counts in. If
// it gives no answer or an empty frame, the plain window rectangle stands in.
std::optional<Rect> Win32Desktop::GetVisibleFrame(WindowHandle window) {
    // Both rectangles are in the same physical pixels: the program is per-monitor DPI aware.
    RECT frame{};
    if (SUCCEEDED(::DwmGetWindowAttribute(ToHwnd(window), DWMWA_EXTENDED_FRAME_BOUNDS, &frame,
                                          sizeof(frame))) &&
        frame.right > frame.left && frame.bottom > frame.top)
        return FromRECT(frame);
    return GetWindowRect(window);
}

WindowHandle Win32Desktop::GetWindowOwner(WindowHandle window) {
    return FromHwnd(::GetWindow(ToHwnd(window), GW_OWNER));
}

bool Win32Desktop::IsToolWindow(WindowHandle window) {
    return (::GetWindowLongPtrW(ToHwnd(window), GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
}

bool Win32Desktop::IsCloaked(WindowHandle window) {
    // The namespace is spelled out because the member of the same name would otherwise hide the
    // free function.
    return win32::IsCloaked(ToHwnd(window));
}

std::vector<WindowHandle> Win32Desktop::ChildWindows(WindowHandle window) {
    std::vector<WindowHandle> children;
    ::EnumChildWindows(ToHwnd(window), CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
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

// The result tells whether the window was visible before the call, not whether the command worked.
bool Win32Desktop::ShowWindow(WindowHandle window, ShowCommand command) {
    return ::ShowWindow(ToHwnd(window), static_cast<int>(command)) != FALSE;
}

bool Win32Desktop::SetTopmost(WindowHandle window, bool topmost, std::uint32_t swpFlags) {
    // The zeros for position and size are ignored thanks to the two flags, which are added
    // whatever the caller passes.
    return ::SetWindowPos(ToHwnd(window), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                          swpFlags | SWP_NOMOVE | SWP_NOSIZE) != FALSE;
}

bool Win32Desktop::PlaceWindow(WindowHandle window, const Rect& bounds) {
    return ::SetWindowPos(ToHwnd(window), nullptr, bounds.left, bounds.top, bounds.Width(),
                          bounds.Height(), SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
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
    // Waits without a limit until the window has handled the message, unlike GetWindowIcon, so a
    // hung target holds up this thread.
    return ::SendMessageW(ToHwnd(window), message, wParam, lParam);
}

// Starts the system's own move loop as if the caption had been pressed. The capture has to be
// released first, or the window holding it would keep getting the mouse. The send returns only
// when the move ends.
void Win32Desktop::MoveWindowWithPointer(WindowHandle window) {
    constexpr WPARAM kMoveByCaption = SC_MOVE | HTCAPTION;  // 0xF012
    ::ReleaseCapture();
    ::SendMessageW(ToHwnd(window), WM_SYSCOMMAND, kMoveByCaption, 0);
}

// Must run on the thread that created the window. The reason stands until UnblockSessionEnd takes
// it away, so the two calls belong in pairs.
void Win32Desktop::BlockSessionEnd(WindowHandle window, const std::u16string& reason) {
    ::ShutdownBlockReasonCreate(ToHwnd(window), ToWide(reason).c_str());
}

void Win32Desktop::UnblockSessionEnd(WindowHandle window) {
    ::ShutdownBlockReasonDestroy(ToHwnd(window));
}

}  // namespace quillmere::win32
