#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "settings/slot_model.h"
#include "ui/controls.h"
#include "ui/group_panel.h"

namespace quillmere::ui {

// The controls of one slot's panel. Their ids carry the slot index, so the settings window
// finds the slot of any notification from the id alone.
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
    Count
};

inline constexpr int kFirstSlotControlId = 1000;
inline int SlotControlId(int slot, SlotControl control) {
    return kFirstSlotControlId + slot * static_cast<int>(SlotControl::Count) + static_cast<int>(control);
}
inline int SlotOfControlId(int id) { return (id - kFirstSlotControlId) / static_cast<int>(SlotControl::Count); }
inline SlotControl RoleOfControlId(int id) {
    return static_cast<SlotControl>((id - kFirstSlotControlId) % static_cast<int>(SlotControl::Count));
}

struct SlotPanelFonts {
    HFONT caption;
    HFONT controls;
};

class SlotPanel {
public:
    static constexpr int kWidth = 335;
    static constexpr int kHeight = 120;

    SlotPanel(const Theme& theme, HWND notify, int slot);
    bool Create(HWND scrollBox);
    // Placement in the list: two columns; rows after the first shift by a 5-pixel gap once.
    static DesignRect Placement(int slot);

    void Show(const BrowserSlot& slot, const std::wstring& caption, HICON picture);
    void LayOut(UINT dpi, int scrollOffset, const SlotPanelFonts& fonts);
    HWND Control(SlotControl control) const;
    HWND hwnd() const { return group_.hwnd(); }
    HICON Picture() const { return picture_; }

private:
    const Theme& theme_;
    int slot_;
    GroupPanel group_;
    HICON picture_ = nullptr;  // owned by the settings window's icon cache
};

}  // namespace quillmere::ui
