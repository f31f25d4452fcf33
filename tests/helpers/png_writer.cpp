/*
 * Builds an uncompressed PNG in memory. EncodePng checks the image's size, RgbScanlines turns its
 * pixels into filtered RGB rows, ZlibStored frames those rows as a zlib stream, and PutChunk wraps
 * each part with its length and CRC. Two checksums are involved: Adler-32 covers the raw rows
 * inside the stream, CRC-32 each chunk's type and data.
 */
#include "png_writer.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace quillmere::testing {
namespace {

// A stored block gives its length in 16 bits, so longer data is split into several blocks.
constexpr std::size_t kMaxStoredBlock = 65535;

std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// The sum a starts at 1 and b adds up every intermediate a. The bytes 1, 2 give a = 2, then 4, and
// b = 2, then 6, so the result is 0x00060004.
std::uint32_t Adler32(std::span<const std::uint8_t> bytes) {
    constexpr std::uint32_t kModulus = 65521;
    // 5552 is the longest run whose sums cannot overflow 32 bits before the modulus is taken.
    constexpr std::size_t kRun = 5552;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::size_t start = 0; start < bytes.size(); start += kRun) {
        const std::size_t end = std::min(bytes.size(), start + kRun);
        for (std::size_t i = start; i < end; ++i) {
            a += bytes[i];
            b += a;
        }
        a %= kModulus;
        b %= kModulus;
    }
    return (b << 16) | a;
}

void PutBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 24));
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

// The length counts the data alone, while the CRC also covers the type; typeStart is therefore
// taken after the length is written. The data must not lie in out itself, since the insertions may
// move its buffer.
void PutChunk(std::vector<std::uint8_t>& out, std::string_view type,
              std::span<const std::uint8_t> data) {
    PutBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian32(out, Crc32(std::span(out).subspan(typeStart)));
}

// Each row starts with filter type 0 (none), as the format requires.
std::vector<std::uint8_t> RgbScanlines(const BgraImage& image) {
    std::vector<std::uint8_t> raw;
    // One filter byte plus three colour bytes per pixel: a 2 x 2 image needs 2 * (1 + 6) = 14
    // bytes.
    raw.reserve(static_cast<std::size_t>(image.height) * (1 + 3 * std::size_t{image.width}));
    const std::uint8_t* pixel = image.pixels.data();
    for (std::uint32_t y = 0; y < image.height; ++y) {
        raw.push_back(0);
        for (std::uint32_t x = 0; x < image.width; ++x, pixel += 4) {
            raw.push_back(pixel[2]);
            raw.push_back(pixel[1]);
            raw.push_back(pixel[0]);
        }
    }
    return raw;
}

std::vector<std::uint8_t> ZlibStored(std::span<const std::uint8_t> raw) {
    std::vector<std::uint8_t> out{0x78, 0x01};
    std::size_t offset = 0;
    // The body runs at least once, so empty input still gets the final block a deflate stream must
    // have. 70000 bytes become a block of 65535 with the flag 0 and one of 4465 with the flag 1.
    do {
        const std::size_t length = std::min(kMaxStoredBlock, raw.size() - offset);
        const bool last = offset + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(length));
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        // The length is repeated with its bits inverted, low byte first like the length itself; a
        // decoder compares the two.
        out.push_back(static_cast<std::uint8_t>(~length));
        out.push_back(static_cast<std::uint8_t>(~length >> 8));
        out.insert(out.end(), raw.begin() + offset, raw.begin() + offset + length);
        offset += length;
    } while (offset < raw.size());
    PutBigEndian32(out, Adler32(raw));
    return out;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const BgraImage& image) {
    // Widening the width first makes the whole product a size_t, instead of letting it wrap at 32
    // bits where size_t is larger.
    const std::size_t expected = std::size_t{image.width} * image.height * 4;
    if (image.width == 0 || image.height == 0 || image.pixels.size() != expected) return {};

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian32(header, image.width);
    PutBigEndian32(header, image.height);
    header.insert(header.end(), {8, 2, 0, 0, 0});  // depth 8, RGB, deflate, adaptive, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", ZlibStored(RgbScanlines(image)));
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace quillmere::testing
