#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "settings/slot_model.h"

namespace quillmere {

// Colours as the platform keeps them, red in the low byte.
constexpr std::uint32_t Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return red | green << 8 | static_cast<std::uint32_t>(blue) << 16;
}

namespace list_colours {
inline constexpr std::uint32_t kChosenBackground = Rgb(255, 0, 0);  // the row under the pointer
inline constexpr std::uint32_t kBackground = Rgb(37, 37, 37);
inline constexpr std::uint32_t kText = Rgb(255, 255, 255);
inline constexpr std::uint32_t kGreyText = Rgb(128, 128, 128);      // spacers, empty slots
inline constexpr std::uint32_t kFallbackText = Rgb(130, 246, 119);  // the no-hotkey browser
}  // namespace list_colours

// One row of the browser list: row 0 closes the list, then a spacer, then each slot followed by
// a spacer (none after the last slot).
struct ListRow {
    std::u16string text;
    std::optional<int> slot;  // the slot of a slot row
    std::uint32_t textColour = list_colours::kText;
    friend bool operator==(const ListRow&, const ListRow&) = default;
};

inline constexpr char16_t kSpacerText[] = u" ";

// The rows as the list shows them: each slot as its caption, a blank and its hotkey's label.
std::vector<ListRow> ListRows(const SlotModel& slots, int fallbackSlot);

// The slot of a list row: even rows from 2 on.
std::optional<int> SlotOfRow(int row);
// The rows the pointer can choose: the even ones, the row that closes the list and every slot.
constexpr bool IsChoosableRow(int row) {
    return row >= 0 && row % 2 == 0;
}

// Where the list opens. Beside the icon window when that is shown: to its left when the work
// area of the icon's monitor has room there, else to its right, level with its top. Otherwise at
// the pointer: to its left, or right when that leaves the work area; below it, or above when
// that leaves the work area. Either way the list is then kept inside the work area where it fits.
Rect ListWindowBounds(std::int32_t width, std::int32_t height,
                      const std::optional<Rect>& iconWindow, Point pointer, const Rect& workArea);

}  // namespace quillmere
