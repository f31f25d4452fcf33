/*
 * Builds the rows of the browser list, maps a row back to its slot and places the list window.
 * ListRows and SlotOfRow depend on one layout, slot n in row 2n + 2, and must change together.
 */
#include "engine/list_rows.h"

#include "core/texts.h"

namespace quillmere {

namespace {

constexpr int kFirstSlotRow = 2;

std::uint32_t SlotTextColour(const SlotModel& slots, int slot, int fallbackSlot,
                             const std::u16string& text) {
    // Comes first, so a slot whose caption and label are both empty stays grey even when it is the
    // fallback.
    if (text == kSpacerText) return list_colours::kGreyText;
    if (slot == fallbackSlot) return list_colours::kFallbackText;
    return slots.IsRegistered(slot) ? list_colours::kText : list_colours::kGreyText;
}

}  // namespace

std::vector<ListRow> ListRows(const SlotModel& slots, int fallbackSlot) {
    std::vector<ListRow> rows;
    rows.push_back({Text(TextId::CloseList), std::nullopt, list_colours::kText});
    rows.push_back({kSpacerText, std::nullopt, list_colours::kGreyText});
    for (int slot = 0; slot < slots.Count(); ++slot) {
        if (slot > 0) rows.push_back({kSpacerText, std::nullopt, list_colours::kGreyText});
        std::u16string text = slots.Caption(slot) + u" " + slots.At(slot).hotkeyLabel;
        // Worked out before the push, which moves the text away.
        const std::uint32_t colour = SlotTextColour(slots, slot, fallbackSlot, text);
        rows.push_back({std::move(text), slot, colour});
    }
    return rows;
}

std::optional<int> SlotOfRow(int row) {
    // Row 6 gives (6 - 2) / 2 = slot 2; the result is not compared with the slot count.
    if (row < kFirstSlotRow || row % 2 != 0) return std::nullopt;
    return (row - kFirstSlotRow) / 2;
}

Rect ListWindowBounds(std::int32_t width, std::int32_t height,
                      const std::optional<Rect>& iconWindow, Point pointer, const Rect& workArea) {
    std::int32_t left = 0;
    std::int32_t top = 0;
    if (iconWindow) {
        // With the work area's left at 0 and a width of 200, an icon at 300 puts the list at 100,
        // while one at 150 sends it to the icon's right edge.
        left = iconWindow->left - workArea.left >= width ? iconWindow->left - width
                                                         : iconWindow->right;
        top = iconWindow->top;
    } else {
        left = pointer.x - width < workArea.left ? pointer.x : pointer.x - width;
        top = pointer.y + height > workArea.bottom ? pointer.y - height : pointer.y;
    }
    return KeptOnWorkArea(Rect{left, top, left + width, top + height}, workArea);
}

}  // namespace quillmere
