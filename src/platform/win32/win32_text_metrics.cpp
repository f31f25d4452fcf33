#include <windows.h>

#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"

namespace quillmere::win32 {

std::int32_t Win32Desktop::MeasureTextWidth(const FontSpec& font, const std::u16string& text) {
    UniqueMemoryDC dc(::CreateCompatibleDC(nullptr));
    if (!dc) return 0;
    LOGFONTW description{};
    description.lfHeight = -::MulDiv(font.pointSize, font.dpi, 72);
    description.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfQuality = CLEARTYPE_QUALITY;
    const std::wstring face = ToWide(font.face);
    ::lstrcpynW(description.lfFaceName, face.c_str(), LF_FACESIZE);
    UniqueGdi<HFONT> handle(::CreateFontIndirectW(&description));
    if (!handle) return 0;
    ScopedSelectObject select(dc.Get(), handle.Get());
    SIZE size{};
    const std::wstring wide = ToWide(text);
    if (!::GetTextExtentPoint32W(dc.Get(), wide.c_str(), static_cast<int>(wide.size()), &size))
        return 0;
    return size.cx;
}

}  // namespace quillmere::win32
