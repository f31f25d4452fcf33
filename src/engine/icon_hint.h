#pragma once

#include "core/drop_data.h"
#include "engine/hand_off_options.h"
#include "engine/hint.h"
#include "engine/window_views.h"
#include "platform/desktop_clipboard.h"
#include "platform/desktop_input.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_text_metrics.h"
#include "settings/slot_model.h"

namespace quillmere {

// The floating icon's hint: which browser a click or a drop would open, and what. It follows the
// pointer or a link dragged over the icon; the list window's pointer asks it too.
class IconHint {
  public:
    using Roles = DesktopRoles<DesktopInput, DesktopClipboard, DesktopTextMetrics>;
    IconHint(Roles desktop, const SlotModel& slots, const HandOffOptions& options,
             IconWindowView& window);

    // Composes the hint for `target` and shows it under the icon.
    void Show(HintTarget target);
    void Hide() { window_.HideHintAndTargetImage(); }

    // The pointer, or a dragged link, is over the icon: the tick refreshes the hint then.
    bool IsOverIcon() const { return overIcon_; }
    void SetOverIcon(bool over) { overIcon_ = over; }

    // A link dragged over the window holds the left button down in the source program: its URL
    // and title are what the hint quotes until it leaves or is dropped.
    void LinkDraggedOver(const DraggedLink& link);
    void LinkDragEnded() { linkOver_ = false; }
    const DraggedLink& LastDraggedLink() const { return dragged_; }

    // The program's own left button, or a link being dragged over the window.
    bool IsLeftButtonDown();

    // The font the label draws and measures in: Tahoma at 12 pixels, scaled to the window's DPI.
    FontSpec Font() const;

  private:
    DesktopInput& input_;
    DesktopClipboard& clipboard_;
    DesktopTextMetrics& textMetrics_;
    const SlotModel& slots_;
    const HandOffOptions& options_;
    IconWindowView& window_;
    bool overIcon_ = false;
    bool linkOver_ = false;
    DraggedLink dragged_;
};

}  // namespace quillmere
