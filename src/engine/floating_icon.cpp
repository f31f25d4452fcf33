#include "engine/floating_icon.h"

#include <algorithm>
#include <cstdlib>

#include "core/geometry.h"
#include "core/launch_command.h"
#include "engine/held_hotkey.h"

namespace quillmere {

namespace {

// At 96 DPI, scaled with the icon window's: a press becomes a drag once the pointer has travelled
// more than this sideways.
constexpr std::int32_t kDragThreshold = 3;
// After a click the pointer goes this far below the window, clear of the icon and its hint.
constexpr std::int32_t kPointerAwayBelow = 50;

}  // namespace

std::int32_t MarginAfterDrag(std::int32_t margin, std::int32_t pressX, std::int32_t releaseX) {
    const std::int64_t moved = static_cast<std::int64_t>(margin) + pressX - releaseX;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(moved, kSmallestRightMargin, config::kMaxMarginMagnitude));
}

FloatingIcon::FloatingIcon(Roles desktop, const ProgramState& state, const ProgramViews& views,
                           const Tracker& tracker, IconHint& hint, HandOff& handOff,
                           BrowserList& browserList, IconMenu& menu, WorkQueue& queue)
    : windows_(desktop),
      input_(desktop),
      clipboard_(desktop),
      slots_(state.slots),
      options_(state.options),
      placement_(state.placement),
      tracker_(tracker),
      hint_(hint),
      handOff_(handOff),
      browserList_(browserList),
      menu_(menu),
      window_(views.iconWindow),
      settingsWindow_(views.settingsWindow),
      queue_(queue) {}

bool FloatingIcon::HasAddressAtHand() {
    return !options_.DroppedUrl().empty() || IsHandOverUrl(clipboard_.GetClipboardText());
}

void FloatingIcon::OnPointerEnter() {
    hint_.SetOverIcon(true);
    window_.ShowIdleHint(IdleHintPlace::WhereItWas);
    if (HasAddressAtHand()) PreviewTheTarget();
}

// With an address at hand, pointing at the icon shows where a click would send it and, when no
// hotkey chooses the browser, offers the list to pick one from.
void FloatingIcon::PreviewTheTarget() {
    hint_.Show(HintTarget::HeldHotkeyOrFallback());
    if (!HeldHotkeySlot(input_, slots_)) OpenBrowserListInFront();
}

void FloatingIcon::OnClick() {
    if (browserList_.IsOpen()) browserList_.Close();
    hint_.SetOverIcon(false);
    hint_.Hide();
    const Rect bounds = window_.Bounds();
    input_.SetCursorPos(
        {bounds.left, bounds.bottom + PixelsAtDpi(kPointerAwayBelow, window_.Dpi())});
    const std::u16string url =
        options_.DroppedUrl().empty() ? clipboard_.GetClipboardText() : options_.DroppedUrl();
    if (url.empty()) return;
    options_.TakeDroppedUrl();
    handOff_.Ask(url);  // the hand-off applies the acceptance rule itself
}

void FloatingIcon::OpenBrowserListInFront() {
    browserList_.Open();
    browserList_.BringToFront();
}

void FloatingIcon::OnButtonDown(MouseButton button, Point screen) {
    hint_.SetOverIcon(false);
    switch (button) {
        case MouseButton::Left:
            beingMoved_ = false;
            if (browserList_.IsOpen()) browserList_.Close();
            pressPoint_ = screen;
            return;
        case MouseButton::Right:
            options_.TakeDroppedUrl();  // a dropped link waiting for the list is let go
            browserList_.Close();
            hint_.Hide();
            menu_.PopUp(screen);
            return;
        case MouseButton::Middle:
            return;
    }
}

void FloatingIcon::OnPointerMove(bool leftButtonHeld, Point screen) {
    const std::optional<TrackedBrowser>& browser = tracker_.LastBrowser();
    if (browser && browser->placement != IconPlacement::Inside) return;
    if (!leftButtonHeld) {
        beingMoved_ = false;
        return;
    }
    if (std::abs(static_cast<std::int64_t>(screen.x) - pressPoint_.x) >
        PixelsAtDpi(kDragThreshold, window_.Dpi()))
        MoveAlongTheBrowser();
    window_.HideTargetImage();
}

void FloatingIcon::MoveAlongTheBrowser() {
    beingMoved_ = true;
    // The icon never takes the activation, so the browser stays in front and a tick would put
    // the icon back at the old margin while the system moves it: no tick runs inside the move.
    inSystemMove_ = true;
    windows_.MoveWindowWithPointer(window_.Handle());
    inSystemMove_ = false;
    // The system's move activates the window it moves; the browser gets the keyboard back, and
    // with it the tracker's placement at the new margin.
    const std::optional<TrackedBrowser>& browser = tracker_.LastBrowser();
    if (browser && windows_.GetForegroundWindow() == window_.Handle())
        windows_.SetForegroundWindow(browser->window);
    const Point released = input_.GetCursorPos();
    const std::int32_t margin =
        MarginAfterDrag(placement_.RightMargin(), pressPoint_.x, released.x);
    // The slider keeps its position inside its range, and the margin follows the slider.
    placement_.SetRightMargin(-settingsWindow_.MoveMarginSlider(-margin));
}

void FloatingIcon::OnPointerLeave() {
    hint_.SetOverIcon(false);
    hint_.Hide();
}

void FloatingIcon::OnLinkDragEnter(const DraggedLink& link) {
    hint_.LinkDraggedOver(link);
    hint_.SetOverIcon(true);
    hint_.Show(HintTarget::HeldHotkeyOrFallback());
}

void FloatingIcon::OnLinkDragLeave() {
    hint_.SetOverIcon(false);
    hint_.LinkDragEnded();
    if (options_.DroppedUrl().empty()) hint_.Hide();
}

void FloatingIcon::OnLinkDrop() {
    hint_.SetOverIcon(false);
    hint_.LinkDragEnded();
    const std::u16string url = hint_.LastDraggedLink().url;  // never its title
    if (!HeldHotkeySlot(input_, slots_)) {
        options_.SetDroppedUrl(url);
        browserList_.Open();
        return;
    }
    hint_.Hide();
    browserList_.Close();
    // The link is the user's: while a step is under way it waits its turn, and is handed over
    // once the step is done.
    queue_.Submit([this, url] { handOff_.Ask(url); });
}

void FloatingIcon::RefreshHintWhileHotkeyHeld() {
    if (hint_.IsOverIcon() && !beingMoved_ && HeldHotkeySlot(input_, slots_))
        hint_.Show(HintTarget::HeldHotkeyOrFallback());
}

}  // namespace quillmere
