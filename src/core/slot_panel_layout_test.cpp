#include "core/slot_panel_layout.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

TEST(SlotPanelPlacement, EvenSlotsLeftOddSlotsRightAndTheGapIsAddedOnce) {
    const int tops[] = {3, 3, 128, 128, 248, 248, 368, 368, 488, 488};
    for (int slot = 0; slot < 10; ++slot) {
        const Rect place = SlotPanelPlacement(slot);
        EXPECT_EQ(place.left, slot % 2 == 0 ? 3 : 343) << "slot " << slot;
        EXPECT_EQ(place.top, tops[slot]) << "slot " << slot;
        EXPECT_EQ(place.Width(), 335);
        EXPECT_EQ(place.Height(), 120);
    }
}

TEST(SlotPanelPlacement, ListHeightEndsBelowTheLastRow) {
    EXPECT_EQ(SlotPanelListHeight(6), 248 + 120 + 3);
    EXPECT_EQ(SlotPanelListHeight(7), 368 + 120 + 3);  // a row with one panel still counts
    EXPECT_EQ(SlotPanelListHeight(64), 32 * 120 + 8 + 3);
}

}  // namespace
}  // namespace quillmere
