/*
 * Wraps one slot's group box and its child controls. Create makes the controls, LayOut places them
 * and sets their fonts, and Show copies a slot's values in, writing only what differs.
 */
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "settings/slot_model.h"
#include "ui/controls.h"
#include "ui/group_panel.h"
#include "ui/slot_control_ids.h"

namespace quillmere::ui {

struct SlotPanelFonts {
    HFONT caption;
    HFONT controls;
};

class SlotPanel {
  public:
    SlotPanel(const Theme& theme, HWND notify, int slot);
    bool Create(HWND scrollBox);
    // The place before scrolling; LayOut shifts it up by the scroll offset.
    static DesignRect Placement(int slot);

    void Show(const BrowserSlot& slot, const std::wstring& caption, HICON picture);
    void LayOut(UINT dpi, int scrollOffset, const SlotPanelFonts& fonts);
    HWND Control(SlotControl control) const;
    HWND hwnd() const { return group_.hwnd(); }

  private:
    void ShowOptions(const BrowserSlot& slot);

    const Theme& theme_;
    int slot_;
    GroupPanel group_;
    HICON picture_ = nullptr;  // owned by the settings window's icon cache
};

}  // namespace quillmere::ui
