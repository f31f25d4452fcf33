#pragma once

#include "core/drop_data.h"
#include "engine/hand_off_options.h"
#include "engine/hint.h"
#include "engine/link_rules.h"
#include "engine/pending_address.h"
#include "engine/tracker.h"
#include "engine/window_views.h"
#include "platform/desktop_input.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_text_metrics.h"
#include "settings/slot_model.h"

namespace quillmere {

// The floating icon's hint: which browser a click or a drop would open, and what. It follows the
// pointer or a link dragged over the icon; the list window's pointer asks it too.
class IconHint {
  public:
    using Roles = DesktopRoles<DesktopInput, DesktopTextMetrics>;
    IconHint(Roles desktop, const SlotModel& slots, const HandOffOptions& options,
             const LinkRules& rules, const Tracker& tracker, PendingAddress& address,
             IconWindowView& window);

    // Composes the hint for `target` and shows it under the icon.
    void Show(HintTarget target);
    void Hide() { window_.HideHintAndTargetImage(); }

    // The pointer, or a dragged link, is over the icon: the tick refreshes the hint then.
    bool IsOverIcon() const { return overIcon_; }
    void SetOverIcon(bool over) { overIcon_ = over; }

    // The program's own left button, or a link being dragged over the window.
    bool IsLeftButtonDown();
    // The slot a rule gives the link dragged over the icon now; none: no rule takes it, and a
    // drop with no hotkey held waits for the list.
    std::optional<int> RuledSlotOfDraggedLink() const;

    // The font the label draws and measures in: Tahoma at 12 pixels, scaled to the window's DPI.
    FontSpec Font() const;

  private:
    DesktopInput& input_;
    DesktopTextMetrics& textMetrics_;
    const SlotModel& slots_;
    const HandOffOptions& options_;
    const LinkRules& rules_;
    const Tracker& tracker_;
    PendingAddress& address_;
    IconWindowView& window_;
    bool overIcon_ = false;
};

}  // namespace quillmere
