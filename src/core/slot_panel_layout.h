#pragma once

#include "core/geometry.h"

namespace quillmere {

// A slot's panel in the settings window's scrolling list, in 96-DPI pixels: two columns; the
// rows after the first are shifted by one 5-pixel gap, not one per row, so from the second row
// on they touch each other.
inline constexpr int kSlotPanelWidth = 335;
inline constexpr int kSlotPanelHeight = 146;  // a second line holds the launch options
Rect SlotPanelPlacement(int slot);

// The height the list needs to show the panels of `slotCount` slots, with a small margin below.
int SlotPanelListHeight(int slotCount);

}  // namespace quillmere
