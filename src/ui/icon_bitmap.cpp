/*
 * Builds an icon from 32-bit pixels by resizing them, copying them into a colour bitmap and
 * deriving a one-bit mask from the transparency. Any step that fails yields an empty handle, which
 * callers must expect.
 */
#include "ui/icon_bitmap.h"

#include <cstring>
#include <vector>

#include "core/icon_resize.h"

namespace quillmere::ui {

win32::UniqueIcon CreateIconFromImage(const IconImage& picture, int side) {
    const IconImage image = ResizedIconImage(picture, side);
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    // The copy below reads exactly count pixels, so a buffer of any other length is refused.
    if (image.width <= 0 || image.height <= 0 || image.bgra.size() != count) return {};

    BITMAPV5HEADER header{};
    header.bV5Size = sizeof(header);
    header.bV5Width = image.width;
    header.bV5Height = -image.height;  // top-down, as the image holds its rows
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    win32::ScopedGetDC screen(nullptr);
    win32::UniqueGdi<HBITMAP> color(::CreateDIBSection(
        screen.Get(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!color || !bits) return {};
    std::memcpy(bits, image.bgra.data(), count * sizeof(std::uint32_t));

    // The AND mask: set bits are transparent.
    const int stride = ((image.width + 15) / 16) * 2;
    std::vector<std::uint8_t> maskBits(static_cast<std::size_t>(stride) * image.height, 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * image.width + x;
            const bool transparent =
                (i < image.transparentMask.size() && image.transparentMask[i]) ||
                (image.bgra[i] >> 24) == 0;
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in the row's second byte.
            if (transparent)
                maskBits[static_cast<std::size_t>(y) * stride + x / 8] |= 0x80 >> (x % 8);
        }
    }
    win32::UniqueGdi<HBITMAP> mask(
        ::CreateBitmap(image.width, image.height, 1, 1, maskBits.data()));
    if (!mask) return {};

    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = color.Get();
    info.hbmMask = mask.Get();
    // The system copies both bitmaps into the icon, so ours can be freed on return.
    return win32::UniqueIcon(::CreateIconIndirect(&info));
}

}  // namespace quillmere::ui
