#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <vector>

#include "core/texts.h"
#include "engine/hand_off.h"
#include "engine/hand_off_options.h"
#include "engine/held_list_window.h"
#include "engine/icon_hint.h"
#include "engine/link_rules.h"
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

// What the list opened for a link tells the link's road: the browser picked for it, or that the
// user closed the list without one.
class LinkListAnswer {
  public:
    virtual void OnLinkPicked(int slot) = 0;
    virtual void OnLinkListClosed() = 0;

  protected:
    ~LinkListAnswer() = default;
};

// The browser list window's behaviour: it lists the slots beside the icon, previews each one in
// the icon's hint, and a pick hands the waiting address (a dropped link, else the clipboard's) to
// the picked browser, starts that browser without a page, or, with Ctrl, makes it the no-hotkey
// browser. Opened for a link another program handed over, it asks which browser that link goes
// to, and answers the link's road; with Shift the pick also remembers that browser for the link's
// site, and with Ctrl it makes the browser the no-hotkey one and goes on asking.
class BrowserList final : public ListWindowEvents {
  public:
    using Roles = DesktopRoles<DesktopWindows, DesktopWindowActions, DesktopScreens, DesktopInput,
                               DesktopShell, DesktopDialogs, DesktopTextMetrics>;
    BrowserList(Roles desktop, SlotModel& slots, HandOffOptions& options, LinkRules& rules,
                SlotImageList& images, SettingsStore& store, PendingAddress& address,
                HeldListWindow& window, const IconWindowView& iconWindow,
                SettingsView& settingsWindow, HandOff& handOff, const Tracker& tracker,
                IconHint& hint, WorkQueue& queue);

    // The list's start: every slot's picture goes into the image list, which follows the slots
    // from then on.
    void Start();

    // Shown with fresh rows, as wide as its widest row, beside the icon or at the pointer, and
    // brought to the front where the system lets the program take it. Open for a link, the list
    // stays the link's.
    void Open();
    // Opened at the pointer, on the pointer's monitor, for a link: its first line shows the
    // address as the icon's hint shortens it, the next what Shift + a pick remembers, the third
    // how many links wait after it. In front with the keyboard where the system lets the
    // program take it: the digits 1 to 9 pick slots 1 to 9, a slot's hotkey picks as in the
    // icon's list, the arrows and Enter pick the chosen row, Escape opens nothing. Until the
    // user answers, nothing else closes it.
    //
    // Shift or Ctrl with a pick is read from the list's own keyboard state (the state of its
    // thread's input as the click or key reached it, which is the list's since it holds the
    // keyboard or was clicked into the front), as Ctrl is in the icon's list. For a digit or a
    // hotkey, which pick on their release, held at the press or at the release counts: fingers
    // let go of the two keys in either order.
    void OpenForLink(const std::u16string& address, std::size_t waitingAfter,
                     LinkListAnswer& answer);
    // Another link arrived, or one went its way, while the list is open for a link.
    void ShowLinksWaiting(std::size_t waitingAfter);
    bool IsOpenForLink() const { return link_.has_value(); }
    // Brought to the foreground with the keyboard in its list, where the system allows it.
    // Refused (a hover, a drop inside the browser's own drag loop), the keys stay with the
    // window in front: the list then takes none and works by the pointer alone.
    void BringToFront();
    // Whether the list holds the keyboard: a slot's hotkey picks its browser only then.
    bool TakesKeys() const { return takesKeys_; }
    bool IsOpen() const { return window_.IsVisible(); }
    // Put away when something else takes over; a list open for a link stays.
    void Close();

    void Pick(int slot);

    // ListWindowEvents
    void OnPointerOverRow(std::optional<int> row) override;
    void OnPointerLeave() override;
    void OnClick(std::optional<int> row) override;
    void OnKeyDown(int virtualKey) override;
    void OnKeyUp(int virtualKey) override;
    void OnActivated() override;
    void OnClosing() override;

    // The font the rows are drawn and measured in: Tahoma at 12 pixels, scaled to the DPI.
    FontSpec Font() const;

  private:
    std::optional<int> RegisteredSlotWithHotkey(int virtualKey) const;
    void StartWithoutPage(int slot);
    void MakeFallback(int slot);
    // What comes with a pick in a link's list: Ctrl wins over Shift, since it opens nothing.
    enum class PickWith { Plain, Shift, Ctrl };
    PickWith HeldNow();
    PickWith HeldWithKey(int virtualKey);
    void PickForLink(int slot, PickWith with);
    std::optional<TextId> RememberForLink(int slot);
    ListLayout Layout() const { return link_ ? ListLayout::ForLink() : ListLayout::ForIcon(); }
    void ShowRows(std::vector<ListRow> rows, std::int32_t width, const std::optional<Rect>& icon);
    std::optional<int> SlotAt(int row) const;
    bool IsChoosable(int row) const;
    void SetHighlight(std::optional<int> row);
    void MoveHighlight(int step);
    void OnLinkClick(std::optional<int> row);
    void AnswerLink(std::optional<int> slot);
    ListRow LinksWaitingRow(std::size_t waitingAfter) const;

    DesktopWindows& windows_;
    DesktopWindowActions& windowActions_;
    DesktopScreens& screens_;
    DesktopInput& input_;
    DesktopShell& shell_;
    DesktopDialogs& dialogs_;
    DesktopTextMetrics& textMetrics_;
    SlotModel& slots_;
    HandOffOptions& options_;
    LinkRules& rules_;
    SlotImageList& images_;
    SettingsStore& store_;
    PendingAddress& address_;
    HeldListWindow& window_;
    const IconWindowView& iconWindow_;
    SettingsView& settingsWindow_;
    HandOff& handOff_;
    const Tracker& tracker_;
    IconHint& hint_;
    WorkQueue& queue_;
    bool takesKeys_ = false;     // since the last time it was brought to the front
    std::vector<ListRow> rows_;  // as shown
    std::optional<int> highlighted_;

    // The list open for a link: the rows above the slots' own are the link's.
    struct OpenLink {
        LinkListAnswer* answer;
        std::u16string address;
        // By virtual key: the digits pressed while this list held the keys, and Shift and Ctrl
        // as each digit or hotkey went down.
        std::bitset<256> digitsDown;
        std::bitset<256> shiftAtPress;
        std::bitset<256> ctrlAtPress;
    };
    std::optional<OpenLink> link_;
};

}  // namespace quillmere
