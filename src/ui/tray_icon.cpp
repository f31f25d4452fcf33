#include "ui/tray_icon.h"

#include <shellapi.h>

#include <iterator>

#include "core/texts.h"
#include "platform/win32/wide.h"
#include "ui/controls.h"

namespace quillmere::ui {

namespace {

constexpr UINT kTrayCallback = WM_APP + 30;

}  // namespace

bool TrayIcon::Create() {
    taskbarCreated_ = ::RegisterWindowMessageW(L"TaskbarCreated");
    CreateArgs args;
    args.className = kClassName;
    args.title = L"";
    args.style = WS_POPUP;
    args.exStyle = WS_EX_TOOLWINDOW;
    args.x = args.y = 0;
    args.width = args.height = 0;
    if (!Window::Create(args)) return false;
    // A tray that is not there yet (Explorer still starting) announces itself with
    // TaskbarCreated, and the icon is added then.
    Add();
    return true;
}

bool TrayIcon::Add() {
    const UINT dpi = ::GetDpiForWindow(hwnd());
    icon_ = LoadAppIcon(::GetSystemMetricsForDpi(SM_CXSMICON, dpi ? dpi : 96));
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = hwnd();
    data.uID = kIconId;
    data.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    data.uCallbackMessage = kTrayCallback;
    data.hIcon = icon_.Get();
    const std::wstring tip = win32::ToWide(texts::kProductName);
    ::lstrcpynW(data.szTip, tip.c_str(), static_cast<int>(std::size(data.szTip)));
    added_ = ::Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
    return added_;
}

void TrayIcon::Remove() {
    if (!added_) return;
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = hwnd();
    data.uID = kIconId;
    ::Shell_NotifyIconW(NIM_DELETE, &data);
    added_ = false;
}

LRESULT TrayIcon::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == taskbarCreated_ && taskbarCreated_ != 0) {
        added_ = false;  // the old tray took its icons with it
        Add();
        return 0;
    }
    switch (message) {
        case kTrayCallback:
            if (wParam != kIconId) return 0;
            if (LOWORD(lParam) == WM_LBUTTONUP && onClick) onClick();
            // A second press soon after the first arrives as a double click; it is a press all
            // the same.
            if ((LOWORD(lParam) == WM_RBUTTONDOWN || LOWORD(lParam) == WM_RBUTTONDBLCLK) &&
                onRightPress) {
                POINT at{};
                ::GetCursorPos(&at);
                onRightPress(at);
            }
            return 0;
        case WM_ENDSESSION:
            if (wParam) Remove();
            return 0;
        case WM_DESTROY:
            Remove();
            return 0;
        default:
            return Window::HandleMessage(message, wParam, lParam);
    }
}

}  // namespace quillmere::ui
