#include "settings/slot_model.h"

#include <algorithm>

#include "core/texts.h"
#include "core/utf16.h"

namespace quillmere {

int SlotModel::RegisteredCount() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(),
                                          [](const BrowserSlot& s) { return !s.exeName.empty(); }));
}

void SlotModel::Resize(int count) {
    const int old = Count();
    if (count < 0 || count == old) return;
    slots_.resize(static_cast<std::size_t>(count));
    for (SlotObserver* observer : observers_) observer->SlotCountChanged(old, count);
}

void SlotModel::SetName(int slot, std::u16string name) {
    Mutable(slot).name = std::move(name);
    NotifyChanged(slot);
}

void SlotModel::SetExeName(int slot, std::u16string exeName) {
    Mutable(slot).exeName = std::move(exeName);
    NotifyChanged(slot);
}

void SlotModel::SetHotkey(int slot, std::int32_t hotkey, std::u16string label) {
    BrowserSlot& s = Mutable(slot);
    s.hotkey = hotkey;
    s.hotkeyLabel = std::move(label);
    NotifyChanged(slot);
}

void SlotModel::SetIcon(int slot, std::optional<IconImage> icon) {
    Mutable(slot).icon = std::move(icon);
    NotifyChanged(slot);
}

void SlotModel::SetOptions(int slot, LaunchOptions options) {
    Mutable(slot).options = std::move(options);
    NotifyChanged(slot);
}

std::u16string SlotModel::Caption(int slot) const {
    const std::u16string& name = At(slot).name;
    return name.empty() ? Text(TextId::BrowserPrefix) + Utf8ToUtf16(std::to_string(slot + 1))
                        : name;
}

void SlotModel::NotifyChanged(int slot) {
    for (SlotObserver* observer : observers_) observer->SlotChanged(slot);
}

}  // namespace quillmere
