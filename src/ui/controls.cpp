#include "ui/controls.h"

#include <dwmapi.h>
#include <uxtheme.h>

#include <algorithm>

#include "resource_ids.h"

namespace quillmere::ui {

HWND CreateControl(HWND parent, const wchar_t* className, const std::wstring& text, DWORD style,
                   int id, DWORD exStyle) {
    // For a child window the menu parameter carries the control's id, which comes back in
    // WM_COMMAND and WM_DRAWITEM.
    HWND control = ::CreateWindowExW(
        exStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
    if (control) ::SetWindowTheme(control, L"", L"");
    return control;
}

// The offset is added after scaling, so it must already be in real pixels: a top of 44 at 150 %
// with an offset of 10 lands at 76, not 81.
void PlaceControl(HWND control, const DesignRect& rect, UINT dpi, int offsetY) {
    ::SetWindowPos(control, nullptr, ScaleForDpi(rect.left, dpi),
                   ScaleForDpi(rect.top, dpi) + offsetY, ScaleForDpi(rect.width, dpi),
                   ScaleForDpi(rect.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
}

// Takes the lParam of WM_DPICHANGED, which points to a rectangle of edges, while SetWindowPos
// wants width and height.
void MoveToSuggestedRect(HWND window, LPARAM suggestedRect) {
    const auto* suggested = reinterpret_cast<const RECT*>(suggestedRect);
    ::SetWindowPos(window, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

// The control only borrows the font, so the caller must keep it alive as long as the control uses
// it. FALSE means no immediate redraw.
void SetControlFont(HWND control, HFONT font) {
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

std::wstring WindowText(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    if (length <= 0) return {};
    // One extra character for the terminating null that GetWindowTextW writes; the resize below
    // cuts it off again. For a text of 5 the buffer holds 6 and ends at 5.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    // The length may be more than the text holds (mixed ANSI and Unicode): keep what was copied.
    const int copied = ::GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

win32::UniqueIcon LoadAppIcon(int size) {
    // Made from the resource's nearest larger image, scaled down: a size the icon file does not
    // hold (36 px at 150 %) is never blown up from a smaller one. MinGW's import library lacks
    // the function, so it is looked up in the common controls the manifest loads.
    using LoadScaledDown = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);
    // Looked up once, at the first call, and kept for the run. A null result leads to LoadImageW
    // below.
    static const auto loadScaledDown = reinterpret_cast<LoadScaledDown>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"comctl32.dll"), "LoadIconWithScaleDown")));
    HICON icon = nullptr;
    if (loadScaledDown) {
        if (FAILED(loadScaledDown(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_QUILLMERE),
                                  size, size, &icon)))
            icon = nullptr;
    } else {
        icon = static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr),
                                               MAKEINTRESOURCEW(IDI_QUILLMERE), IMAGE_ICON, size,
                                               size, LR_DEFAULTCOLOR));
    }
    // The caller owns the icon, which is empty if loading failed. Neither way of loading yields a
    // shared icon, so destroying it is right.
    return win32::UniqueIcon(icon);
}

LRESULT PaintControlColours(HDC dc, const Theme& theme, bool isEdit) {
    ::SetTextColor(dc, Palette::kText);
    ::SetBkColor(dc, isEdit ? Palette::kSurface : Palette::kBackground);
    // The text background colour fills only behind the characters and the brush fills the rest, so
    // both must follow the same choice or the text would sit on a patch of another colour.
    return reinterpret_cast<LRESULT>(isEdit ? theme.SurfaceBrush() : theme.BackgroundBrush());
}

void DrawDarkButton(const DRAWITEMSTRUCT& item, const Theme& theme, bool accessKey) {
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    RECT r = item.rcItem;
    ::FillRect(item.hDC, &r, pressed ? theme.AccentBrush() : theme.SurfaceBrush());
    const HPEN pen = (pressed || focused) ? theme.AccentPen() : theme.BorderPen();
    win32::ScopedSelectObject selectPen(item.hDC, pen);
    win32::ScopedSelectObject selectBrush(item.hDC, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(item.hDC, r.left, r.top, r.right, r.bottom);

    const std::wstring caption = WindowText(item.hwndItem);
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC,
                   (item.itemState & ODS_DISABLED) ? Palette::kMutedText : Palette::kText);
    const UINT prefix =
        !accessKey ? DT_NOPREFIX : ((item.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0);
    ::DrawTextW(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &r,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | prefix);
}

void UseDarkCaption(HWND window) {
    // DWMWA_USE_IMMERSIVE_DARK_MODE by number: older SDK headers lack the name. A system that
    // does not know it refuses the call, which changes nothing.
    constexpr DWORD kUseImmersiveDarkMode = 20;
    const BOOL dark = TRUE;
    ::DwmSetWindowAttribute(window, kUseImmersiveDarkMode, &dark, sizeof(dark));
}

}  // namespace quillmere::ui
