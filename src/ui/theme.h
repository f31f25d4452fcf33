#pragma once

#include <windows.h>

#include <functional>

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
    // Colours the settings window keeps from its original design.
    static constexpr COLORREF kGroupCaption = RGB(156, 214, 253);
    static constexpr COLORREF kCaptionActive = RGB(159, 10, 10);
    static constexpr COLORREF kCaptionInactive = RGB(35, 21, 21);
    static constexpr COLORREF kCaptionButtonHot = RGB(83, 6, 6);
    static constexpr COLORREF kRegisteredItem = RGB(255, 255, 255);
    static constexpr COLORREF kUnregisteredItem = RGB(128, 128, 128);
};

// GDI objects of the theme, created once for the program's run.
class Theme {
  public:
    Theme();
    HBRUSH BackgroundBrush() const { return background_.Get(); }
    HBRUSH SurfaceBrush() const { return surface_.Get(); }
    HBRUSH AccentBrush() const { return accent_.Get(); }
    HBRUSH CaptionBrush(bool active) const {
        return active ? captionActive_.Get() : captionInactive_.Get();
    }
    HBRUSH CaptionButtonBrush(bool hot) const {
        return hot ? captionButtonHot_.Get() : captionInactive_.Get();
    }
    // One pixel wide lines for frames.
    HPEN BorderPen() const { return borderPen_.Get(); }
    HPEN AccentPen() const { return accentPen_.Get(); }
    // A font given by its pixel height at 96 DPI, as the settings window is designed.
    static HFONT CreatePixelFont(const wchar_t* face, int pixelHeight, bool bold, UINT dpi);

  private:
    win32::UniqueGdi<HBRUSH> background_;
    win32::UniqueGdi<HBRUSH> surface_;
    win32::UniqueGdi<HBRUSH> accent_;
    win32::UniqueGdi<HBRUSH> captionActive_;
    win32::UniqueGdi<HBRUSH> captionInactive_;
    win32::UniqueGdi<HBRUSH> captionButtonHot_;
    win32::UniqueGdi<HPEN> borderPen_;
    win32::UniqueGdi<HPEN> accentPen_;
};

}  // namespace quillmere::ui
