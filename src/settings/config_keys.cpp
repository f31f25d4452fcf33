#include "settings/config_keys.h"

#include <algorithm>

#include "core/browser_rules.h"
#include "core/utf16.h"
#include "platform/desktop_types.h"

namespace quillmere::config {

namespace {

std::u16string Numbered(std::u16string_view prefix, int n) {
    return std::u16string(prefix) + Utf8ToUtf16(std::to_string(n));
}

}  // namespace

std::u16string ToBrowserSection(int slot) {
    return Numbered(kToBrowser, slot);
}
std::u16string HotKeySection(int slot) {
    return Numbered(kHotKey, slot);
}

std::int32_t DefaultHotkeyValue(int slot, int slotCount) {
    // With six slots, slot 0 gets F1 and slot 5 gets F6; with seven, no slot has a default.
    return slotCount <= kDefaultCount ? vk::kF1 + slot : -1;
}

std::u16string DefaultHotkeyLabel(int slot, int slotCount) {
    return slotCount <= kDefaultCount ? FunctionKeyLabel(slot) : std::u16string{};
}

std::int32_t BoundSlotCount(std::int32_t stored) {
    // A stored 3 becomes 6 and a stored 1000 becomes 64.
    return std::clamp(stored, kDefaultCount, kMaxSlotCount);
}

std::int32_t BoundMargin(std::int32_t stored) {
    return std::clamp(stored, -kMaxMarginMagnitude, kMaxMarginMagnitude);
}

std::int32_t BoundIconPosMode(std::int32_t stored) {
    return std::clamp(stored, -1, 2);
}

std::u16string LinkRuleSection(int number) {
    return Numbered(kLinkRule, number);
}

}  // namespace quillmere::config
