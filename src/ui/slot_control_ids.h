#pragma once

// The controls of one slot's panel. Their ids carry the slot index, so the settings window
// finds the slot of any notification from the id alone (and a test finds a slot's control).

namespace quillmere::ui {

enum class SlotControl : int {
    SetBrowser = 0,
    DelBrowser,
    BrowserName,
    ExeName,
    HotKey,
    ChangeHotKey,
    Icon,
    NameLabel,
    ExeLabel,
    HotKeyLabel,
    OptionsLabel,
    Options,
    PrivateWindow,
    Count
};

inline constexpr int kFirstSlotControlId = 1000;
inline int SlotControlId(int slot, SlotControl control) {
    return kFirstSlotControlId + slot * static_cast<int>(SlotControl::Count) +
           static_cast<int>(control);
}
inline int SlotOfControlId(int id) {
    return (id - kFirstSlotControlId) / static_cast<int>(SlotControl::Count);
}
inline SlotControl RoleOfControlId(int id) {
    return static_cast<SlotControl>((id - kFirstSlotControlId) %
                                    static_cast<int>(SlotControl::Count));
}

}  // namespace quillmere::ui
