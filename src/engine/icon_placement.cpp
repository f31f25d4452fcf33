/*
 * Converts between the stored mode and IconPlacement, and works out the icon's top left corner,
 * with inside as the fallback when neither outside branch returns.
 */
#include "engine/icon_placement.h"

namespace quillmere {

namespace {

// The icon hangs a little below the browser's top edge, clear of its frame.
constexpr std::int32_t kIconTopOffset = 5;

}  // namespace

std::optional<IconPlacement> PlacementFromStored(std::int32_t stored) {
    switch (config::BoundIconPosMode(stored)) {
        case 0:
            return IconPlacement::Inside;
        case 1:
            return IconPlacement::OutsideLeft;
        case 2:
            return IconPlacement::OutsideRight;
        default:
            return std::nullopt;
    }
}

std::int32_t StoredPlacement(std::optional<IconPlacement> placement) {
    if (!placement) return -1;
    // The cast needs the enumerators in the order of the cases in PlacementFromStored; reordering
    // them would change what saved settings mean.
    return static_cast<std::int32_t>(*placement);
}

IconSpot SpotForIcon(const Rect& browser, std::optional<IconPlacement> choice,
                     const std::optional<Rect>& workArea, std::int32_t iconWidth,
                     std::int32_t rightMargin, std::int32_t dpi) {
    const std::int32_t top = browser.top + PixelsAtDpi(kIconTopOffset, dpi);
    // With the work area's left at 0, a browser at 40 and an icon 60 wide, 40 < 60, so the icon
    // goes inside.
    if (workArea && choice == IconPlacement::OutsideLeft &&
        browser.left - workArea->left >= iconWidth)
        return {IconPlacement::OutsideLeft, {browser.left - iconWidth, top}};
    if (workArea && choice == IconPlacement::OutsideRight &&
        workArea->right - browser.right >= iconWidth)
        return {IconPlacement::OutsideRight, {browser.right, top}};
    return {IconPlacement::Inside, {browser.right - rightMargin, top}};
}

}  // namespace quillmere
