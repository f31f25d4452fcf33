#include "core/geometry.h"

#include <algorithm>

namespace quillmere {

std::int32_t PixelsAtDpi(std::int32_t pixels, std::int32_t dpi) {
    const std::int64_t scaled = std::int64_t{pixels} * dpi;
    // Halves away from zero, as MulDiv does.
    return static_cast<std::int32_t>(scaled >= 0 ? (scaled + 48) / 96 : (scaled - 48) / 96);
}

std::int64_t DistanceSquared(const Rect& r, Point p) {
    const std::int64_t dx = p.x < r.left     ? std::int64_t{r.left} - p.x
                            : p.x >= r.right ? std::int64_t{p.x} - (r.right - 1)
                                             : 0;
    const std::int64_t dy = p.y < r.top       ? std::int64_t{r.top} - p.y
                            : p.y >= r.bottom ? std::int64_t{p.y} - (r.bottom - 1)
                                              : 0;
    return dx * dx + dy * dy;
}

std::int64_t IntersectionArea(const Rect& a, const Rect& b) {
    const std::int64_t w = std::int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
    const std::int64_t h = std::int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
    return (w > 0 && h > 0) ? w * h : 0;
}

namespace {

// The near edge of a span of `size` after the least move that puts it inside [low, high), or at
// `low` when it is larger than that.
std::int32_t KeptInside(std::int32_t near, std::int32_t size, std::int32_t low, std::int32_t high) {
    if (std::int64_t{near} + size > high)
        near = static_cast<std::int32_t>(std::int64_t{high} - size);
    return std::max(near, low);
}

}  // namespace

Rect KeptOnWorkArea(const Rect& window, const Rect& workArea) {
    const std::int32_t left =
        KeptInside(window.left, window.Width(), workArea.left, workArea.right);
    const std::int32_t top = KeptInside(window.top, window.Height(), workArea.top, workArea.bottom);
    return Rect{left, top, left + window.Width(), top + window.Height()};
}

}  // namespace quillmere
