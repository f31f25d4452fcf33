#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/drop_data.h"
#include "core/hint_text.h"
#include "settings/slot_model.h"

namespace quillmere {

// Whom the icon's hint names: one slot (the list window's pointer over a browser), the browser a
// hand-off would pick now (the held hotkey's, else a rule's, else the no-hotkey browser), or
// nobody.
struct HintTarget {
    enum class Kind { Slot, HeldHotkeyOrFallback, Nobody };
    Kind kind = Kind::Nobody;
    int slot = 0;  // for Kind::Slot

    static HintTarget ForSlot(int slot) { return {Kind::Slot, slot}; }
    static HintTarget HeldHotkeyOrFallback() { return {Kind::HeldHotkeyOrFallback, 0}; }
    static HintTarget Nobody() { return {Kind::Nobody, 0}; }
};

// What the hint is composed from, as the icon window finds it at that moment.
struct HintInputs {
    HintTarget target;
    bool leftButtonDown = false;  // also while a link is dragged over the window
    std::u16string droppedUrl;    // a dropped link waiting for the list's pick
    std::u16string clipboardText;
    DraggedLink dragged;          // the link dragged over the window last
    std::optional<int> heldSlot;  // the held hotkey's slot; asked only for HeldHotkeyOrFallback
    // The slot a rule gives the quoted address, as the hand-off asks it (RuledPageSlot); asked
    // only for HeldHotkeyOrFallback with no hotkey held.
    std::optional<int> ruledSlot;
    int fallbackSlot = 1;
};

// A browser with two lines (what is opened, then where), or the idle hint: the product name.
struct Hint {
    std::optional<int> slot;
    std::u16string text;

    bool IsIdle() const { return !slot; }
    static Hint Idle();
    friend bool operator==(const Hint&, const Hint&) = default;
};

// The hint for `in`, its lines shortened to `width` as `measure` (the label's font) finds them.
Hint ComposeHint(const HintInputs& in, const SlotModel& slots, std::int32_t width,
                 const TextWidth& measure);

}  // namespace quillmere
