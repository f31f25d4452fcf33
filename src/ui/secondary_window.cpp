/*
 * Makes a themed window from Args, sized by the system's DPI because there is no window yet to
 * ask, and paints it with the theme's background.
 */
#include "ui/secondary_window.h"

#include "ui/controls.h"

namespace quillmere::ui {

bool SecondaryWindow::Create(const Args& args, HWND owner) {
    const UINT dpi = ::GetDpiForSystem();
    CreateArgs create;
    create.className = args.className;
    create.title = args.title;
    create.style = args.style;
    create.exStyle = args.exStyle;
    create.width = ScaleForDpi(args.width, dpi);
    create.height = ScaleForDpi(args.height, dpi);
    create.x = create.y = 0;
    create.parent = owner;
    create.background = theme_.BackgroundBrush();
    return Window::Create(create);
}

void SecondaryWindow::Hide() { ::ShowWindow(hwnd(), SW_HIDE); }

LRESULT SecondaryWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        // Returning without the default handling matters: that would destroy the window, and it
        // could not be shown again.
        Hide();
        return 0;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

void SecondaryWindow::PaintContent(HDC dc, const RECT& client) {
    ::FillRect(dc, &client, theme_.BackgroundBrush());
}

}  // namespace quillmere::ui
