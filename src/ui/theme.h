#pragma once

#include <windows.h>

#include "platform/win32/scoped_win.h"

namespace quillmere::ui {

// The dark look every window shares: graphite surfaces, red accents, light text.
struct Palette {
    static constexpr COLORREF kBackground = RGB(0x26, 0x27, 0x2B);
    static constexpr COLORREF kSurface = RGB(0x32, 0x33, 0x38);
    static constexpr COLORREF kBorder = RGB(0x48, 0x4A, 0x50);
    static constexpr COLORREF kText = RGB(0xE8, 0xE6, 0xE3);
    static constexpr COLORREF kMutedText = RGB(0x9A, 0x9B, 0xA0);
    static constexpr COLORREF kAccent = RGB(0xE0, 0x1B, 0x24);
};

// GDI objects of the theme, created once for the program's run.
class Theme {
public:
    Theme();
    HBRUSH BackgroundBrush() const { return static_cast<HBRUSH>(background_.Get()); }
    HBRUSH SurfaceBrush() const { return static_cast<HBRUSH>(surface_.Get()); }
    HBRUSH AccentBrush() const { return static_cast<HBRUSH>(accent_.Get()); }
    // The UI font at a DPI; owned by the caller.
    static HFONT CreateUiFont(UINT dpi, int pointSize, bool bold);
    // Asks the window manager for a dark caption where the system offers one.
    static void UseDarkCaption(HWND window);

private:
    win32::UniqueGdiObject background_;
    win32::UniqueGdiObject surface_;
    win32::UniqueGdiObject accent_;
};

}  // namespace quillmere::ui
