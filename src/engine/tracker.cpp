#include "engine/tracker.h"

#include <algorithm>
#include <string_view>

#include "core/browser_rules.h"
#include "core/own_executable.h"
#include "engine/page_window.h"

namespace quillmere {

namespace {

// The title's tail is compared with each slot's executable text: only the Edge marker can match.
constexpr std::size_t kTitleSuffixLength = std::u16string_view(kEdgeMarker).size();

}  // namespace

Tracker::Tracker(Roles desktop, const SlotModel& slots, BrowserIdentity& identity,
                 const IconPlacementSettings& placement, IconWindowView& iconWindow,
                 ListWindowView& listWindow)
    : windows_(desktop),
      screens_(desktop),
      slots_(slots),
      identity_(identity),
      placement_(placement),
      iconWindow_(iconWindow),
      listWindow_(listWindow),
      executablePaths_(desktop.Get<DesktopFiles>()),
      ownExecutable_(desktop.Get<DesktopShell>().ExecutablePath()) {}

std::optional<TrackedBrowser> Tracker::Tick() {
    const WindowHandle foreground = windows_.GetForegroundWindow();
    if (foreground != lastForeground_) {
        iconWindow_.FrontWindowChanged();
        pageRead_.reset();
    }
    lastForeground_ = foreground;
    std::optional<TrackedBrowser> placed;
    if (const std::optional<int> slot = RecognizeSlot(foreground);
        slot && IsPageWindow(foreground)) {
        placed = PutIconOn(foreground, *slot);
    } else if (!menuOpen_ && !IsIconOrListWindow(foreground)) {
        // The browser's own dialogs and tool windows count as any other window: the icon, which
        // stays above everything, would otherwise cover them.
        HideIconAndList();
    }
    // The icon never stays behind on a browser that went away or was minimised. One it was just
    // put on is in front and was found not minimised in this tick.
    if (!placed && iconWindow_.IsVisible() &&
        (!lastBrowser_ || !windows_.IsWindowVisible(lastBrowser_->window) ||
         windows_.IsIconic(lastBrowser_->window)))
        HideIconAndList();
    return placed;
}

// No window in front (a moment while one loses activation) is never one of them, though the list
// window, made when first shown, has no handle before.
bool Tracker::IsIconOrListWindow(WindowHandle window) const {
    return window != 0 && (window == iconWindow_.Handle() || window == listWindow_.Handle());
}

std::optional<int> Tracker::RecognizeSlot(WindowHandle window) {
    const std::u16string title = WithoutInvisibleFormatting(windows_.GetWindowTitle(window));
    const std::u16string_view suffix = std::u16string_view(title).substr(
        title.size() - std::min(title.size(), kTitleSuffixLength));
    for (int slot = 0; slot < slots_.Count(); ++slot) {
        const std::u16string& exe = slots_.At(slot).exeName;
        if (!exe.empty() && suffix == exe) return slot;
    }
    const std::u16string& path = ProcessPathOf(window);
    if (path.empty()) return std::nullopt;
    for (int slot = 0; slot < slots_.Count(); ++slot) {
        if (executablePaths_.Same(slots_.At(slot).exeName, path)) return slot;
    }
    return std::nullopt;
}

// The path is read only when the title did not tell, and only once for each window: the query
// costs round trips to the system every tick while the same window stays in front. A window
// belongs to one process for its whole life, and the system does not hand its handle to another
// window soon, so the window alone names the (window, process) pair.
// A Store app's frame that holds no window of the app yet is asked again at the next tick.
// The program's own windows are no browser's, even where Config.ini names the program: they are
// kept with no path, so that the question is asked once for each window, not at every tick.
const std::u16string& Tracker::ProcessPathOf(WindowHandle window) {
    static const std::u16string notKnownYet;
    if (pathRead_ && pathRead_->window == window) return pathRead_->path;
    std::optional<std::u16string> path = PageProcessPath(windows_, identity_, window);
    if (!path) return notKnownYet;
    if (IsOwnExecutable(*path, ownExecutable_)) path->clear();
    pathRead_ = ProcessPathRead{window, std::move(*path)};
    return pathRead_->path;
}

std::optional<TrackedBrowser> Tracker::PutIconOn(WindowHandle browser, int slot) {
    const std::optional<Rect> rect = windows_.GetWindowRect(browser);
    if (!rect || IsMinimised(browser, *rect)) return std::nullopt;
    // The icon goes against what the user sees of the browser, not against the invisible
    // borders around it (nor, for a maximised browser, above the screen's top edge). The frame
    // moves only with the window, so it is asked again only after the rectangle changed.
    const bool sameRectangle =
        lastBrowser_ && lastBrowser_->window == browser && lastWindowRect_ == *rect;
    const std::optional<Rect> frame =
        sameRectangle ? std::optional<Rect>(lastBrowser_->rect) : windows_.GetVisibleFrame(browser);
    if (!frame) return std::nullopt;
    lastWindowRect_ = *rect;
    const std::optional<IconPlacement> choice = placement_.Choice();
    const bool besideWanted = choice && *choice != IconPlacement::Inside;
    std::optional<Rect> workArea;
    if (besideWanted && !windows_.IsZoomed(browser)) workArea = screens_.WorkAreaNearest(*frame);
    const Rect icon = iconWindow_.Bounds();
    const IconSpot spot = SpotForIcon(*frame, choice, workArea, icon.Width(),
                                      placement_.RightMargin(), iconWindow_.Dpi());
    // Moving, showing and raising cost the system far more than the questions: the icon is
    // touched only when it is elsewhere, hidden, or no longer the top window.
    if (!iconWindow_.IsVisible() || Point{icon.left, icon.top} != spot.topLeft ||
        iconWindow_.HasWindowAbove())
        iconWindow_.ShowOnTopAt(spot.topLeft);
    lastBrowser_ = TrackedBrowser{browser, slot, *frame, spot.placement};
    return lastBrowser_;
}

// The system gives a minimised window a small rectangle of its own, far off the screen, so the
// browser the icon sits on is not minimised while it keeps the rectangle it was last found
// unminimised with: the question costs a round trip, and is asked only after a change. The
// window rectangle tells, as the system documents it for a minimised window; the visible frame
// the browser is tracked by need not.
bool Tracker::IsMinimised(WindowHandle browser, const Rect& rect) {
    if (lastBrowser_ && lastBrowser_->window == browser && lastWindowRect_ == rect) return false;
    return windows_.IsIconic(browser);
}

// A window's owner and tool style are fixed when it is made, and whether it is cloaked changes
// with the virtual desktop, which also changes the window in front: the questions, each a round
// trip to the system, are asked once each time a window comes to the front.
bool Tracker::IsPageWindow(WindowHandle window) {
    if (!pageRead_ || pageRead_->window != window)
        pageRead_ = PageWindowRead{window, IsTopLevelPageWindow(windows_, window)};
    return pageRead_->isPage;
}

void Tracker::HideIconAndList() {
    iconWindow_.Hide();
    listWindow_.Hide();
}

}  // namespace quillmere
