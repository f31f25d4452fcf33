/*
 * Tests the codec in both directions. EncodeIco is checked by round trips and by comparing bytes
 * at fixed offsets, while DecodeIco is also fed files built here by hand, with palettes, 24-bit
 * pixels or several entries, which EncodeIco does not write. BmpImage builds one image, IcoFile
 * puts a directory in front of one or more of them, and Put16 and Put32 overwrite fields of a
 * finished file. The failure tests start from valid input and alter a fresh copy for each case.
 */
#include "core/ico_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quillmere {
namespace {

// Offsets inside a file with one entry whose image follows the directory.
constexpr std::size_t kEntryWidth = 6;
constexpr std::size_t kEntryHeight = 7;
// The offset of the entry's size field, 6 + 8, not the length of an entry.
constexpr std::size_t kEntrySize = 14;
constexpr std::size_t kEntryOffset = 18;
// The 6-byte file header plus one 16-byte entry. With more entries the images start later and
// these offsets no longer apply.
constexpr std::size_t kImage = 22;
constexpr std::size_t kHeaderWidth = kImage + 4;
constexpr std::size_t kHeaderHeight = kImage + 8;
constexpr std::size_t kHeaderPlanes = kImage + 12;
constexpr std::size_t kHeaderBits = kImage + 14;
constexpr std::size_t kHeaderCompression = kImage + 16;
constexpr std::size_t kHeaderColorsUsed = kImage + 32;
// Holds for the 40-byte header that BmpImage and EncodeIco write.
constexpr std::size_t kPalette = kImage + 40;

// Overwrites in place without growing the string, so both bytes must already exist.
void Put16(std::string& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    Put16(bytes, at, value & 0xFFFF);
    Put16(bytes, at + 2, value >> 16);
}

std::string Le16(std::uint32_t value) {
    std::string bytes(2, '\0');
    Put16(bytes, 0, value);
    return bytes;
}

std::string Le32(std::uint32_t value) {
    std::string bytes(4, '\0');
    Put32(bytes, 0, value);
    return bytes;
}

// One BMP-style image: header, palette, colour rows and mask rows, both bottom-up. `values`
// are palette indexes for depths up to 8 and 0xAARRGGBB colours above; both they and the
// mask run top to bottom, as in IconImage.
std::string BmpImage(int width, int height, int bits, const std::vector<std::uint32_t>& palette,
                     const std::vector<std::uint32_t>& values,
                     const std::vector<std::uint8_t>& mask) {
    // The colour count is the palette's real size, so a short palette is declared as short; with
    // an empty one the field is zero. The bitmap size stays zero, as the reader does not look at
    // it.
    std::string out = Le32(40) + Le32(width) + Le32(2 * height) + Le16(1) + Le16(bits) + Le32(0) +
                      Le32(0) + Le32(0) + Le32(0) +
                      Le32(static_cast<std::uint32_t>(palette.size())) + Le32(0);
    for (std::uint32_t colour : palette) out += Le32(colour);
    // Worked out here instead of shared with the codec, so a wrong stride there shows up. Nine
    // 24-bit pixels take 27 bytes and give (216 + 31) / 32 * 4 = 28.
    const std::size_t pixelStride = (width * bits + 31) / 32 * 4;
    const std::size_t maskStride = (width + 31) / 32 * 4;
    for (int y = height - 1; y >= 0; --y) {
        std::string row(pixelStride, '\0');
        for (int x = 0; x < width; ++x) {
            const std::uint32_t value = values[y * width + x];
            if (bits >= 24) {
                // Lowest byte first, so blue leads; at 24 bits the loop stops before the alpha
                // byte.
                for (int b = 0; b < bits / 8; ++b)
                    row[x * bits / 8 + b] = static_cast<char>((value >> (8 * b)) & 0xFF);
            } else {
                const int bit = x * bits;
                // The first pixel takes the highest bits: at 4 bits, x = 1 gives bit 4 and shift
                // 0, the low half of byte 0. The value must fit the depth, or it would spill into
                // its neighbour.
                row[bit / 8] |= static_cast<char>(value << (8 - bits - bit % 8));
            }
        }
        out += row;
    }
    for (int y = height - 1; y >= 0; --y) {
        std::string row(maskStride, '\0');
        for (int x = 0; x < width; ++x)
            if (mask[y * width + x]) row[x / 8] |= static_cast<char>(0x80 >> x % 8);
        out += row;
    }
    return out;
}

// The sides are what the directory will claim; nothing ties them to the header inside the image
// bytes, so tests can make the two disagree.
struct Entry {
    int width;
    int height;
    std::string image;
};

std::string IcoFile(const std::vector<Entry>& entries) {
    std::string out = Le16(0) + Le16(1) + Le16(static_cast<std::uint32_t>(entries.size()));
    // Images follow the whole directory back to back: with two entries the first image starts at
    // 38.
    std::size_t offset = 6 + 16 * entries.size();
    for (const Entry& entry : entries) {
        // Masking to one byte turns 256 into 0, the directory's form for that size.
        out += static_cast<char>(entry.width & 0xFF);
        out += static_cast<char>(entry.height & 0xFF);
        // The directory says 32 bits whatever the image holds; DecodeIco takes the depth from the
        // image's own header.
        out += std::string(2, '\0') + Le16(1) + Le16(32);
        out += Le32(static_cast<std::uint32_t>(entry.image.size())) +
               Le32(static_cast<std::uint32_t>(offset));
        offset += entry.image.size();
    }
    for (const Entry& entry : entries) out += entry.image;
    return out;
}

// A picture whose every pixel differs, with straight alpha of every kind (including clear
// pixels the mask leaves opaque) and a mask that is neither all set nor all clear.
IconImage Pattern(int width, int height) {
    IconImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The first pixel gets alpha 200, so each pattern has alpha somewhere and decoding
            // leaves its pixels as stored. Otherwise the mask would rewrite them and the round
            // trip would not compare equal.
            const std::uint32_t alpha = (200 + x * 37 + y * 11) % 256;
            image.bgra.push_back(alpha << 24 | (x * 7 & 0xFF) << 16 | (y * 5 & 0xFF) << 8 |
                                 ((x + y) & 0xFF));
            image.transparentMask.push_back((x + 2 * y) % 5 == 0 ? 1 : 0);
        }
    }
    return image;
}

TEST(IcoCodec, EncodedImagesDecodeToThemselves) {
    for (const auto& [width, height] :
         std::vector<std::pair<int, int>>{{13, 7}, {1, 1}, {256, 256}, {33, 2}, {2, 40}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        const IconImage image = Pattern(width, height);
        const std::string file = EncodeIco(image);
        ASSERT_FALSE(file.empty());
        // Compares sides, pixels and mask together.
        EXPECT_EQ(DecodeIco(file), image);
    }
}

TEST(IcoCodec, WritesOneEntryWithRowsBottomUpAndTheMaskPaddedTo32Bits) {
    IconImage image = Pattern(13, 2);
    image.transparentMask.assign(26, 0);
    // Index 12 is x = 12, y = 0 in an image 13 wide.
    image.transparentMask[12] = 1;  // last pixel of the top row
    const std::string file = EncodeIco(image);

    // Pixels start at 62 and, after 26 pixels of 4 bytes, the mask at 166. Two mask rows of 4
    // bytes bring the file to 174.
    const std::size_t pixels = kImage + 40;
    const std::size_t mask = pixels + 4 * 26;
    ASSERT_EQ(file.size(), mask + 2 * 4);
    EXPECT_EQ(file.substr(0, 6), Le16(0) + Le16(1) + Le16(1));
    EXPECT_EQ(file.substr(kEntryWidth, 2), "\x0D\x02");
    EXPECT_EQ(file.substr(kEntrySize, 8), Le32(40 + 4 * 26 + 8) + Le32(kImage));
    EXPECT_EQ(file.substr(kHeaderHeight, 8), Le32(4) + Le16(1) + Le16(32));
    EXPECT_EQ(file.substr(pixels, 4), Le32(image.bgra[13]));  // bottom row first
    // The bottom row's four bytes come first and are clear. In the top row, x = 12 is byte 1 with
    // 0x80 >> 4 = 0x08, hence the sixth byte. The length is given because the literal contains
    // zero bytes.
    EXPECT_EQ(file.substr(mask, 8), std::string("\0\0\0\0\0\x08\0\0", 8));

    const std::string large = EncodeIco(Pattern(256, 256));
    EXPECT_EQ(large.substr(kEntryWidth, 2), std::string(2, '\0'));  // 0 stands for 256
    EXPECT_EQ(large.substr(kHeaderWidth, 8), Le32(256) + Le32(512));
}

TEST(IcoCodec, InvalidImagesEncodeToNothing) {
    const IconImage good = Pattern(4, 3);
    // The 257-pixel case has vectors that match its size, so the side limit alone must refuse it.
    // The last case keeps 12 pixels but claims 3x3.
    const std::vector<std::function<void(IconImage&)>> damage = {
        [](IconImage& i) { i.width = 0; },
        [](IconImage& i) { i.height = -3; },
        [](IconImage& i) { i = Pattern(257, 1); },
        [](IconImage& i) { i.bgra.pop_back(); },
        [](IconImage& i) { i.transparentMask.push_back(0); },
        [](IconImage& i) { i.width = 3; },  // vectors no longer match the size
    };
    for (std::size_t i = 0; i < damage.size(); ++i) {
        // A fresh copy, so one case's damage does not carry into the next.
        IconImage image = good;
        damage[i](image);
        EXPECT_EQ(EncodeIco(image), "") << "case " << i;
    }
}

// Two colours and a transparent corner, stored at each depth the reader understands.
TEST(IcoCodec, ReadsEveryBitmapDepthWithItsMask) {
    constexpr std::uint32_t kRed = 0x00E01B24;
    constexpr std::uint32_t kTeal = 0x00108080;
    constexpr int kWidth = 9;  // a 1-bit row spills into a second byte
    constexpr int kHeight = 3;
    std::vector<std::uint32_t> indexes;
    std::vector<std::uint8_t> mask;
    IconImage expected{kWidth, kHeight, {}, {}};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The boundary moves right by one pixel per row, from x = 4 to x = 6, so rows read in
            // the wrong order would not match.
            const bool teal = x >= y + 4;
            const bool clear = x == 0 && y == 0;
            indexes.push_back(teal ? 1 : 0);
            mask.push_back(clear ? 1 : 0);
            // The colours are stored without alpha, so the reader is expected to add full alpha
            // where the mask is clear and zero the whole pixel where it is set.
            expected.bgra.push_back(clear ? 0 : 0xFF000000 | (teal ? kTeal : kRed));
            expected.transparentMask.push_back(clear ? 1 : 0);
        }
    }
    std::vector<std::uint32_t> colours;
    std::vector<std::uint32_t> shiftedIndexes;
    for (std::uint32_t index : indexes) {
        colours.push_back(index ? kTeal : kRed);
        // Moves each index up by one for the 8-bit case, whose palette has an extra colour in
        // front.
        shiftedIndexes.push_back(index + 1);
    }

    struct Case {
        int bits;
        std::vector<std::uint32_t> palette;
        std::vector<std::uint32_t> values;
    };
    for (const Case& c : std::vector<Case>{
             {1, {kRed, kTeal}, indexes},
             {4, {kRed, kTeal}, indexes},  // a short palette: only the colours used
             {8, {0x123456, kRed, kTeal}, shiftedIndexes},  // first palette colour unused
             {24, {}, colours},
             {32, {}, colours},  // alpha zero everywhere: the mask decides
         }) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits");
        const auto image = DecodeIco(IcoFile(
            {{kWidth, kHeight, BmpImage(kWidth, kHeight, c.bits, c.palette, c.values, mask)}}));
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(*image, expected);
    }
}

TEST(IcoCodec, ThirtyTwoBitImageWithAlphaKeepsItsPixelsAndMaskAsStored) {
    // A half-transparent pixel under a set mask bit and a clear one under a clear bit.
    const std::vector<std::uint32_t> colours = {0x80FF0000, 0x0000FF00};
    // The first pixel's alpha of 0x80 marks the whole image as having alpha. Were the mask applied
    // anyway, the first pixel would become 0 and the second 0xFF00FF00.
    const std::vector<std::uint8_t> mask = {1, 0};
    const auto image = DecodeIco(IcoFile({{2, 1, BmpImage(2, 1, 32, {}, colours, mask)}}));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->bgra, colours);
    EXPECT_EQ(image->transparentMask, mask);
}

TEST(IcoCodec, TakesTheLargestReadableImageAndTheDeeperOnEqualSize) {
    // Each image gets its own colour, so the first decoded pixel tells which entry was chosen.
    auto solid = [](int side, int bits, std::uint32_t colour) {
        const auto count = static_cast<std::size_t>(side) * side;
        const std::vector<std::uint32_t> palette =
            bits <= 8 ? std::vector<std::uint32_t>{colour} : std::vector<std::uint32_t>{};
        const std::uint32_t value = bits <= 8 ? 0 : (0xFF000000 | colour);
        return Entry{side, side,
                     BmpImage(side, side, bits, palette, std::vector<std::uint32_t>(count, value),
                              std::vector<std::uint8_t>(count, 0))};
    };
    Entry damaged = solid(64, 32, 0x111111);
    // IcoFile records the shortened size, so the entry itself lies within the file and the image
    // is refused only when its layout is measured.
    damaged.image.resize(damaged.image.size() - 1);  // its mask is cut short
    // At 108 bytes it is longer than a bitmap header, so it is not passed over merely for being
    // short.
    const Entry png{128, 128, std::string("\x89PNG\r\n\x1a\n", 8) + std::string(100, '\0')};

    // The expected winner comes after an 8-bit image of the same size and before a 24-bit one, so
    // neither the first nor the last of the 48-pixel entries is right. The two larger entries
    // cannot be read.
    const auto image = DecodeIco(
        IcoFile({solid(16, 32, 0x000001), solid(48, 8, 0x000002), png, damaged,
                 solid(48, 32, 0x000003), solid(48, 24, 0x000004), solid(32, 32, 0x000005)}));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 48);
    EXPECT_EQ(image->bgra.front(), 0xFF000003u);

    EXPECT_FALSE(DecodeIco(IcoFile({png})).has_value());
    EXPECT_FALSE(DecodeIco(IcoFile({png, damaged})).has_value());
}

TEST(IcoCodec, FileCutShortAnywhereGivesNothing) {
    const std::string file = EncodeIco(Pattern(13, 7));
    // Even one missing byte must matter: the only entry ends exactly at the end of the file, so
    // its range no longer fits.
    for (std::size_t length = 0; length < file.size(); ++length)
        EXPECT_FALSE(DecodeIco(std::string_view(file).substr(0, length)).has_value()) << length;
}

TEST(IcoCodec, DamagedFilesGiveNothing) {
    // An 8-bit 3x2 image whose palette holds two colours, so an index can point beyond it.
    const std::string good = IcoFile(
        {{3, 2, BmpImage(3, 2, 8, {0x0000FF, 0x00FF00}, {0, 1, 0, 1, 0, 1}, {0, 0, 0, 1, 1, 1})}});
    // If the undamaged file did not decode, the cases below would pass without proving anything.
    ASSERT_TRUE(DecodeIco(good).has_value());
    // 62 + 8 = 70. Rows of three indexes are padded to 4 bytes, so the mask starts at 78 and the
    // file ends at 86.
    const std::size_t pixels = kPalette + 2 * 4;

    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
    };
    const std::vector<Case> cases = {
        {"reserved field set", [](std::string& f) { Put16(f, 0, 1); }},
        {"cursor, not icon", [](std::string& f) { Put16(f, 2, 2); }},
        {"no entries", [](std::string& f) { Put16(f, 4, 0); }},
        {"more entries than the file holds", [](std::string& f) { Put16(f, 4, 10); }},
        {"absurd entry count",
         [](std::string& f) {
             Put16(f, 4, 60000);
             // The file grows until a directory of 60000 entries fits in it, so the check against
             // the file's length passes and the limit on the count has to act.
             f.resize(6 + 16 * 60000, '\0');
         }},
        {"entry past the end", [](std::string& f) { Put32(f, kEntryOffset, 4096); }},
        {"entry size past the end", [](std::string& f) { Put32(f, kEntrySize, 0x7FFFFFFF); }},
        {"offset and size wrap in 32 bits",
         [](std::string& f) {
             // In 32 bits the sum would wrap to 0x10, which looks like a place inside this 86-byte
             // file.
             Put32(f, kEntryOffset, 0xFFFFFFF0);
             Put32(f, kEntrySize, 0x20);
         }},
        {"zero entry size", [](std::string& f) { Put32(f, kEntrySize, 0); }},
        {"image inside the directory", [](std::string& f) { Put32(f, kEntryOffset, 2); }},
        {"zero width", [](std::string& f) { Put32(f, kHeaderWidth, 0); }},
        {"absurd width",
         [](std::string& f) {
             // A directory byte of 0 means 256, which still disagrees with the header's 100000, so
             // no size is computed from it.
             f[kEntryWidth] = 0;
             Put32(f, kHeaderWidth, 100000);
         }},
        {"negative height",
         [](std::string& f) { Put32(f, kHeaderHeight, static_cast<std::uint32_t>(-4)); }},
        {"height not doubled", [](std::string& f) { Put32(f, kHeaderHeight, 2); }},
        {"directory and header disagree", [](std::string& f) { f[kEntryHeight] = 1; }},
        {"two planes", [](std::string& f) { Put16(f, kHeaderPlanes, 2); }},
        {"compressed", [](std::string& f) { Put32(f, kHeaderCompression, 1); }},
        {"16 bits per pixel", [](std::string& f) { Put16(f, kHeaderBits, 16); }},
        {"palette larger than the depth allows",
         [](std::string& f) { Put32(f, kHeaderColorsUsed, 257); }},
        {"header of another kind", [](std::string& f) { Put32(f, kImage, 12); }},
        {"palette index out of range", [pixels](std::string& f) { f[pixels + 1] = 5; }},
    };
    // The last case differs from the others: its header and layout are valid, and index 5 against
    // two colours is found only while pixels are being decoded.
    for (const Case& c : cases) {
        std::string file = good;
        c.damage(file);
        EXPECT_FALSE(DecodeIco(file).has_value()) << c.name;
    }
}

}  // namespace
}  // namespace quillmere
