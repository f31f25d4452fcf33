#pragma once

#include <cstdint>

namespace quillmere {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// A screen rectangle as Windows reports it: left and top edges inside, right and bottom outside.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A length designed at 96 DPI, at `dpi`, rounded as the system's MulDiv rounds.
std::int32_t PixelsAtDpi(std::int32_t pixels, std::int32_t dpi);

// Squared distance from a point to the nearest point of a rectangle; 0 inside.
std::int64_t DistanceSquared(const Rect& r, Point p);

// Area shared by two rectangles; 0 when they do not meet.
std::int64_t IntersectionArea(const Rect& a, const Rect& b);

// Where a window is shown so that all of it lies on a monitor's work area: moved the least that
// does it, its size kept. One wider or taller than the work area is set at the work area's left
// or top edge, so its caption and close box stay within reach.
Rect KeptOnWorkArea(const Rect& window, const Rect& workArea);

}  // namespace quillmere
