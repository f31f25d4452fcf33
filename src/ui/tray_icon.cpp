#include "ui/tray_icon.h"

#include <iterator>

#include "core/texts.h"
#include "platform/win32/wide.h"
#include "ui/controls.h"

namespace quillmere::ui {

bool TrayIcon::Add(HWND window) {
    window_ = window;
    const UINT dpi = ::GetDpiForWindow(window);
    icon_ = LoadAppIcon(::GetSystemMetricsForDpi(SM_CXSMICON, dpi ? dpi : 96));
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = window;
    data.uID = kIconId;
    data.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    data.uCallbackMessage = kCallbackMessage;
    data.hIcon = icon_.Get();
    const std::wstring tip = win32::ToWide(Text(TextId::ProductName));
    ::lstrcpynW(data.szTip, tip.c_str(), static_cast<int>(std::size(data.szTip)));
    // A shell busy at sign-in may time out on the add and still show the icon: one it already
    // has takes a modification, and is not added twice.
    added_ = notify_(NIM_ADD, &data) != FALSE || notify_(NIM_MODIFY, &data) != FALSE;
    return added_;
}

void TrayIcon::Remove() {
    if (!added_) return;
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = window_;
    data.uID = kIconId;
    notify_(NIM_DELETE, &data);
    added_ = false;
}

}  // namespace quillmere::ui
