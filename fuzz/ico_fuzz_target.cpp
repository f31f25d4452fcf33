/*
 * Decodes arbitrary bytes as an icon, checks the shape of any image accepted, then encodes and
 * decodes it again and demands an equal result.
 */
#include <cstdlib>
#include <string_view>

#include "core/ico_codec.h"
#include "fuzz_targets.h"

namespace quillmere::fuzz {

namespace {

bool IsWellFormed(const IconImage& image) {
    if (image.width < 1 || image.width > 256 || image.height < 1 || image.height > 256)
        return false;
    // The range check above must come first: it keeps a side below 1 out of the cast and caps the
    // count at 256 * 256 = 65536.
    const auto count = static_cast<std::size_t>(image.width) * image.height;
    if (image.bgra.size() != count || image.transparentMask.size() != count) return false;
    for (std::uint8_t bit : image.transparentMask)
        if (bit > 1) return false;
    return true;
}

}  // namespace

void IcoOnce(const std::uint8_t* data, std::size_t size) {
    const auto image = DecodeIco(std::string_view(reinterpret_cast<const char*>(data), size));
    // Rejected input is a normal outcome, not a broken invariant.
    if (!image) return;
    if (!IsWellFormed(*image)) std::abort();
    // Whatever the reader accepts, the writer stores so that it reads back the same.
    const std::string encoded = EncodeIco(*image);
    if (encoded.empty()) std::abort();
    // A failed second decode counts as a mismatch, tested first so that an empty result is never
    // dereferenced.
    const auto again = DecodeIco(encoded);
    if (!again || *again != *image) std::abort();
}

}  // namespace quillmere::fuzz
