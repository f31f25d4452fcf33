#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/icon_placement.h"
#include "engine/picker_entry.h"
#include "platform/desktop_types.h"

namespace quillmere {

// What the engine asks of the settings window. The slot panels themselves follow the
// SlotModel; this covers the controls outside them and the window's own state.
class SettingsView {
  public:
    virtual WindowHandle Handle() const = 0;

    // Builds the panels of slots first .. count-1 (the model already has that many slots).
    // Slots from the seventh on are also appended to the fallback browser's choices by caption;
    // the first six get theirs from the start sequence.
    virtual void AddSlotPanels(int first) = 0;

    // The choice of the browser that opens when no hotkey is held (a combo box).
    virtual void SetFallbackChoices(const std::vector<std::u16string>& captions) = 0;
    virtual void SetFallbackChoice(int slot, const std::u16string& caption) = 0;
    virtual void SelectFallbackChoice(int slot) = 0;

    virtual void ShowPlacementChoice(std::optional<IconPlacement> choice) = 0;
    virtual void ShowMarginSlider(int minimum, int maximum, int position) = 0;
    // Moves the slider as a drag of the icon does; returns the position it kept, which stays
    // inside its range.
    virtual int MoveMarginSlider(int position) = 0;

    // Paints what changed now, without waiting for the message loop.
    virtual void ShowChangesNow() = 0;

    virtual bool IsNormalState() const = 0;
    virtual void ShowNormal() = 0;
    virtual void ShowMinimized() = 0;
    virtual void FocusHotkeyEdit(int slot) = 0;
    virtual void FocusExeEdit(int slot) = 0;
    virtual void FocusChangeHotkeyButton(int slot) = 0;

    // Slots added and removed: the list shows the new panels at its end; the add button is
    // greyed out, with a hint saying why, once the program's bound on slots is reached.
    virtual void ScrollPanelsToEnd() = 0;
    virtual void AllowAdding(bool allowed) = 0;

    // The installed-browser picker, a window of its own beside this one; an entry picked there
    // comes back by its index in `entries`.
    virtual void ShowBrowserPicker(const std::vector<PickerEntry>& entries) = 0;
    virtual void CloseBrowserPicker() = 0;

  protected:
    ~SettingsView() = default;
};

}  // namespace quillmere
