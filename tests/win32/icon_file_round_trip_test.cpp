#include <gtest/gtest.h>

#include "core/ico_codec.h"
#include "platform/win32/scoped_win.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"
#include "test_support.h"

// The ICO codec against the Windows loader: what the writer stores, Windows reads back pixel
// for pixel, and what Windows reads from a file, the reader reads too.

namespace quillmere::testing {
namespace {

// Windows' own reading of an icon file at one size: the loader picks the entry of that size.
std::optional<IconImage> LoadWithWindows(win32::Win32Desktop& desktop, const std::u16string& path,
                                         int width, int height) {
    win32::UniqueIcon icon(static_cast<HICON>(::LoadImageW(
        nullptr, win32::ToWide(path).c_str(), IMAGE_ICON, width, height, LR_LOADFROMFILE)));
    if (!icon) return std::nullopt;
    return desktop.ReadIconImage(win32::FromHicon(icon.Get()));
}

IconImage ProgramIcon(win32::Win32Desktop& desktop) {
    const IconHandle handle =
        desktop.ExtractExecutableIcon(ToU16(BinFolder() / L"Quillmere.exe"), 0);
    win32::UniqueIcon owner(win32::ToHicon(handle));
    const auto image = handle ? desktop.ReadIconImage(handle) : std::nullopt;
    return image.value_or(IconImage{});
}

// Straight alpha of every kind, a mask that is neither empty nor full, and a width whose rows
// of colour and mask both need padding.
IconImage OddSizedPattern() {
    IconImage image{13, 7, {}, {}};
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 13; ++x) {
            const std::uint32_t alpha = (40 + 23 * x + 31 * y) % 256;
            image.bgra.push_back(alpha << 24 | (x * 19) << 16 | (y * 33) << 8 | 0x5A);
            image.transparentMask.push_back((x + y) % 4 == 0 ? 1 : 0);
        }
    }
    return image;
}

TEST(IcoFileRoundTrip, WindowsReadsWrittenIconsPixelForPixel) {
    win32::Win32Desktop desktop;
    TemporaryFolder folder;
    const IconImage program = ProgramIcon(desktop);
    ASSERT_GT(program.width, 0) << "no icon in Quillmere.exe";

    for (const auto& [name, image] : std::vector<std::pair<std::wstring, IconImage>>{
             {L"program.ico", program}, {L"odd.ico", OddSizedPattern()}}) {
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        const std::u16string path = folder.Native(name);
        const std::string file = EncodeIco(image);
        ASSERT_FALSE(file.empty());
        ASSERT_TRUE(desktop.WriteFileAtomically(path, file));
        const auto loaded = LoadWithWindows(desktop, path, image.width, image.height);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(*loaded, image);
    }
}

// Windows' reading of one image of an icon file, given the bytes its directory entry names.
std::optional<IconImage> CreateWithWindows(win32::Win32Desktop& desktop, std::string_view file,
                                           int width, int height) {
    const auto readU32 = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(file[at + i]);
        return value;
    };
    const std::size_t count = static_cast<std::uint8_t>(file[4]);
    for (std::size_t entry = 6; entry < 6 + 16 * count && entry + 16 <= file.size(); entry += 16) {
        if (static_cast<std::uint8_t>(file[entry]) != (width & 0xFF)) continue;
        const std::uint64_t offset = readU32(entry + 12);
        const std::uint64_t size = readU32(entry + 8);
        if (offset + size > file.size()) return std::nullopt;
        std::string image(file.substr(offset, size));
        win32::UniqueIcon icon(::CreateIconFromResourceEx(
            reinterpret_cast<BYTE*>(image.data()), static_cast<DWORD>(image.size()), TRUE,
            0x00030000, width, height, LR_DEFAULTCOLOR));
        if (!icon) return std::nullopt;
        return desktop.ReadIconImage(win32::FromHicon(icon.Get()));
    }
    return std::nullopt;
}

TEST(IcoFileRoundTrip, ShippedEdgeIconReadsAsWindowsReadsIt) {
    win32::Win32Desktop desktop;
    const std::u16string path = ToU16(BinFolder() / L"Data" / L"Edge.ico");
    const auto bytes = desktop.ReadFileBytes(path);
    ASSERT_TRUE(bytes.has_value()) << "Data\\Edge.ico is not beside the exe";

    const auto decoded = DecodeIco(*bytes);
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->width, 256);
    ASSERT_EQ(decoded->height, 256);
    EXPECT_EQ(decoded->bgra[0], 0u);  // outside the disc
    EXPECT_NE(decoded->transparentMask[0], 0);
    EXPECT_EQ(decoded->bgra[64 * 256 + 128] >> 24, 0xFFu);  // the disc's upper half is opaque
    // Wine's file loader passes over an entry whose width byte is 0 (256) and scales a smaller
    // one up, so the 256 image goes to Windows by its own bytes.
    EXPECT_EQ(CreateWithWindows(desktop, *bytes, 256, 256), decoded);

    // At a size the file holds, the loader takes that entry as stored.
    const auto loaded = LoadWithWindows(desktop, path, 48, 48);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(CreateWithWindows(desktop, *bytes, 48, 48), loaded);
}

}  // namespace
}  // namespace quillmere::testing
