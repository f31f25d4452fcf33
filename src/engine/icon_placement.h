#pragma once

#include <cstdint>
#include <optional>

#include "core/geometry.h"
#include "settings/config_keys.h"

namespace quillmere {

// Neither the margin slider nor a drag of the icon puts the icon nearer than this to a browser's
// right edge; a margin read from Config.ini is taken as stored.
inline constexpr std::int32_t kSmallestRightMargin = 280;

// Where the floating icon sits on a browser window's top edge.
enum class IconPlacement { Inside, OutsideLeft, OutsideRight };

// The user's wish for the icon's place: beside or inside the browser, and inside how far from
// its right edge. What a tick actually did is the tracker's (TrackedBrowser::placement).
class IconPlacementSettings {
  public:
    // None when the stored value named no choice: the icon then goes inside.
    std::optional<IconPlacement> Choice() const { return choice_; }
    void SetChoice(std::optional<IconPlacement> choice) { choice_ = choice; }

    // From the browser's right edge to the icon's left edge, inside the browser.
    std::int32_t RightMargin() const { return rightMargin_; }
    void SetRightMargin(std::int32_t margin) { rightMargin_ = config::BoundMargin(margin); }

  private:
    std::optional<IconPlacement> choice_ = IconPlacement::Inside;
    std::int32_t rightMargin_ = config::kDefaultRightMargin;
};

// IconPosMode as Config.ini stores it: 0 inside, 1 outside left, 2 outside right, anything
// else (after bounding, -1) no choice.
std::optional<IconPlacement> PlacementFromStored(std::int32_t stored);
std::int32_t StoredPlacement(std::optional<IconPlacement> placement);

struct IconSpot {
    IconPlacement placement = IconPlacement::Inside;
    Point topLeft;
};

// The icon goes beside the browser when that is chosen and the work area of the browser's
// monitor has room for it there; otherwise inside, `rightMargin` from the right edge.
// `workArea` is none when the icon must go inside whatever was chosen (a maximised browser).
// The icon's top sits a few pixels below the browser's, scaled with the icon window's `dpi`.
IconSpot SpotForIcon(const Rect& browser, std::optional<IconPlacement> choice,
                     const std::optional<Rect>& workArea, std::int32_t iconWidth,
                     std::int32_t rightMargin, std::int32_t dpi);

}  // namespace quillmere
