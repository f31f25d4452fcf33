#include "engine/tracker.h"

#include <algorithm>
#include <string_view>

#include "core/browser_rules.h"

namespace quillmere {

namespace {

// The title's tail is compared with each slot's executable text: only the Edge marker can match.
constexpr std::size_t kTitleSuffixLength = std::u16string_view(kEdgeMarker).size();
constexpr std::uint32_t kIconZOrderFlags =
    swp::kNoSize | swp::kNoMove | swp::kNoActivate | swp::kNoOwnerZOrder;

}  // namespace

Tracker::Tracker(Desktop& desktop, const SlotModel& slots, BrowserIdentity& identity,
                 const IconPlacementSettings& placement, IconWindowView& iconWindow,
                 ListWindowView& listWindow)
    : desktop_(desktop),
      slots_(slots),
      identity_(identity),
      placement_(placement),
      iconWindow_(iconWindow),
      listWindow_(listWindow) {}

std::optional<TrackedBrowser> Tracker::Tick() {
    const WindowHandle foreground = desktop_.GetForegroundWindow();
    std::optional<TrackedBrowser> placed;
    if (const std::optional<int> slot = RecognizeSlot(foreground)) {
        placed = PutIconOn(foreground, *slot);
    } else if (foreground != iconWindow_.Handle() && foreground != listWindow_.Handle()) {
        HideIconAndList();
    }
    // The icon never stays behind on a browser that went away or was minimised.
    if (iconWindow_.IsVisible() &&
        (!lastBrowser_ || !desktop_.IsWindowVisible(lastBrowser_->window) ||
         desktop_.IsIconic(lastBrowser_->window)))
        HideIconAndList();
    return placed;
}

std::optional<int> Tracker::RecognizeSlot(WindowHandle window) {
    const std::u16string title = desktop_.GetWindowTitle(window);
    const std::u16string_view suffix =
        std::u16string_view(title).substr(title.size() - std::min(title.size(), kTitleSuffixLength));
    for (int slot = 0; slot < slots_.Count(); ++slot) {
        const std::u16string& exe = slots_.At(slot).exeName;
        if (!exe.empty() && suffix == exe) return slot;
    }
    // The path is read only when the title did not tell: it costs a process query.
    const std::u16string path = identity_.ProcessImagePath(desktop_.GetWindowProcessId(window));
    if (path.empty()) return std::nullopt;
    for (int slot = 0; slot < slots_.Count(); ++slot) {
        if (slots_.At(slot).exeName == path) return slot;
    }
    return std::nullopt;
}

std::optional<TrackedBrowser> Tracker::PutIconOn(WindowHandle browser, int slot) {
    std::optional<TrackedBrowser> placed;
    const std::optional<Rect> rect = desktop_.GetWindowRect(browser);
    if (rect && !desktop_.IsIconic(browser)) {
        const std::optional<IconPlacement> choice = placement_.Choice();
        const bool besideWanted = choice && *choice != IconPlacement::Inside;
        std::optional<Rect> workArea;
        if (besideWanted && !desktop_.IsZoomed(browser)) workArea = desktop_.WorkAreaNearest(*rect);
        const IconSpot spot = SpotForIcon(*rect, choice, workArea, iconWindow_.Width(),
                                          placement_.RightMargin());
        iconWindow_.MoveTo(spot.topLeft.x, spot.topLeft.y);
        // Inside, showing again every tick brings the icon back in front of the browser.
        if (spot.placement == IconPlacement::Inside || !iconWindow_.IsVisible()) iconWindow_.Show();
        placed = TrackedBrowser{browser, slot, *rect, spot.placement};
        lastBrowser_ = placed;
    }
    desktop_.SetTopmost(iconWindow_.Handle(), true, kIconZOrderFlags);
    return placed;
}

void Tracker::HideIconAndList() {
    iconWindow_.Hide();
    listWindow_.Hide();
}

}  // namespace quillmere
