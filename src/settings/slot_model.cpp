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

std::optional<int> SlotModel::SlotStarting(std::u16string_view executable,
                                           const LaunchOptions& options) const {
    for (int slot = 0; slot < Count(); ++slot) {
        const BrowserSlot& s = At(slot);
        if (!s.exeName.empty() && SameLaunchTarget(s.exeName, s.options, executable, options))
            return slot;
    }
    return std::nullopt;
}

std::u16string SlotModel::Caption(int slot) const {
    const BrowserSlot& s = At(slot);
    std::u16string caption =
        s.name.empty() ? Text(TextId::BrowserPrefix) + Utf8ToUtf16(std::to_string(slot + 1))
                       : s.name;
    // Two slots of one browser differ only in their options: the caption tells them apart
    // wherever it shows (the panel, the list window, the hints, the fallback choice), unless
    // the name already says it: it holds the profile, or ends in a qualifier in brackets, as the
    // installed-browser picker names a profile (by the name the browser shows for it) or a
    // private window.
    if (!s.name.empty() && s.name.back() == u')') return caption;
    const LaunchOptions options = EffectiveLaunchOptions(BrowserFamilyOf(s.exeName), s.options);
    std::u16string said;
    if (!options.profile.empty() && s.name.find(options.profile) == std::u16string::npos)
        said = options.profile;
    if (options.privateWindow) {
        if (!said.empty()) said += Text(TextId::CaptionOptionsSeparator);
        said += Text(TextId::PrivateWindowLabel);
    }
    if (said.empty()) return caption;
    return caption + Text(TextId::CaptionOptionsOpen) + said + Text(TextId::CaptionOptionsClose);
}

void SlotModel::NotifyChanged(int slot) {
    for (SlotObserver* observer : observers_) observer->SlotChanged(slot);
}

}  // namespace quillmere
