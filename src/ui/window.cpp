/*
 * Ties a C++ object to a Win32 window through the window's user data. Create passes `this` to
 * CreateWindowExW, WindowProc stores it at WM_NCCREATE, and from then on messages go to the
 * object's HandleMessage. Either side may go first: the destructor destroys a window that is still
 * open, and a window destroyed earlier leaves hwnd_ null.
 */
#include "ui/window.h"

#include "core/texts.h"
#include "platform/win32/wide.h"

namespace quillmere::ui {

// The subclass part of the object is already gone here, so the link is cut first: the messages
// DestroyWindow sends then reach DefWindowProcW, not HandleMessage.
Window::~Window() {
    if (hwnd_) {
        ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        ::DestroyWindow(hwnd_);
    }
}

bool Window::Create(const CreateArgs& args) {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // A class name is registered once; a later window with the same className gets the first one's
    // icons and background, whatever its own args say.
    if (!::GetClassInfoExW(instance, args.className, &windowClass)) {
        windowClass.cbSize = sizeof(windowClass);
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = instance;
        windowClass.hIcon = args.icon;
        windowClass.hIconSm = args.smallIcon;
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = args.background;
        windowClass.lpszClassName = args.className;
        if (!::RegisterClassExW(&windowClass)) return false;
    }
    return ::CreateWindowExW(args.exStyle, args.className, args.title, args.style, args.x, args.y,
                             args.width, args.height, args.parent, nullptr, instance,
                             this) != nullptr;
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            if (HDC dc = ::BeginPaint(hwnd_, &paint)) {
                RECT client{};
                ::GetClientRect(hwnd_, &client);
                PaintContent(dc, client);
                ::EndPaint(hwnd_, &paint);
            }
            return 0;
        }
        // The sender lends its DC in wParam, so BeginPaint and EndPaint have no part here.
        case WM_PRINTCLIENT: {
            RECT client{};
            ::GetClientRect(hwnd_, &client);
            PaintContent(reinterpret_cast<HDC>(wParam), client);
            return 0;
        }
        default:
            return ::DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

LRESULT CALLBACK Window::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                    LPARAM lParam) noexcept {
    Window* self = nullptr;
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        self = static_cast<Window*>(create->lpCreateParams);
        // Set before CreateWindowExW returns, so a WM_CREATE handler can already use hwnd().
        self->hwnd_ = hwnd;
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<Window*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    // WM_GETMINMAXINFO, for one, can arrive before WM_NCCREATE has made the link.
    if (!self) return ::DefWindowProcW(hwnd, message, wParam, lParam);

    const LRESULT result = self->HandleMessage(message, wParam, lParam);
    // Cleared only after HandleMessage, which may still need hwnd_. The object is touched here, so
    // no handler may delete it during WM_NCDESTROY.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
    }
    return result;
}

void TellWindowCannotOpen() {
    ::MessageBoxW(nullptr, win32::ToWide(Text(TextId::WindowCannotOpen)).c_str(),
                  win32::ToWide(Text(TextId::ProductName)).c_str(), MB_ICONERROR | MB_TOPMOST);
}

}  // namespace quillmere::ui
