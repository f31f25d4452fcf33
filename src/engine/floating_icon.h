#pragma once

#include <optional>

#include "engine/browser_list.h"
#include "engine/hand_off.h"
#include "engine/icon_hint.h"
#include "engine/icon_menu.h"
#include "engine/icon_placement.h"
#include "engine/pending_address.h"
#include "engine/settings_view.h"
#include "engine/tracker.h"
#include "engine/window_events.h"
#include "engine/window_views.h"
#include "engine/work_queue.h"
#include "platform/desktop_input.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_window_actions.h"
#include "platform/desktop_windows.h"
#include "settings/slot_model.h"

namespace quillmere {

// The floating icon's behaviour, the user's point of action: pointing at it previews the target
// and, with an address at hand and no hotkey held, opens the browser list; a click hands the
// address over; a dropped link is handed over or waits for the list; dragging it sideways moves
// it along the browser's top edge; the right button opens its menu.
class FloatingIcon final : public IconWindowEvents {
  public:
    using Roles = DesktopRoles<DesktopWindows, DesktopWindowActions, DesktopInput>;
    FloatingIcon(Roles desktop, const SlotModel& slots, IconPlacementSettings& placement,
                 PendingAddress& address, IconWindowView& window, SettingsView& settingsWindow,
                 const Tracker& tracker, IconHint& hint, HandOff& handOff, BrowserList& browserList,
                 IconMenu& menu, WorkQueue& queue);

    // IconWindowEvents
    void OnPointerEnter() override;
    void OnPointerMove(bool leftButtonHeld, Point screen) override;
    void OnPointerLeave() override;
    void OnButtonDown(MouseButton button, Point screen) override;
    void OnClick() override;
    void OnLinkDragEnter(const DraggedLink& link) override;
    void OnLinkDragLeave() override;
    void OnLinkDrop() override;
    void OnClosing() override { hint_.SetOverIcon(false); }

    // A step of the tick: while the pointer or a dragged link is over the icon and a hotkey is
    // held, the hint follows the held hotkey.
    void RefreshHintWhileHotkeyHeld();

    // From the start of a drag-move to the next left press or plain pointer move on the icon.
    bool IsBeingMoved() const { return beingMoved_; }
    // Inside the system's own loop that moves the icon with the pointer.
    bool IsInSystemMove() const { return inSystemMove_; }

  private:
    void PreviewTheTarget();
    void OpenBrowserListInFront();
    void MoveAlongTheBrowser();

    DesktopWindows& windows_;
    DesktopWindowActions& windowActions_;
    DesktopInput& input_;
    const SlotModel& slots_;
    IconPlacementSettings& placement_;
    PendingAddress& address_;
    IconWindowView& window_;
    SettingsView& settingsWindow_;
    const Tracker& tracker_;
    IconHint& hint_;
    HandOff& handOff_;
    BrowserList& browserList_;
    IconMenu& menu_;
    WorkQueue& queue_;

    bool beingMoved_ = false;
    bool inSystemMove_ = false;
    Point pressPoint_;  // where the last left press on the icon was
};

// The margin after the icon was dragged from `pressX` to `releaseX`: moving left widens it,
// and it never comes nearer than the smallest margin to the browser's right edge.
std::int32_t MarginAfterDrag(std::int32_t margin, std::int32_t pressX, std::int32_t releaseX);

}  // namespace quillmere
