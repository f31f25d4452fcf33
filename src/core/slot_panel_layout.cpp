/*
 * Computes panel rectangles from the slot number alone.
 */
#include "core/slot_panel_layout.h"

namespace quillmere {

namespace {

constexpr int kEdge = 3;
constexpr int kGap = 5;

}  // namespace

Rect SlotPanelPlacement(int slot) {
    const int left = slot % 2 == 0 ? kEdge : kEdge + kSlotPanelWidth + kGap;
    // Slot 5 lies in row 2: 2 * 146 + 3 + 5 = 300.
    const int top = slot < 2 ? kEdge : (slot / 2) * kSlotPanelHeight + kEdge + kGap;
    return {left, top, left + kSlotPanelWidth, top + kSlotPanelHeight};
}

int SlotPanelListHeight(int slotCount) {
    if (slotCount <= 0) return 0;
    // The last slot is in the lowest row, so its bottom bounds the list.
    return SlotPanelPlacement(slotCount - 1).bottom + kEdge;
}

}  // namespace quillmere
