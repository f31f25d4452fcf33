/*
 * Draws the program's name, version and icon in a fixed-size window and ends the message loop when
 * that window is destroyed. Create sizes the window with the system's DPI, then ApplyDpi makes the
 * fonts and icon for the DPI it really got. PaintContent relies on those and on Scale, so whatever
 * changes dpi_ has to remake them too.
 */
#include "ui/main_window.h"

#include "core/texts.h"
#include "platform/win32/wide.h"
#include "resource_ids.h"

namespace quillmere::ui {

namespace {

constexpr wchar_t kClassName[] = L"QuillmereMainWindow";
constexpr int kWidth = 420;
constexpr int kHeight = 220;

HICON LoadAppIcon(int size) {
    return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr),
                                           MAKEINTRESOURCEW(IDI_QUILLMERE), IMAGE_ICON, size,
                                           size, LR_DEFAULTCOLOR));
}

}  // namespace

bool MainWindow::Create(HINSTANCE) {
    const std::wstring title = win32::ToWide(texts::kProductName);
    // Scale reads dpi_, so it has to be set before the width and height below are worked out.
    dpi_ = ::GetDpiForSystem();
    CreateArgs args;
    args.className = kClassName;
    args.title = title.c_str();
    args.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    args.width = Scale(kWidth);
    args.height = Scale(kHeight);
    args.icon = LoadAppIcon(::GetSystemMetrics(SM_CXICON));
    args.smallIcon = LoadAppIcon(::GetSystemMetrics(SM_CXSMICON));
    args.background = theme_.BackgroundBrush();
    if (!Window::Create(args)) return false;
    Theme::UseDarkCaption(Handle());
    ApplyDpi(::GetDpiForWindow(Handle()));
    return true;
}

void MainWindow::ApplyDpi(UINT dpi) {
    // GetDpiForWindow gives 0 on failure; 96 keeps Scale from shrinking everything to nothing.
    dpi_ = dpi ? dpi : 96;
    titleFont_.Reset(Theme::CreateUiFont(dpi_, 16, true));
    bodyFont_.Reset(Theme::CreateUiFont(dpi_, 9, false));
    largeIcon_.Reset(LoadAppIcon(Scale(48)));
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DPICHANGED: {
            // Fonts and icon are remade before the resize, so the repaint it causes already uses
            // them.
            ApplyDpi(HIWORD(wParam));
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            ::SetWindowPos(Handle(), nullptr, suggested->left, suggested->top,
                           suggested->right - suggested->left, suggested->bottom - suggested->top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            // wParam is zero when the shutdown was called off, and the window then stays.
            // Otherwise destroying it leads to WM_DESTROY and the quit message.
            if (wParam) ::DestroyWindow(Handle());
            return 0;
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            return Window::HandleMessage(message, wParam, lParam);
    }
}

void MainWindow::PaintContent(HDC dc, const RECT& client) {
    ::FillRect(dc, &client, theme_.BackgroundBrush());
    RECT accent{client.left, client.top, client.right, client.top + Scale(3)};
    ::FillRect(dc, &accent, theme_.AccentBrush());

    const int margin = Scale(24);
    const int iconSize = Scale(48);
    ::DrawIconEx(dc, margin, margin, largeIcon_.Get(), iconSize, iconSize, 0, nullptr, DI_NORMAL);

    ::SetBkMode(dc, TRANSPARENT);
    // At 96 DPI the text starts at 24 * 2 + 48 = 96 and spans 24 to 72, the icon's height. Both
    // lines share this rectangle: the name sits at its top, the version at its bottom.
    RECT text{margin * 2 + iconSize, margin, client.right - margin, margin + iconSize};
    {
        win32::ScopedSelectObject font(dc, titleFont_.Get());
        ::SetTextColor(dc, Palette::kText);
        const std::wstring name = win32::ToWide(texts::kProductName);
        ::DrawTextW(dc, name.c_str(), -1, &text, DT_SINGLELINE | DT_TOP | DT_NOPREFIX);
    }
    {
        win32::ScopedSelectObject font(dc, bodyFont_.Get());
        ::SetTextColor(dc, Palette::kMutedText);
        const std::wstring version = L"Version " + win32::ToWide(texts::kVersion);
        ::DrawTextW(dc, version.c_str(), -1, &text, DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX);
    }
}

}  // namespace quillmere::ui
