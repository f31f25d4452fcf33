#pragma once

#include <optional>
#include <vector>

#include "engine/hand_off.h"
#include "engine/hand_off_options.h"
#include "engine/icon_hint.h"
#include "engine/list_rows.h"
#include "engine/pending_address.h"
#include "engine/settings_view.h"
#include "engine/slot_image_list.h"
#include "engine/tracker.h"
#include "engine/window_events.h"
#include "engine/window_views.h"
#include "engine/work_queue.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_input.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_screens.h"
#include "platform/desktop_shell.h"
#include "platform/desktop_text_metrics.h"
#include "platform/desktop_window_actions.h"
#include "platform/desktop_windows.h"
#include "settings/settings_store.h"
#include "settings/slot_model.h"

namespace quillmere {

// The browser list window's behaviour: it lists the slots beside the icon, previews each one in
// the icon's hint, and a pick hands the waiting address (a dropped link, else the clipboard's) to
// the picked browser, starts that browser without a page, or, with Ctrl, makes it the no-hotkey
// browser.
class BrowserList final : public ListWindowEvents {
  public:
    using Roles = DesktopRoles<DesktopWindows, DesktopWindowActions, DesktopScreens, DesktopInput,
                               DesktopShell, DesktopDialogs, DesktopTextMetrics>;
    BrowserList(Roles desktop, SlotModel& slots, HandOffOptions& options, SlotImageList& images,
                SettingsStore& store, PendingAddress& address, ListWindowView& window,
                const IconWindowView& iconWindow, SettingsView& settingsWindow, HandOff& handOff,
                const Tracker& tracker, IconHint& hint, WorkQueue& queue);

    // The list's start: every slot's picture goes into the image list, which follows the slots
    // from then on.
    void Start();

    // Shown with fresh rows, as wide as its widest row, beside the icon or at the pointer, and
    // brought to the front where the system lets the program take it.
    void Open();
    // Brought to the foreground with the keyboard in its list, where the system allows it.
    // Refused (a hover, a drop inside the browser's own drag loop), the keys stay with the
    // window in front: the list then takes none and works by the pointer alone.
    void BringToFront();
    // Whether the list holds the keyboard: a slot's hotkey picks its browser only then.
    bool TakesKeys() const { return takesKeys_; }
    bool IsOpen() const { return window_.IsVisible(); }
    void Close() { window_.Hide(); }

    void Pick(int slot);

    // ListWindowEvents
    void OnPointerOverRow(std::optional<int> row) override;
    void OnPointerLeave() override;
    void OnClick(std::optional<int> row) override;
    void OnKeyDown(int virtualKey) override;
    void OnKeyUp(int virtualKey) override;
    void OnClosing() override;

    // The font the rows are drawn and measured in: Tahoma at 12 pixels, scaled to the DPI.
    FontSpec Font() const;

  private:
    std::optional<int> RegisteredSlotWithHotkey(int virtualKey) const;
    void StartWithoutPage(int slot);
    void MakeFallback(int slot);

    DesktopWindows& windows_;
    DesktopWindowActions& windowActions_;
    DesktopScreens& screens_;
    DesktopInput& input_;
    DesktopShell& shell_;
    DesktopDialogs& dialogs_;
    DesktopTextMetrics& textMetrics_;
    SlotModel& slots_;
    HandOffOptions& options_;
    SlotImageList& images_;
    SettingsStore& store_;
    PendingAddress& address_;
    ListWindowView& window_;
    const IconWindowView& iconWindow_;
    SettingsView& settingsWindow_;
    HandOff& handOff_;
    const Tracker& tracker_;
    IconHint& hint_;
    WorkQueue& queue_;
    bool takesKeys_ = false;  // since the last time it was brought to the front
};

}  // namespace quillmere
