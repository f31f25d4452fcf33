#include "ui/list_window.h"

#include "platform/win32/wide.h"
#include "ui/controls.h"

namespace quillmere::ui {

bool ListWindow::Create(HWND owner) {
    CreateArgs args;
    args.className = L"QuillmereListWindow";
    args.title = L"";
    args.style = WS_POPUP | WS_BORDER;
    args.exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    args.x = args.y = 0;
    args.width = ScaleForDpi(200, ::GetDpiForSystem());
    args.height = ScaleForDpi(300, ::GetDpiForSystem());
    args.parent = owner;
    args.background = theme_.BackgroundBrush();
    return Window::Create(args);
}

WindowHandle ListWindow::Handle() const { return win32::FromHwnd(Window::Handle()); }

void ListWindow::Close() { ::ShowWindow(Window::Handle(), SW_HIDE); }

LRESULT ListWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        Close();
        return 0;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

void ListWindow::PaintContent(HDC dc, const RECT& client) {
    ::FillRect(dc, &client, theme_.BackgroundBrush());
}

}  // namespace quillmere::ui
