#include "engine/hint.h"

#include "core/launch_command.h"
#include "core/texts.h"

namespace quillmere {

namespace {

constexpr char16_t kLineBreak[] = u"\r\n";

// The text the first line quotes: the dragged link's title (or URL) while it is dragged over the
// window, else the dropped link, else the clipboard's text.
std::u16string SourceText(const HintInputs& in) {
    if (in.target.kind == HintTarget::Kind::HeldHotkeyOrFallback && in.leftButtonDown)
        return in.dragged.title.empty() ? in.dragged.url : in.dragged.title;
    if (!in.droppedUrl.empty()) return in.droppedUrl;
    if (in.target.kind != HintTarget::Kind::Nobody) return in.clipboardText;
    return {};
}

// The slot shown, if any.
std::optional<int> Shown(const HintInputs& in, const SlotModel& slots, bool firstLineEmpty) {
    const auto ifRegistered = [&](int slot) {
        return slots.IsRegistered(slot) ? std::optional<int>(slot) : std::nullopt;
    };
    if (in.target.kind == HintTarget::Kind::HeldHotkeyOrFallback && in.heldSlot)
        return ifRegistered(*in.heldSlot);
    switch (in.target.kind) {
        case HintTarget::Kind::HeldHotkeyOrFallback:
            // A link dragged without a hotkey goes nowhere yet, unless a rule takes it: it waits
            // for the list.
            if (in.ruledSlot) return ifRegistered(*in.ruledSlot);
            if (in.leftButtonDown) return std::nullopt;
            return ifRegistered(in.fallbackSlot);
        case HintTarget::Kind::Nobody:
            return std::nullopt;
        case HintTarget::Kind::Slot:
            if (firstLineEmpty) return std::nullopt;
            return ifRegistered(in.target.slot);
    }
    return std::nullopt;
}

}  // namespace

Hint Hint::Idle() {
    return Hint{std::nullopt, Text(TextId::ProductName)};
}

Hint ComposeHint(const HintInputs& in, const SlotModel& slots, std::int32_t width,
                 const TextWidth& measure) {
    const bool nothingToOpen =
        !in.leftButtonDown && in.droppedUrl.empty() && !IsHandOverUrl(in.clipboardText);
    if (nothingToOpen) return Hint::Idle();

    const std::u16string firstLine =
        HintFirstLine(WithoutWebSchemes(SourceText(in)), width, measure);
    const std::optional<int> slot = Shown(in, slots, firstLine.empty());
    if (!slot) return Hint::Idle();
    return Hint{slot,
                firstLine + kLineBreak + FitBrowserName(slots.Caption(*slot), width, measure)};
}

}  // namespace quillmere
