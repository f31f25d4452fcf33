/*
 * Works out which copies of a label's text, in which colours and at which offsets, give it a
 * relief; nothing is drawn here. PaintBevel strips the ampersand, then either returns the fixed
 * disabled look or blends the style's two colours with the font colour and lists the copies. List
 * order is drawing order, so a later copy covers an earlier one.
 */
#include "core/bevel_paint.h"

namespace quillmere {

bool BevelStyle::SetWidth(std::uint32_t value) {
    const bool changed = value != width_;
    width_ = value == 0 ? 1 : value;
    return changed;
}

ColourValue BlendColours(ColourValue a, ColourValue b) {
    ColourValue result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        // Each channel is masked out before the sum, so a carry cannot spill into its neighbour.
        // The halving drops the remainder: 255 and 0 give 127.
        const ColourValue channel = (((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2;
        result |= channel << shift;
    }
    return result;
}

std::u16string WithoutFirstAmpersand(std::u16string_view caption) {
    std::u16string text(caption);
    // Without the npos check, erase would throw for a caption that has no ampersand.
    if (const auto at = text.find(u'&'); at != std::u16string::npos) text.erase(at, 1);
    return text;
}

BevelPaint PaintBevel(std::u16string_view caption, const BevelStyle& style, ColourValue fontColour,
                      bool enabled) {
    BevelPaint paint{WithoutFirstAmpersand(caption), {}};
    auto& draws = paint.draws;
    if (!enabled) {
        // The grey copy covers the white one from one pixel up and left, leaving white visible
        // along the right and lower edges.
        draws = {{colour::kWhite, 0, 0}, {colour::kGrayText, -1, -1}};
        return paint;
    }
    const ColourValue highlight =
        style.BlendsWithFont() ? BlendColours(fontColour, style.Highlight()) : style.Highlight();
    const ColourValue shadow =
        style.BlendsWithFont() ? BlendColours(fontColour, style.Shadow()) : style.Shadow();
    // Signed, because the offsets below are negated.
    const int width = static_cast<int>(style.Width());
    // The shadow is as deep as the width, drawn from its far end towards the face; the highlight
    // is one pixel on the other side.
    switch (style.Type()) {
        case BevelType::LeftTop:
            for (int step = width; step >= 1; --step) draws.push_back({shadow, -step, -step});
            draws.push_back({highlight, 1, 1});
            break;
        case BevelType::RightBottom:
            // Here the highlight goes down first and the shadow runs outwards over it: a width of
            // 2 gives offsets -1, 1, 2, then the face at 0.
            draws.push_back({highlight, -1, -1});
            for (int step = 1; step <= width; ++step) draws.push_back({shadow, step, step});
            break;
        case BevelType::RightTop:
            for (int step = width; step >= 1; --step) draws.push_back({shadow, step, -step});
            draws.push_back({highlight, -1, 1});
            break;
        case BevelType::LeftBottom:
            draws.push_back({highlight, 1, -1});
            for (int step = 1; step <= width; ++step) draws.push_back({shadow, -step, step});
            break;
        case BevelType::None:
            break;
    }
    draws.push_back({fontColour, 0, 0});
    return paint;
}

}  // namespace quillmere
