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

FloatingIcon::FloatingIcon(Roles desktop, const SlotModel& slots, IconPlacementSettings& placement,
                           PendingAddress& address, IconWindowView& window,
                           SettingsView& settingsWindow, const Tracker& tracker, IconHint& hint,
                           HandOff& handOff, BrowserList& browserList, IconMenu& menu,
                           WorkQueue& queue)
    : windows_(desktop),
      windowActions_(desktop),
      input_(desktop),
      slots_(slots),
      placement_(placement),
      address_(address),
      window_(window),
      settingsWindow_(settingsWindow),
      tracker_(tracker),
      hint_(hint),
      handOff_(handOff),
      browserList_(browserList),
      menu_(menu),
      queue_(queue) {}

void FloatingIcon::OnPointerEnter() {
    hint_.SetOverIcon(true);
    window_.ShowIdleHint(IdleHintPlace::WhereItWas);
    if (address_.IsAtHand()) PreviewTheTarget();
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
    // A pointer the system does not move keeps the hint until the user moves it.
    (void)input_.SetCursorPos(
        {bounds.left, bounds.bottom + PixelsAtDpi(kPointerAwayBelow, window_.Dpi())});
    const std::u16string url = address_.Take();
    if (!url.empty()) handOff_.Ask(url);  // the hand-off applies the acceptance rule itself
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
            address_.LetDroppedGo();  // a dropped link waiting for the list is let go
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
    windowActions_.MoveWindowWithPointer(window_.Handle());
    inSystemMove_ = false;
    // The system's move activates the window it moves; the browser gets the keyboard back, and
    // with it the tracker's placement at the new margin.
    const std::optional<TrackedBrowser>& browser = tracker_.LastBrowser();
    if (browser && windows_.GetForegroundWindow() == window_.Handle())
        // A refusal leaves the icon in front, where the next click still works.
        (void)windowActions_.SetForegroundWindow(browser->window);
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
    address_.LinkDraggedOver(link);
    hint_.SetOverIcon(true);
    hint_.Show(HintTarget::HeldHotkeyOrFallback());
}

void FloatingIcon::OnLinkDragLeave() {
    hint_.SetOverIcon(false);
    address_.LinkDragEnded();
    if (address_.Dropped().empty()) hint_.Hide();
}

void FloatingIcon::OnLinkDrop() {
    hint_.SetOverIcon(false);
    const std::u16string url = address_.LastDraggedLink().url;  // never its title
    // Asked before the drag ends below, while the hint still names the rule's browser.
    const bool ruled = hint_.RuledSlotOfDraggedLink().has_value();
    address_.LinkDragEnded();
    if (!HeldHotkeySlot(input_, slots_) && !ruled) {
        address_.KeepDropped(url);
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
