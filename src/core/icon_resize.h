#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/icon_image.h"

namespace quillmere {

// The image drawn at `side` pixels a side, so that the system draws it one to one: a picture the
// system stretches is drawn from single pixels of the original, which drops the lines of a
// larger image and blows up those of a smaller one. Each new pixel is the average of the part of
// the original it covers, weighted by alpha so that transparent pixels lend no colour to the
// edge; a pixel that nothing opaque covers is transparent in the mask as well. The image comes
// back as it is when it already has that size or cannot be resized (no pixels, side below 1).
inline IconImage ResizedIconImage(const IconImage& image, std::int32_t side) {
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    if (side < 1 || image.width <= 0 || image.height <= 0 || image.bgra.size() != count ||
        (image.width == side && image.height == side))
        return image;
    IconImage resized;
    resized.width = resized.height = side;
    const std::size_t resizedCount = static_cast<std::size_t>(side) * side;
    resized.bgra.resize(resizedCount);
    resized.transparentMask.resize(resizedCount);
    // Coordinates in units of 1 / side of a source pixel, so every overlap is a whole number.
    const auto overlap = [side](std::int64_t from, std::int64_t to, std::int64_t pixel) {
        return std::max<std::int64_t>(0, std::min<std::int64_t>(to, (pixel + 1) * side) -
                                             std::max<std::int64_t>(from, pixel * side));
    };
    for (std::int32_t y = 0; y < side; ++y) {
        const std::int64_t top = static_cast<std::int64_t>(y) * image.height;
        const std::int64_t bottom = top + image.height;
        for (std::int32_t x = 0; x < side; ++x) {
            const std::int64_t left = static_cast<std::int64_t>(x) * image.width;
            const std::int64_t right = left + image.width;
            std::int64_t area = 0, alpha = 0, red = 0, green = 0, blue = 0;
            for (std::int64_t sy = top / side; sy < image.height && sy * side < bottom; ++sy) {
                const std::int64_t dy = overlap(top, bottom, sy);
                for (std::int64_t sx = left / side; sx < image.width && sx * side < right; ++sx) {
                    const std::int64_t weight = dy * overlap(left, right, sx);
                    const std::uint32_t p =
                        image.bgra[static_cast<std::size_t>(sy * image.width + sx)];
                    const std::int64_t a = static_cast<std::int64_t>(p >> 24) * weight;
                    area += weight;
                    alpha += a;
                    red += a * ((p >> 16) & 0xFF);
                    green += a * ((p >> 8) & 0xFF);
                    blue += a * (p & 0xFF);
                }
            }
            const std::size_t i = static_cast<std::size_t>(y) * side + x;
            if (alpha == 0 || area == 0) {
                resized.bgra[i] = 0;
                resized.transparentMask[i] = 1;
                continue;
            }
            const auto mean = [alpha](std::int64_t sum) {
                return static_cast<std::uint32_t>((sum + alpha / 2) / alpha);
            };
            const auto a = static_cast<std::uint32_t>((alpha + area / 2) / area);
            resized.bgra[i] = (a << 24) | (mean(red) << 16) | (mean(green) << 8) | mean(blue);
        }
    }
    return resized;
}

}  // namespace quillmere
