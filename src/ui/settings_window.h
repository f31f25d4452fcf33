#pragma once

#include <memory>
#include <vector>

#include "engine/settings_events.h"
#include "engine/settings_view.h"
#include "platform/desktop.h"
#include "settings/slot_model.h"
#include "ui/browser_picker_window.h"
#include "ui/group_panel.h"
#include "ui/slot_panel.h"
#include "ui/theme.h"
#include "ui/window.h"

namespace quillmere::ui {

// The settings window: borderless, with its own caption bar, the slot panels in a scrolling
// list, the fallback browser's choice and the icon-position controls. It renders the slot model
// and passes every event on to the engine.
class SettingsWindow final : public Window, public SettingsView, public SlotObserver {
  public:
    SettingsWindow(Desktop& desktop, const Theme& theme) : desktop_(desktop), theme_(theme) {}

    // The engine outlives the window's handle; the slot model's list of observers ends with the
    // model, so the window never removes itself from it.
    // Owned by the hidden program window, so the taskbar shows it no button of its own.
    bool Create(HWND owner, SettingsEvents& events, SlotModel& slots);

    // SettingsView
    WindowHandle Handle() const override;
    void AddSlotPanels(int first) override;
    void SetFallbackChoices(const std::vector<std::u16string>& captions) override;
    void SetFallbackChoice(int slot, const std::u16string& caption) override;
    void SelectFallbackChoice(int slot) override;
    void ShowPlacementChoice(std::optional<IconPlacement> choice) override;
    void ShowMarginSlider(int minimum, int maximum, int position) override;
    int MoveMarginSlider(int position) override;
    bool IsNormalState() const override;
    void ShowNormal() override;
    void ShowMinimized() override;
    void FocusHotkeyEdit(int slot) override;
    void FocusExeEdit(int slot) override;
    void FocusChangeHotkeyButton(int slot) override;
    void ShowChangesNow() override;
    void ScrollPanelsToEnd() override;
    void AllowAdding(bool allowed) override;
    void ShowBrowserPicker(const std::vector<PickerEntry>& entries) override;
    void CloseBrowserPicker() override;

    // SlotObserver
    void SlotCountChanged(int oldCount, int newCount) override;
    void SlotChanged(int slot) override;

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PaintContent(HDC dc, const RECT& client) override;

  private:
    enum class CaptionButton { None, Help, Close };

    void CreateControls();
    void ApplyDpi(UINT dpi);
    void LayOutPanels();
    void BuildMissingPanels();
    void UpdateScrollRange();
    // A slot's picture beside its fields, or at the no-hotkey choice's smaller size.
    HICON SlotPicture(int slot, bool inChoice = false) const;
    RECT CaptionButtonRect(CaptionButton button) const;
    CaptionButton CaptionButtonAt(POINT client) const;

    void OnCommand(int id, int code, HWND control);
    void OnCaptionMouseDown(POINT client);
    void OnCaptionMouseMove(POINT client);
    void OnMouseWheel(int delta);
    void OnResize(UINT state);
    void OnDrawItem(const DRAWITEMSTRUCT& item);
    void DrawComboItem(const DRAWITEMSTRUCT& item);
    std::wstring ComboItemText(int index) const;
    void FocusSlotControl(int slot, SlotControl control);
    void CreateToolTips();
    void RelayToToolTips(UINT message, WPARAM wParam, LPARAM lParam);
    void AddToolTip(HWND control, const std::u16string& text);
    void UpdateCaptionToolTips();
    void OnSlotButton(int slot, SlotControl role);
    void KeepFocusOffTheFallbackChoice();
    void OnCaptionMouseUp(POINT client);
    void UpdateAddButtonToolTip();
    static LRESULT CALLBACK HotkeyEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR id, DWORD_PTR self);
    static LRESULT CALLBACK PassWheelToWindowProc(HWND edit, UINT message, WPARAM wParam,
                                                  LPARAM lParam, UINT_PTR id, DWORD_PTR self);

    Desktop& desktop_;
    const Theme& theme_;
    SettingsEvents* events_ = nullptr;  // set by Create, before the first message
    SlotModel* slots_ = nullptr;
    UINT dpi_ = 96;
    bool movingToNewDpi_ = false;  // WM_DPICHANGED's move: its WM_SIZE is no restore
    bool captionActive_ = true;
    bool draggingCaption_ = false;
    Point captionDragStart_;  // screen position where the caption drag began
    CaptionButton hotButton_ = CaptionButton::None;
    // A caption button acts when the button is released over the one it was pressed on.
    CaptionButton pressedButton_ = CaptionButton::None;
    bool addingAllowed_ = true;

    std::unique_ptr<GroupPanel> browsersGroup_;
    std::unique_ptr<GroupPanel> scrollBox_;
    std::unique_ptr<GroupPanel> noHotKeyGroup_;
    std::unique_ptr<GroupPanel> iconPosGroup_;
    std::unique_ptr<GroupPanel> iconPosRadioGroup_;
    std::vector<std::unique_ptr<SlotPanel>> panels_;
    bool panelsWanted_ = false;  // once shown, panels are built as slots are added
    // Each made at the size it is drawn, from the slot's largest image; none: the application's.
    struct SlotPictures {
        win32::UniqueIcon beside;
        win32::UniqueIcon inChoice;
    };
    std::vector<SlotPictures> slotPictures_;
    win32::UniqueIcon appIcon_;  // also the window class's icon
    win32::UniqueIcon choiceAppIcon_;
    win32::UniqueIcon smallIcon_;  // the window class's small icon
    win32::UniqueIcon captionIcon_;

    HWND toolTips_ = nullptr;  // hints for the whole window, on from the start
    HWND addButton_ = nullptr;
    HWND findBrowsersButton_ = nullptr;
    HWND browserForLinksButton_ = nullptr;
    HWND linkRulesButton_ = nullptr;
    std::unique_ptr<BrowserPickerWindow> picker_;  // made when first shown
    HWND noHotKeyLabel_ = nullptr;
    HWND combo_ = nullptr;
    HWND iconPosLabel_ = nullptr;
    HWND trackBar_ = nullptr;
    HWND radios_[3] = {};

    win32::UniqueGdi<HFONT> fontControls_;  // Tahoma 12 px
    win32::UniqueGdi<HFONT> fontGroup_;     // Tahoma 12 px bold
    win32::UniqueGdi<HFONT> fontCaption_;   // Tahoma 15 px bold
    win32::UniqueGdi<HFONT> fontCombo_;     // Tahoma 15 px
};

}  // namespace quillmere::ui
