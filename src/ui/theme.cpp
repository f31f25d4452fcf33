/*
 * Makes the shared brushes and one-pixel pens in the constructor, and fonts scaled to a DPI on
 * request.
 */
#include "ui/theme.h"

namespace quillmere::ui {

Theme::Theme()
    : background_(::CreateSolidBrush(Palette::kBackground)),
      surface_(::CreateSolidBrush(Palette::kSurface)),
      accent_(::CreateSolidBrush(Palette::kAccent)),
      captionActive_(::CreateSolidBrush(Palette::kCaptionActive)),
      captionInactive_(::CreateSolidBrush(Palette::kCaptionInactive)),
      captionButtonHot_(::CreateSolidBrush(Palette::kCaptionButtonHot)),
      borderPen_(::CreatePen(PS_SOLID, 1, Palette::kBorder)),
      accentPen_(::CreatePen(PS_SOLID, 1, Palette::kAccent)) {}

HFONT Theme::CreatePixelFont(const wchar_t* face, int pixelHeight, bool bold, UINT dpi) {
    LOGFONTW font{};
    // A negative height asks GDI for the character height without internal leading: 12 px at 144
    // DPI gives -18.
    font.lfHeight = -::MulDiv(pixelHeight, static_cast<int>(dpi), 96);
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    ::lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    // The caller owns the font and has to delete it.
    return ::CreateFontIndirectW(&font);
}

}  // namespace quillmere::ui
