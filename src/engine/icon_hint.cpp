/*
 * Gathers what a click or a drop would open at this moment, lets ComposeHint turn it into a slot
 * and two lines of text, and passes the result to the icon window. Keys, clipboard text, options
 * and rules are asked anew on each Show, so a caller refreshes the hint by calling it again.
 */
#include "engine/icon_hint.h"

#include "engine/held_hotkey.h"
#include "engine/page_target.h"

namespace quillmere {

namespace {

constexpr char16_t kHintFace[] = u"Tahoma";
constexpr std::int32_t kHintPointSize = 9;  // 12 pixels at 96 DPI

}  // namespace

// All of these are kept by reference, so they must outlive the hint.
IconHint::IconHint(Roles desktop, const SlotModel& slots, const HandOffOptions& options,
                   const LinkRules& rules, const Tracker& tracker, PendingAddress& address,
                   IconWindowView& window)
    : input_(desktop),
      textMetrics_(desktop),
      slots_(slots),
      options_(options),
      rules_(rules),
      tracker_(tracker),
      address_(address),
      window_(window) {}

bool IconHint::IsLeftButtonDown() {
    return address_.IsLinkOver() || input_.GetKeyState(vk::kLeftButton).IsDown();
}

std::optional<int> IconHint::RuledSlotOfDraggedLink() const {
    if (!address_.IsLinkOver()) return std::nullopt;
    return RuledPageSlot(rules_, slots_, tracker_,
                         options_.Cleaned(address_.LastDraggedLink().url));
}

FontSpec IconHint::Font() const {
    // The DPI is asked at each call, so measuring follows the window: at 144 DPI the 9 points come
    // to 18 pixels.
    return FontSpec{kHintFace, kHintPointSize, false, window_.Dpi()};
}

void IconHint::Show(HintTarget target) {
    HintInputs in;
    in.target = target;
    in.leftButtonDown = IsLeftButtonDown();
    // What is quoted, and what the rules are asked about, is what a click would open: the
    // address as cleaned.
    in.droppedUrl = options_.Cleaned(address_.Dropped());
    in.clipboardText = options_.Cleaned(address_.ClipboardText());
    in.dragged = address_.LastDraggedLink();
    if (target.kind == HintTarget::Kind::HeldHotkeyOrFallback) {
        in.heldSlot = HeldHotkeySlot(input_, slots_);
        // The address the click or the drop would hand over, as the hand-off will ask the rules.
        if (!in.heldSlot) {
            if (address_.IsLinkOver()) {
                in.ruledSlot = RuledSlotOfDraggedLink();
            } else if (!in.leftButtonDown) {
                // A dropped link goes before the clipboard, the same order in which the hint's
                // first line picks its text.
                in.ruledSlot =
                    RuledPageSlot(rules_, slots_, tracker_,
                                  in.droppedUrl.empty() ? in.clipboardText : in.droppedUrl);
            }
        }
    }
    in.fallbackSlot = options_.FallbackSlot();

    const FontSpec font = Font();
    // The lambda refers to the local font, so it must not be kept beyond this call.
    const Hint hint = ComposeHint(in, slots_, window_.Width(), [&](std::u16string_view text) {
        return textMetrics_.MeasureTextWidth(font, std::u16string(text));
    });
    if (hint.IsIdle()) {
        window_.ShowIdleHint(IdleHintPlace::RightEdge);
    } else {
        // A hint that is not idle has a slot, so reading it here is valid.
        window_.ShowComposedHint(slots_.At(*hint.slot).icon, hint.text);
    }
}

}  // namespace quillmere
