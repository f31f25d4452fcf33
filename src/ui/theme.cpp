#include "ui/theme.h"

#include <dwmapi.h>

namespace quillmere::ui {

Theme::Theme()
    : background_(::CreateSolidBrush(Palette::kBackground)),
      surface_(::CreateSolidBrush(Palette::kSurface)),
      accent_(::CreateSolidBrush(Palette::kAccent)) {}

HFONT Theme::CreateUiFont(UINT dpi, int pointSize, bool bold) {
    LOGFONTW font{};
    font.lfHeight = -::MulDiv(pointSize, static_cast<int>(dpi), 72);
    font.lfWeight = bold ? FW_SEMIBOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    ::lstrcpynW(font.lfFaceName, L"Yu Gothic UI", LF_FACESIZE);
    return ::CreateFontIndirectW(&font);
}

HFONT Theme::CreatePixelFont(const wchar_t* face, int pixelHeight, bool bold, UINT dpi) {
    LOGFONTW font{};
    font.lfHeight = -::MulDiv(pixelHeight, static_cast<int>(dpi), 96);
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    ::lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return ::CreateFontIndirectW(&font);
}

void Theme::UseDarkCaption(HWND window) {
    constexpr DWORD kUseImmersiveDarkMode = 20;  // DWMWA_USE_IMMERSIVE_DARK_MODE
    const BOOL dark = TRUE;
    ::DwmSetWindowAttribute(window, kUseImmersiveDarkMode, &dark, sizeof(dark));
}

}  // namespace quillmere::ui
