#include "ui/tray_icon.h"

#include <windowsx.h>

#include <iterator>
#include <utility>

#include "core/texts.h"
#include "platform/win32/wide.h"
#include "ui/controls.h"

namespace quillmere::ui {

NOTIFYICONDATAW TrayIcon::Data(UINT flags) const {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = window_;
    data.uID = kIconId;
    data.uFlags = flags;
    return data;
}

void TrayIcon::LoadIconAt(UINT dpi) {
    icon_ = LoadAppIcon(::GetSystemMetricsForDpi(SM_CXSMICON, dpi ? dpi : 96));
}

bool TrayIcon::Add(HWND window) {
    window_ = window;
    LoadIconAt(::GetDpiForWindow(window));
    NOTIFYICONDATAW data = Data(NIF_ICON | NIF_MESSAGE | NIF_TIP);
    data.uCallbackMessage = kCallbackMessage;
    data.hIcon = icon_.Get();
    const std::wstring tip = win32::ToWide(Text(TextId::ProductName));
    ::lstrcpynW(data.szTip, tip.c_str(), static_cast<int>(std::size(data.szTip)));
    // A shell busy at sign-in may time out on the add and still show the icon: one it already
    // has takes a modification, and is not added twice.
    added_ = notify_(NIM_ADD, &data) != FALSE || notify_(NIM_MODIFY, &data) != FALSE;
    if (!added_) return false;
    // Without version 4, Enter on the focused icon arrives as a right click, and the shell
    // neither says where a menu opened by the keys belongs nor takes the focus back.
    NOTIFYICONDATAW version = Data(0);
    version.uVersion = NOTIFYICON_VERSION_4;
    version4_ = notify_(NIM_SETVERSION, &version) != FALSE;
    return true;
}

void TrayIcon::Remove() {
    if (!added_) return;
    NOTIFYICONDATAW data = Data(0);
    notify_(NIM_DELETE, &data);
    added_ = false;
}

void TrayIcon::Rescale(UINT dpi) {
    if (!added_) return;
    LoadIconAt(dpi);
    NOTIFYICONDATAW data = Data(NIF_ICON);
    data.hIcon = icon_.Get();
    notify_(NIM_MODIFY, &data);
}

void TrayIcon::GiveFocusBack() {
    if (!added_ || !version4_) return;
    NOTIFYICONDATAW data = Data(0);
    notify_(NIM_SETFOCUS, &data);
}

std::optional<TrayNotification> TrayIcon::Read(WPARAM wParam, LPARAM lParam) {
    const UINT event = LOWORD(lParam);
    const bool rightPress = event == WM_RBUTTONDOWN || event == WM_RBUTTONDBLCLK;
    if (version4_) {
        // The icon's id in the high word; the anchor in wParam, the icon's corner for a key.
        const POINT anchor{GET_X_LPARAM(wParam), GET_Y_LPARAM(wParam)};
        const UINT id = HIWORD(lParam);
        if (event == NIN_SELECT || event == NIN_KEYSELECT)
            return TrayNotification{id, TrayRequest::Select, anchor};
        // The menu opens at the press, as it always has; the shell's context-menu event after
        // the release is then that press's, and only the keys' own opens it.
        if (rightPress) {
            menuOpenedByPress_ = true;
            return TrayNotification{id, TrayRequest::ContextMenu, anchor};
        }
        if (event == WM_CONTEXTMENU && !std::exchange(menuOpenedByPress_, false))
            return TrayNotification{id, TrayRequest::ContextMenu, anchor};
        return std::nullopt;
    }
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const auto id = static_cast<UINT>(wParam);
    if (event == WM_LBUTTONUP) return TrayNotification{id, TrayRequest::Select, cursor};
    // A second press soon after the first arrives as a double click; it is a press all the same.
    if (rightPress) return TrayNotification{id, TrayRequest::ContextMenu, cursor};
    return std::nullopt;
}

}  // namespace quillmere::ui
