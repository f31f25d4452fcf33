#include "tray.h"

#include <array>

namespace quillmere::testing {

namespace {

constexpr wchar_t kWineTrayIconClass[] = L"__wine_tray_icon";

BOOL CALLBACK FindTrayIcon(HWND window, LPARAM context) {
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    if (::lstrcmpW(className, kWineTrayIconClass) == 0 && ::IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(context) = window;
        return FALSE;
    }
    ::EnumChildWindows(window, FindTrayIcon, context);
    return *reinterpret_cast<HWND*>(context) == nullptr;
}

INPUT MouseAt(POINT point, DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = ::MulDiv(point.x - ::GetSystemMetrics(SM_XVIRTUALSCREEN), 65535,
                           ::GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1);
    input.mi.dy = ::MulDiv(point.y - ::GetSystemMetrics(SM_YVIRTUALSCREEN), 65535,
                           ::GetSystemMetrics(SM_CYVIRTUALSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | flags;
    return input;
}

}  // namespace

std::optional<POINT> WaitForTrayIcon(Milliseconds timeout) {
    std::optional<POINT> found;
    WaitUntil(
        [&] {
            HWND icon = nullptr;
            ::EnumWindows(FindTrayIcon, reinterpret_cast<LPARAM>(&icon));
            RECT rect{};
            if (!icon || !::GetWindowRect(icon, &rect)) return false;
            found = CenterOf(rect);
            return true;
        },
        timeout);
    return found;
}

bool RightClickAt(POINT screenPoint) {
    std::array<INPUT, 3> inputs{MouseAt(screenPoint, 0),
                                MouseAt(screenPoint, MOUSEEVENTF_RIGHTDOWN),
                                MouseAt(screenPoint, MOUSEEVENTF_RIGHTUP)};
    return ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) ==
           inputs.size();
}

}  // namespace quillmere::testing
