/*
 * Pins the panel grid to literal pixel values for ten slots and three list heights.
 */
#include "core/slot_panel_layout.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

TEST(SlotPanelPlacement, EvenSlotsLeftOddSlotsRightAndTheGapIsAddedOnce) {
    const int tops[] = {3, 3, 154, 154, 300, 300, 446, 446, 592, 592};
    for (int slot = 0; slot < 10; ++slot) {
        const Rect place = SlotPanelPlacement(slot);
        // The right column starts at 3 + 335 + 5 = 343.
        EXPECT_EQ(place.left, slot % 2 == 0 ? 3 : 343) << "slot " << slot;
        EXPECT_EQ(place.top, tops[slot]) << "slot " << slot;
        EXPECT_EQ(place.Width(), 335);
        EXPECT_EQ(place.Height(), 146);
    }
}

TEST(SlotPanelPlacement, ListHeightEndsBelowTheLastRow) {
    EXPECT_EQ(SlotPanelListHeight(6), 300 + 146 + 3);
    EXPECT_EQ(SlotPanelListHeight(7), 446 + 146 + 3);  // a row with one panel still counts
    // Slot 63 is in row 31, so its bottom is 31 * 146 + 8 + 146.
    EXPECT_EQ(SlotPanelListHeight(64), 32 * 146 + 8 + 3);
}

}  // namespace
}  // namespace quillmere
