#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// A colour as the label keeps it: red in bits 0-7, green 8-15, blue 16-23. A top byte of 0xFF
// names a system colour by its index in the low byte (the disabled look's grey text).
using ColourValue = std::uint32_t;

namespace colour {
inline constexpr ColourValue kBlack = 0x000000;
inline constexpr ColourValue kWhite = 0xFFFFFF;
inline constexpr ColourValue kRed = 0x0000FF;
inline constexpr ColourValue kLime = 0x00FF00;
inline constexpr ColourValue kYellow = 0x00FFFF;
inline constexpr ColourValue kTeal = 0x808000;
inline constexpr ColourValue kSystemFlag = 0xFF000000;
inline constexpr ColourValue kGrayText = kSystemFlag | 17;  // COLOR_GRAYTEXT
}  // namespace colour

// The corner towards which the shadow lies.
enum class BevelType { LeftTop, RightBottom, RightTop, LeftBottom, None };

// What a bevel label shows besides the plain label's own properties. Each setter says whether
// the value changed, which is when the label repaints.
class BevelStyle {
  public:
    ColourValue Highlight() const { return highlight_; }
    ColourValue Shadow() const { return shadow_; }
    BevelType Type() const { return type_; }
    std::uint32_t Width() const { return width_; }
    bool BlendsWithFont() const { return blendsWithFont_; }

    bool SetHighlight(ColourValue value) { return Store(highlight_, value); }
    bool SetShadow(ColourValue value) { return Store(shadow_, value); }
    bool SetType(BevelType value) { return Store(type_, value); }
    // A width of 0 would draw no relief at all; it stores 1. The change is judged on the value
    // given, before that replacement.
    bool SetWidth(std::uint32_t value);
    bool SetBlendsWithFont(bool value) { return Store(blendsWithFont_, value); }

  private:
    template <typename T>
    static bool Store(T& field, T value) {
        if (field == value) return false;
        field = value;
        return true;
    }

    ColourValue highlight_ = colour::kWhite;
    ColourValue shadow_ = colour::kBlack;
    BevelType type_ = BevelType::RightBottom;
    std::uint32_t width_ = 2;
    bool blendsWithFont_ = true;
};

// One copy of the text, at an offset from the label's top-left corner.
struct TextDraw {
    ColourValue colour;
    int x;
    int y;
    friend bool operator==(const TextDraw&, const TextDraw&) = default;
};

// The text and the copies of it that the label draws over the plain label's painting, in order;
// the last one is the face.
struct BevelPaint {
    std::u16string text;
    std::vector<TextDraw> draws;
};

BevelPaint PaintBevel(std::u16string_view caption, const BevelStyle& style, ColourValue fontColour,
                      bool enabled);

// Each of red, green and blue halfway between the two stored values; the top byte is 0.
ColourValue BlendColours(ColourValue a, ColourValue b);
// Only the first ampersand is taken out: "A&&B" shows as "A&B".
std::u16string WithoutFirstAmpersand(std::u16string_view caption);

}  // namespace quillmere
