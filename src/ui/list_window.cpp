#include "ui/list_window.h"

#include "platform/win32/wide.h"

namespace quillmere::ui {

bool ListWindow::Create(HWND owner) {
    return SecondaryWindow::Create({L"QuillmereListWindow", L"", WS_POPUP | WS_BORDER,
                                    WS_EX_TOOLWINDOW | WS_EX_TOPMOST, 200, 300},
                                   owner);
}

WindowHandle ListWindow::Handle() const { return win32::FromHwnd(hwnd()); }

void ListWindow::Show() { ::ShowWindow(hwnd(), SW_SHOW); }

}  // namespace quillmere::ui
