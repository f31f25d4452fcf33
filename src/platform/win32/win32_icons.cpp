/*
 * Gets icon handles from an executable's resources, from a window's answer to WM_GETICON and from
 * its window class, and turns a handle into plain pixels. ReadIconImage copies the mask and colour
 * bitmaps out through one memory DC and returns 32-bit pixels with a transparency flag for each. A
 * handle from ExtractExecutableIcon is a new icon that DestroyIcon must end; one from a window or
 * its class still belongs to that window's program and must not be destroyed here. A zero handle
 * means no icon.
 */
#include <windows.h>
// The Windows headers below need windows.h before them.
#include <shellapi.h>
#include <shlobj.h>

#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"

namespace quillmere::win32 {

namespace {

constexpr int kExtractedIconSize = 64;

// Reads a bitmap as 32-bit top-down pixels; empty on failure.
std::vector<std::uint32_t> ReadBitmapPixels(HDC dc, HBITMAP bitmap, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // The negative height asks for the top row first; with a positive one the picture would be
    // upside down and the two halves of a stacked mask would change places.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    if (::GetDIBits(dc, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS) != height)
        return {};
    return pixels;
}

std::optional<BITMAP> DescribeBitmap(HBITMAP bitmap) {
    BITMAP description{};
    if (!bitmap || ::GetObjectW(bitmap, sizeof(description), &description) == 0)
        return std::nullopt;
    return description;
}

}  // namespace

IconHandle Win32Desktop::ExtractExecutableIcon(const std::u16string& executable,
                                               std::uint32_t index) {
    // Taken larger than the system's icon size, so the slot's picture stays sharp up to 200 %
    // (its 32-px place becomes 64 px); smaller places get it scaled down. The system takes the
    // file's image nearest that size.
    HICON icon = nullptr;
    // Only S_OK counts: S_FALSE, the answer for an icon that is not there, would pass a SUCCEEDED
    // test with no handle set.
    if (::SHDefExtractIconW(ToWide(executable).c_str(), static_cast<int>(index), 0, &icon, nullptr,
                            MAKELONG(kExtractedIconSize, 16)) != S_OK)
        return 0;
    return FromHicon(icon);
}

IconHandle Win32Desktop::GetWindowIcon(WindowHandle window, IconSize size,
                                       std::uint32_t timeoutMs) {
    DWORD_PTR icon = 0;
    // A hung or slow window costs at most about timeoutMs. Zero comes back both for that and for a
    // window that answers without an icon.
    if (!::SendMessageTimeoutW(ToHwnd(window), WM_GETICON, static_cast<WPARAM>(size), 0,
                               SMTO_ABORTIFHUNG | SMTO_BLOCK, timeoutMs, &icon))
        return 0;
    return static_cast<IconHandle>(icon);
}

IconHandle Win32Desktop::GetClassSmallIcon(WindowHandle window) {
    return static_cast<IconHandle>(::GetClassLongPtrW(ToHwnd(window), GCLP_HICONSM));
}

std::optional<IconImage> Win32Desktop::ReadIconImage(IconHandle icon) {
    ScopedIconInfo info(ToHicon(icon));
    if (!info.IsValid()) return std::nullopt;
    const auto mask = DescribeBitmap(info.Get().hbmMask);
    if (!mask) return std::nullopt;

    // A monochrome icon keeps AND and XOR masks stacked in one bitmap of double height.
    const bool monochrome = info.Get().hbmColor == nullptr;
    const int width = mask->bmWidth;
    // A 32 by 64 mask without a colour bitmap is thus a 32 by 32 icon.
    const int height = monochrome ? mask->bmHeight / 2 : mask->bmHeight;
    if (width <= 0 || height <= 0 || width > 1024 || height > 1024) return std::nullopt;

    UniqueMemoryDC dc(::CreateCompatibleDC(nullptr));
    if (!dc) return std::nullopt;
    const std::vector<std::uint32_t> maskPixels =
        ReadBitmapPixels(dc.Get(), info.Get().hbmMask, width, monochrome ? height * 2 : height);
    if (maskPixels.empty()) return std::nullopt;

    IconImage image;
    image.width = width;
    image.height = height;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    image.transparentMask.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        image.transparentMask[i] = (maskPixels[i] & 0x00FFFFFF) != 0 ? 1 : 0;

    if (monochrome) {
        image.bgra.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t xorBits = maskPixels[count + i] & 0x00FFFFFF;
            // The second half of the stacked rows, from index count on, holds the XOR colours.
            // They get full alpha only where the AND mask is clear.
            image.bgra[i] = image.transparentMask[i] ? 0 : (0xFF000000 | xorBits);
        }
        return image;
    }

    // Bitmaps of less than 32 bits come back with a zero top byte, so alpha alone cannot show
    // which pixels are opaque. The mask is therefore filled in before the transparency step.
    image.bgra = ReadBitmapPixels(dc.Get(), info.Get().hbmColor, width, height);
    if (image.bgra.empty()) return std::nullopt;
    TakeTransparencyFromMaskWithoutAlpha(image);
    return image;
}

void Win32Desktop::DestroyIcon(IconHandle icon) {
    if (icon) ::DestroyIcon(ToHicon(icon));
}

}  // namespace quillmere::win32
