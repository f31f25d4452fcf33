/*
 * Converts between pictures in memory and ICO file bytes. Decoding runs in two stages: LayOut
 * checks an entry's header and works out where palette, colour rows and mask rows lie, then
 * DecodeLaidOut reads pixels through those offsets without checking bounds again, so a layout must
 * come from LayOut. DecodeIco gathers the layouts that pass, sorts them and decodes in that order
 * until one succeeds. Encoding goes straight through, appending directory, header, colour rows and
 * mask rows in file order after IsEncodable has vouched for the sizes that the loops index by.
 */
#include "core/ico_codec.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quillmere {

namespace {

constexpr std::uint64_t kDirectorySize = 6;
constexpr std::uint64_t kEntrySize = 16;
// Also the least an image must hold before LayOut reads its header: the fields it uses all end
// within these 40 bytes.
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::int64_t kMaxSide = 256;
// Real icons hold a few dozen entries; the ICO count field allows 65535.
constexpr std::uint64_t kMaxEntries = 256;
constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

// Readers of little-endian fields; callers have checked that the bytes are there.
std::uint16_t ReadU16(std::string_view bytes, std::uint64_t at) {
    // Each char goes through uint8_t first, because a signed char such as 0x80 would otherwise
    // extend its sign over the upper bits.
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

std::uint32_t ReadU32(std::string_view bytes, std::uint64_t at) {
    // The halves are widened before the shift: a uint16_t promotes to int, where 0x8000 << 16
    // would not fit.
    return static_cast<std::uint32_t>(ReadU16(bytes, at)) |
           static_cast<std::uint32_t>(ReadU16(bytes, at + 2)) << 16;
}

void WriteU16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void WriteU32(std::string& out, std::uint32_t value) {
    WriteU16(out, value & 0xFFFF);
    WriteU16(out, value >> 16);
}

// Bytes in one bitmap row: rows are padded to a multiple of 32 bits.
std::uint64_t RowStride(std::uint64_t width, std::uint64_t bitsPerPixel) {
    // The division rounds up to whole 32-bit units. At 1 bit per pixel, 13 pixels give 44 / 32 * 4
    // = 4 bytes and 33 pixels give 64 / 32 * 4 = 8.
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// Where the parts of one BMP-style image lie inside its entry, all checked against its size.
struct ImageLayout {
    // A view into the bytes given to DecodeIco, not a copy; the offsets below count from its
    // start.
    std::string_view data;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint64_t paletteAt = 0;
    std::uint64_t paletteCount = 0;
    std::uint64_t pixelsAt = 0;
    std::uint64_t maskAt = 0;
};

std::optional<ImageLayout> LayOut(std::string_view data, std::int64_t entryWidth,
                                  std::int64_t entryHeight) {
    // On data shorter than the signature substr gives a shorter view, which simply compares
    // unequal.
    if (data.substr(0, kPngSignature.size()) == kPngSignature) return std::nullopt;
    if (data.size() < kInfoHeaderSize) return std::nullopt;
    const std::uint32_t headerSize = ReadU32(data, 0);
    // BITMAPINFOHEADER and its V4 and V5 successors, which only add fields after it.
    if (headerSize != kInfoHeaderSize && headerSize != 108 && headerSize != 124)
        return std::nullopt;

    ImageLayout layout;
    layout.data = data;
    // Read as signed, so a negative width or height stays negative and fails the comparison with
    // the directory, whose sides are 1 to 256.
    layout.width = static_cast<std::int32_t>(ReadU32(data, 4));
    const std::int64_t doubledHeight = static_cast<std::int32_t>(ReadU32(data, 8));
    const std::uint16_t planes = ReadU16(data, 12);
    layout.bitsPerPixel = ReadU16(data, 14);
    const std::uint32_t compression = ReadU32(data, 16);
    const std::uint32_t colorsUsed = ReadU32(data, 32);

    // The header counts the colour rows and the mask rows; the directory counts the picture.
    if (layout.width != entryWidth || doubledHeight != 2 * entryHeight) return std::nullopt;
    // From here both sides are within 1 to 256, which keeps the 64-bit offset sums below far from
    // overflow.
    layout.height = entryHeight;
    if (planes != 1 || compression != 0) return std::nullopt;
    switch (layout.bitsPerPixel) {
        case 1:
        case 4:
        case 8: {
            const std::uint64_t fullPalette = std::uint64_t{1} << layout.bitsPerPixel;
            if (colorsUsed > fullPalette) return std::nullopt;
            // Zero means a full palette, for example 16 colours at 4 bits.
            layout.paletteCount = colorsUsed != 0 ? colorsUsed : fullPalette;
            break;
        }
        case 24:
        case 32:
            break;
        default:
            return std::nullopt;
    }

    // The palette starts after the whole header, so the extra fields of the longer kinds are
    // skipped. An 8-bit 3x2 image with two colours and a 40-byte header has its palette at 40,
    // pixels at 48, mask at 56 and end at 64.
    layout.paletteAt = headerSize;
    layout.pixelsAt = layout.paletteAt + 4 * layout.paletteCount;
    layout.maskAt =
        layout.pixelsAt + RowStride(static_cast<std::uint64_t>(layout.width), layout.bitsPerPixel) *
                              static_cast<std::uint64_t>(layout.height);
    const std::uint64_t end =
        layout.maskAt + RowStride(static_cast<std::uint64_t>(layout.width), 1) *
                            static_cast<std::uint64_t>(layout.height);
    // The parts follow one another, so this one comparison covers them all. Extra bytes after the
    // mask are accepted.
    if (end > data.size()) return std::nullopt;
    return layout;
}

// Fails only on a palette index beyond the palette; the layout has checked everything else.
std::optional<IconImage> DecodeLaidOut(const ImageLayout& layout) {
    const auto width = static_cast<std::uint64_t>(layout.width);
    const auto height = static_cast<std::uint64_t>(layout.height);
    const std::uint64_t pixelStride = RowStride(width, layout.bitsPerPixel);
    const std::uint64_t maskStride = RowStride(width, 1);
    const std::string_view data = layout.data;

    IconImage image;
    image.width = static_cast<std::int32_t>(width);
    image.height = static_cast<std::int32_t>(height);
    // The sides checked by LayOut limit this to 65536 pixels, whatever the file claims.
    image.bgra.resize(width * height);
    image.transparentMask.resize(width * height);

    for (std::uint64_t y = 0; y < height; ++y) {
        const std::uint64_t storedRow = height - 1 - y;  // stored bottom-up
        const std::uint64_t pixelRow = layout.pixelsAt + storedRow * pixelStride;
        const std::uint64_t maskRow = layout.maskAt + storedRow * maskStride;
        for (std::uint64_t x = 0; x < width; ++x) {
            const std::uint64_t at = y * width + x;
            const auto maskByte = static_cast<std::uint8_t>(data[maskRow + x / 8]);
            // The leftmost pixel is the highest bit: x = 9 is byte 1 shifted right by 6.
            image.transparentMask[at] = (maskByte >> (7 - x % 8)) & 1;

            std::uint32_t pixel = 0;
            switch (layout.bitsPerPixel) {
                case 32:
                    pixel = ReadU32(data, pixelRow + 4 * x);
                    break;
                case 24:
                    // The three bytes are joined separately, since a four-byte read would bring
                    // the next byte in the file into the alpha position.
                    pixel = ReadU16(data, pixelRow + 3 * x) |
                            static_cast<std::uint32_t>(
                                static_cast<std::uint8_t>(data[pixelRow + 3 * x + 2]))
                                << 16;
                    break;
                default: {
                    const std::uint64_t bit = x * layout.bitsPerPixel;
                    const auto packed = static_cast<std::uint8_t>(data[pixelRow + bit / 8]);
                    // Depths of 1, 4 and 8 divide a byte evenly, so an index never straddles two.
                    // At 4 bits, x = 3 gives bit 12: byte 1, shift 8 - 4 - 4 = 0, the low half.
                    const std::uint64_t index = (packed >> (8 - layout.bitsPerPixel - bit % 8)) &
                                                ((1u << layout.bitsPerPixel) - 1);
                    if (index >= layout.paletteCount) return std::nullopt;
                    // The fourth palette byte is dropped; left in, a non-zero value would pass for
                    // alpha and keep the mask from being applied below.
                    pixel = ReadU32(data, layout.paletteAt + 4 * index) & 0x00FFFFFF;
                    break;
                }
            }
            image.bgra[at] = pixel;
        }
    }

    // Pixels below 32 bits were read without alpha, so the mask decides for them too.
    TakeTransparencyFromMaskWithoutAlpha(image);
    return image;
}

bool IsEncodable(const IconImage& image) {
    if (image.width < 1 || image.width > kMaxSide || image.height < 1 || image.height > kMaxSide)
        return false;
    // The range check comes first, so neither side is negative when converted to size_t.
    const auto count = static_cast<std::size_t>(image.width) * image.height;
    return image.bgra.size() == count && image.transparentMask.size() == count;
}

}  // namespace

std::string EncodeIco(const IconImage& image) {
    if (!IsEncodable(image)) return {};
    const auto width = static_cast<std::uint32_t>(image.width);
    const auto height = static_cast<std::uint32_t>(image.height);
    const auto maskStride = static_cast<std::uint32_t>(RowStride(width, 1));
    // The largest image, 256x256, needs 262144 + 32 * 256 = 270336 bytes, so 32 bits are ample.
    const std::uint32_t bitmapBytes = 4 * width * height + maskStride * height;
    const std::uint32_t imageBytes = kInfoHeaderSize + bitmapBytes;
    const auto imageOffset = static_cast<std::uint32_t>(kDirectorySize + kEntrySize);

    std::string out;
    out.reserve(imageOffset + imageBytes);
    WriteU16(out, 0);  // reserved
    WriteU16(out, 1);  // icon, not cursor
    WriteU16(out, 1);  // one entry

    out.push_back(static_cast<char>(width == 256 ? 0 : width));  // 0 stands for 256
    out.push_back(static_cast<char>(height == 256 ? 0 : height));
    out.push_back(0);  // no palette
    out.push_back(0);  // reserved
    WriteU16(out, 1);  // planes
    WriteU16(out, 32);
    WriteU32(out, imageBytes);
    WriteU32(out, imageOffset);

    WriteU32(out, kInfoHeaderSize);
    WriteU32(out, width);
    WriteU32(out, 2 * height);  // colour rows and mask rows
    WriteU16(out, 1);
    WriteU16(out, 32);
    WriteU32(out, 0);  // uncompressed
    WriteU32(out, bitmapBytes);
    // These 16 bytes complete the 40 that the header announces.
    for (int i = 0; i < 4; ++i) WriteU32(out, 0);  // resolution, palette sizes

    // The test runs before the decrement, so the unsigned y takes the values height - 1 down to 0
    // and the loop still ends.
    for (std::uint32_t y = height; y-- > 0;)
        for (std::uint32_t x = 0; x < width; ++x) WriteU32(out, image.bgra[y * width + x]);
    for (std::uint32_t y = height; y-- > 0;) {
        // Starting from zeros leaves the padding bits after the last pixel clear.
        std::string row(maskStride, '\0');
        for (std::uint32_t x = 0; x < width; ++x)
            if (image.transparentMask[y * width + x])
                row[x / 8] |= static_cast<char>(0x80 >> x % 8);
        out += row;
    }
    return out;
}

std::optional<IconImage> DecodeIco(std::string_view bytes) {
    if (bytes.size() < kDirectorySize) return std::nullopt;
    if (ReadU16(bytes, 0) != 0 || ReadU16(bytes, 2) != 1) return std::nullopt;
    const std::uint64_t count = ReadU16(bytes, 4);
    if (count == 0 || count > kMaxEntries) return std::nullopt;
    // Checked against the file before the loop, so each entry's fields can be read without further
    // tests.
    const std::uint64_t directoryEnd = kDirectorySize + count * kEntrySize;
    if (directoryEnd > bytes.size()) return std::nullopt;

    std::vector<ImageLayout> readable;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t entry = kDirectorySize + i * kEntrySize;
        const std::uint8_t widthByte = static_cast<std::uint8_t>(bytes[entry]);
        const std::uint8_t heightByte = static_cast<std::uint8_t>(bytes[entry + 1]);
        // Held in 64 bits so that offset + size cannot wrap: 0xFFFFFFF0 + 0x20 stays 0x100000010
        // and is refused.
        const std::uint64_t size = ReadU32(bytes, entry + 8);
        const std::uint64_t offset = ReadU32(bytes, entry + 12);
        if (offset < directoryEnd || offset + size > bytes.size()) continue;
        const auto layout = LayOut(bytes.substr(offset, size), widthByte == 0 ? 256 : widthByte,
                                   heightByte == 0 ? 256 : heightByte);
        if (layout) readable.push_back(*layout);
    }

    // Largest first, then deepest; equal ones keep the file's order.
    std::stable_sort(readable.begin(), readable.end(),
                     [](const ImageLayout& a, const ImageLayout& b) {
                         const std::int64_t areaA = a.width * a.height;
                         const std::int64_t areaB = b.width * b.height;
                         if (areaA != areaB) return areaA > areaB;
                         return a.bitsPerPixel > b.bitsPerPixel;
                     });
    // A layout can still fail on a bad palette index; the next best image is then tried.
    for (const ImageLayout& layout : readable) {
        if (auto image = DecodeLaidOut(layout)) return image;
    }
    return std::nullopt;
}

}  // namespace quillmere
