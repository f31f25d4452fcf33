#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The texts of the floating icon's hint: what will be opened, in which browser. The widths are
// those of the hint label's font, measured by the caller (the Desktop's text width).

namespace quillmere {

using TextWidth = std::function<std::int32_t(std::u16string_view)>;

// The source text without "http://", then without "https://": every occurrence, left to right in
// one pass each, with case (a scheme in capitals stays).
std::u16string WithoutWebSchemes(std::u16string text);

// The first line: the text in straight quotes between the language's head and tail ("を" after it
// in Japanese, "Open " before it in English). A text too wide for `width` is cut to the most
// units whose line fits, then three more, and ends in "..." inside the quotes. An empty text
// gives an empty line. No line holds more than 1,024 units of the text: a longer one is cut as
// too wide whatever its width, so the cost does not grow with its length.
std::u16string HintFirstLine(std::u16string text, std::int32_t width, const TextWidth& measure);

// The second line: the browser's name between the language's head and tail ("で表示" after it in
// Japanese, "in " before it in English). A name too wide for `width` is cut to the most units
// whose line fits, then one more, which a space takes the place of; as above, at most 1,024
// units of it are measured.
std::u16string FitBrowserName(std::u16string name, std::int32_t width, const TextWidth& measure);

}  // namespace quillmere
