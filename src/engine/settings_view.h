#pragma once

#include <string>
#include <vector>

#include "platform/desktop.h"

namespace quillmere {

// What the controller asks of the settings window. The slot panels themselves follow the
// SlotModel; this covers the controls outside them and the window's own state.
class SettingsView {
public:
    virtual WindowHandle Handle() const = 0;

    // Builds the panels of slots first .. count-1 (the model already has that many slots).
    // Slots from the seventh on are also appended to the no-hotkey combo box by caption; the
    // first six get their items from the start sequence.
    virtual void CreateBrowserPanels(int first) = 0;

    // The no-hotkey browser combo box.
    virtual void SetComboItems(const std::vector<std::u16string>& items) = 0;
    virtual void SetComboItem(int index, const std::u16string& text) = 0;
    virtual void SelectComboItem(int index) = 0;

    virtual void SetIconPosSelection(int mode) = 0;  // -1 selects nothing
    virtual int IconPosSelection() const = 0;         // the user's choice of placement
    virtual void SetTrackBar(int minimum, int maximum, int position) = 0;

    virtual bool IsNormalState() const = 0;
    virtual void ShowNormal() = 0;
    virtual void ShowMinimized() = 0;
    virtual void FocusHotkeyEdit(int slot) = 0;
    virtual void FocusExeEdit(int slot) = 0;
    virtual void FocusChangeHotkeyButton(int slot) = 0;

    virtual void SetTimer1Enabled(bool enabled) = 0;
    // Ends the program: the window closes and the message loop ends.
    virtual void CloseForExit() = 0;

protected:
    ~SettingsView() = default;
};

}  // namespace quillmere
