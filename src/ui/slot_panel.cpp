#include "ui/slot_panel.h"

#include "core/ini_document.h"
#include "core/launch_options.h"
#include "core/slot_panel_layout.h"
#include "core/texts.h"
#include "platform/win32/wide.h"
#include "settings/config_schema.h"
#include "settings/settings_store.h"

namespace quillmere::ui {

namespace {

struct ControlLayout {
    SlotControl control;
    DesignRect rect;
};

// Positions inside the panel, from the designed first panel; the hotkey row sits a little to
// the right so that its Japanese label fits. The labels of the hotkey and the launch options
// start at the panel's edge: right-aligned, their text ends where the design has it, and
// "プロファイル:" in 12-px Tahoma (77 px) has the room.
constexpr ControlLayout kLayout[] = {
    {SlotControl::SetBrowser, {3, 16, 50, 25}},
    {SlotControl::DelBrowser, {60, 16, 50, 25}},
    {SlotControl::NameLabel, {111, 19, 37, 18}},
    {SlotControl::BrowserName, {150, 16, 135, 22}},
    {SlotControl::Icon, {291, 16, 32, 32}},
    {SlotControl::ExeLabel, {3, 44, 120, 15}},
    {SlotControl::ExeName, {3, 60, 329, 22}},
    {SlotControl::HotKeyLabel, {0, 93, 79, 18}},
    {SlotControl::HotKey, {82, 90, 73, 22}},
    {SlotControl::ChangeHotKey, {161, 90, 50, 25}},
    // The launch options: a second line under the hotkey, the field as wide as the row allows.
    {SlotControl::OptionsLabel, {0, 121, 79, 18}},
    {SlotControl::Options, {82, 118, 152, 22}},
    {SlotControl::PrivateWindow, {240, 118, 92, 22}},
};

}  // namespace

SlotPanel::SlotPanel(const Theme& theme, HWND notify, int slot)
    : theme_(theme), slot_(slot), group_(theme, notify, GroupPanel::Style{}) {}

DesignRect SlotPanel::Placement(int slot) {
    const Rect place = SlotPanelPlacement(slot);
    return {place.left, place.top, place.Width(), place.Height()};
}

bool SlotPanel::Create(HWND scrollBox) {
    // Not std::to_wstring: it formats through the C library's wide printf, whose floating-point
    // half would then ship in the exe for a number that is plain ASCII digits.
    const std::string number = std::to_string(slot_ + 1);
    const std::wstring caption =
        win32::ToWide(Text(TextId::BrowserPrefix)) + std::wstring(number.begin(), number.end());
    if (!group_.Create(scrollBox, caption)) return false;
    HWND parent = group_.hwnd();
    const auto id = [this](SlotControl c) { return SlotControlId(slot_, c); };
    const auto text = [](const std::u16string& t) { return win32::ToWide(t); };
    CreateControl(parent, L"BUTTON", text(Text(TextId::Register)), BS_OWNERDRAW | WS_TABSTOP,
                  id(SlotControl::SetBrowser));
    CreateControl(parent, L"BUTTON", text(Text(TextId::Delete)), BS_OWNERDRAW | WS_TABSTOP,
                  id(SlotControl::DelBrowser));
    CreateControl(parent, L"STATIC", text(Text(TextId::NameLabel)), SS_RIGHT,
                  id(SlotControl::NameLabel));
    CreateControl(parent, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER,
                  id(SlotControl::BrowserName));
    CreateControl(parent, L"STATIC", L"", SS_OWNERDRAW, id(SlotControl::Icon));
    CreateControl(parent, L"STATIC", text(Text(TextId::ExeLabel)), 0, id(SlotControl::ExeLabel));
    CreateControl(parent, L"EDIT", L"", ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP | WS_BORDER,
                  id(SlotControl::ExeName));
    CreateControl(parent, L"STATIC", text(Text(TextId::HotkeyLabel)), SS_RIGHT,
                  id(SlotControl::HotKeyLabel));
    CreateControl(parent, L"EDIT", L"", ES_READONLY | WS_TABSTOP | WS_BORDER,
                  id(SlotControl::HotKey));
    CreateControl(parent, L"BUTTON", text(Text(TextId::Change)), BS_OWNERDRAW | WS_TABSTOP,
                  id(SlotControl::ChangeHotKey));
    CreateControl(parent, L"STATIC", text(Text(TextId::ProfileLabel)), SS_RIGHT,
                  id(SlotControl::OptionsLabel));
    CreateControl(parent, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER,
                  id(SlotControl::Options));
    CreateControl(parent, L"BUTTON", text(Text(TextId::PrivateWindowLabel)),
                  BS_AUTOCHECKBOX | WS_TABSTOP, id(SlotControl::PrivateWindow));
    // No more is typed than the next start reads back: a longer name or option would be saved
    // whole and come back cut.
    ::SendMessageW(::GetDlgItem(parent, id(SlotControl::BrowserName)), EM_LIMITTEXT,
                   kIniValueMaxLength, 0);
    ::SendMessageW(::GetDlgItem(parent, id(SlotControl::Options)), EM_LIMITTEXT,
                   config::kMaxLaunchOptionText, 0);
    return true;
}

HWND SlotPanel::Control(SlotControl control) const {
    return ::GetDlgItem(group_.hwnd(), SlotControlId(slot_, control));
}

void SlotPanel::Show(const BrowserSlot& slot, const std::wstring& caption, HICON picture) {
    group_.SetCaption(caption);
    const auto setText = [this](SlotControl control, const std::u16string& value) {
        const std::wstring wide = win32::ToWide(value);
        // Setting the same text again would raise EN_CHANGE, which writes the model, which
        // calls here: the whole text must compare equal to end that round.
        if (wide != WindowText(Control(control))) ::SetWindowTextW(Control(control), wide.c_str());
    };
    setText(SlotControl::BrowserName, slot.name);
    setText(SlotControl::ExeName, slot.exeName);
    setText(SlotControl::HotKey, slot.hotkeyLabel);
    ShowOptions(slot);
    if (picture_ != picture) {
        picture_ = picture;
        ::InvalidateRect(Control(SlotControl::Icon), nullptr, TRUE);
    }
}

// The field edits what means something to the browser the slot holds; the Edge app takes no
// options, so its field and check box are there but cannot be used.
void SlotPanel::ShowOptions(const BrowserSlot& slot) {
    const OptionsField field = OptionsFieldOf(slot.exeName);
    const std::wstring label =
        win32::ToWide(field == OptionsField::Arguments ? Text(TextId::ArgumentsLabel)
                                                       : Text(TextId::ProfileLabel));
    if (label != WindowText(Control(SlotControl::OptionsLabel)))
        ::SetWindowTextW(Control(SlotControl::OptionsLabel), label.c_str());
    const std::wstring value =
        win32::ToWide(field == OptionsField::Arguments ? slot.options.extraArguments
                      : field == OptionsField::Profile ? slot.options.profile
                                                       : u"");
    if (value != WindowText(Control(SlotControl::Options)))
        ::SetWindowTextW(Control(SlotControl::Options), value.c_str());
    ::EnableWindow(Control(SlotControl::Options), field != OptionsField::None);
    HWND privateWindow = Control(SlotControl::PrivateWindow);
    const bool checked = field == OptionsField::Profile && slot.options.privateWindow;
    if ((::SendMessageW(privateWindow, BM_GETCHECK, 0, 0) == BST_CHECKED) != checked)
        ::SendMessageW(privateWindow, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    ::EnableWindow(privateWindow, field == OptionsField::Profile);
}

void SlotPanel::LayOut(UINT dpi, int scrollOffset, const SlotPanelFonts& fonts) {
    PlaceControl(group_.hwnd(), Placement(slot_), dpi, -scrollOffset);
    group_.SetCaptionFont(fonts.caption);
    for (const ControlLayout& item : kLayout) {
        HWND control = Control(item.control);
        PlaceControl(control, item.rect, dpi);
        SetControlFont(control, fonts.controls);
    }
    ::InvalidateRect(group_.hwnd(), nullptr, TRUE);
}

}  // namespace quillmere::ui
