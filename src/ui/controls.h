#pragma once

#include <windows.h>

#include <string>

#include "platform/win32/scoped_win.h"
#include "ui/theme.h"

namespace quillmere::ui {

// A rectangle in 96-DPI pixels, as the window layout is designed.
struct DesignRect {
    int left, top, width, height;
};

inline int ScaleForDpi(int value, UINT dpi) {
    return ::MulDiv(value, static_cast<int>(dpi), 96);
}

// The outer size of a window of `style` whose client area is designed `width` x `height` at
// 96 DPI, at `dpi`: the frame and caption are the system's at that scale.
inline SIZE FrameSizeAtDpi(int width, int height, DWORD style, DWORD exStyle, UINT dpi) {
    RECT frame{0, 0, ScaleForDpi(width, dpi), ScaleForDpi(height, dpi)};
    ::AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, dpi);
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

// Creates a child control with the program's look: the system theme is switched off so the
// dark colours of WM_CTLCOLOR* reach it.
HWND CreateControl(HWND parent, const wchar_t* className, const std::wstring& text, DWORD style,
                   int id, DWORD exStyle = 0);
void PlaceControl(HWND control, const DesignRect& rect, UINT dpi, int offsetY = 0);
void SetControlFont(HWND control, HFONT font);
// WM_DPICHANGED: the window takes the place and size the system suggests (its lParam) for the
// new scale.
void MoveToSuggestedRect(HWND window, LPARAM suggestedRect);
// The whole text of a window or control, however long the user made it.
std::wstring WindowText(HWND window);

// The program's icon for the given side, from the image of that size in its resource or the
// nearest larger one.
win32::UniqueIcon LoadAppIcon(int size);

// Colours of static texts, edits and list boxes on the dark surfaces.
LRESULT PaintControlColours(HDC dc, const Theme& theme, bool isEdit);
// The dark push button: surface, accent border when focused or pressed, light caption. A caption
// with an access key ("&Add") underlines it when asked to, as the system's buttons do.
void DrawDarkButton(const DRAWITEMSTRUCT& item, const Theme& theme, bool accessKey = false);
// The system's caption drawn dark over the dark client, where the system has the attribute
// (Windows 11, and Windows 10 from its 20H1 update); elsewhere it stays as it was.
void UseDarkCaption(HWND window);

}  // namespace quillmere::ui
