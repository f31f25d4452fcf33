#include "ui/icon_window.h"

#include "platform/win32/wide.h"
#include "ui/controls.h"

namespace quillmere::ui {

namespace {

constexpr wchar_t kClassName[] = L"QuillmereIconWindow";
constexpr int kIconSize = 32;

}  // namespace

bool IconWindow::Create(HWND owner) {
    transparentBrush_.Reset(::CreateSolidBrush(kTransparent));
    CreateArgs args;
    args.className = kClassName;
    args.title = L"";
    args.style = WS_POPUP;
    args.exStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    args.x = args.y = 0;
    args.width = kWidth;
    args.height = kHeight;
    args.parent = owner;
    args.background = transparentBrush_.Get();
    if (!Window::Create(args)) return false;
    ::SetLayeredWindowAttributes(hwnd(), kTransparent, 0, LWA_COLORKEY);
    ApplyDpi(::GetDpiForWindow(hwnd()));
    return true;
}

void IconWindow::ApplyDpi(UINT dpi) {
    dpi_ = dpi ? dpi : 96;
    const int size = ScaleForDpi(kIconSize, dpi_);
    icon_ = LoadAppIcon(size);
    ::SetWindowPos(hwnd(), nullptr, 0, 0, ScaleForDpi(kWidth, dpi_),
                   ScaleForDpi(kHeight, dpi_), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(hwnd(), nullptr, TRUE);
}

WindowHandle IconWindow::Handle() const { return win32::FromHwnd(hwnd()); }

std::int32_t IconWindow::Width() const {
    RECT r{};
    ::GetWindowRect(hwnd(), &r);
    return r.right - r.left;
}

bool IconWindow::IsVisible() const { return ::IsWindowVisible(hwnd()) != FALSE; }

void IconWindow::MoveTo(std::int32_t left, std::int32_t top) {
    ::SetWindowPos(hwnd(), nullptr, left, top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void IconWindow::Show() {
    // Raised and shown in one call that never activates: the browser keeps the keyboard focus.
    ::SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void IconWindow::Hide() { ::ShowWindow(hwnd(), SW_HIDE); }

void IconWindow::HideHintAndTargetImage() {
    // The hint and the target image are drawn only while the pointer is over the icon; nothing
    // of them is showing once the icon comes back after a hand-off.
    ::InvalidateRect(hwnd(), nullptr, TRUE);
}

LRESULT IconWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_CLOSE:
            Hide();  // closing only puts it away
            return 0;
        case WM_DPICHANGED:
            ApplyDpi(HIWORD(wParam));
            return 0;
        case WM_RBUTTONDOWN:
            if (onRightPress) {
                POINT at{};
                ::GetCursorPos(&at);
                onRightPress(at);
            }
            return 0;
        default:
            return Window::HandleMessage(message, wParam, lParam);
    }
}

void IconWindow::PaintContent(HDC dc, const RECT& client) {
    ::FillRect(dc, &client, transparentBrush_.Get());
    const int size = ScaleForDpi(kIconSize, dpi_);
    ::DrawIconEx(dc, (client.right - client.left) / 2, 0, icon_.Get(), size, size, 0, nullptr,
                 DI_NORMAL);
}

}  // namespace quillmere::ui
