/*
 * Runs the settings window, a popup that draws its own caption bar and holds a scrolling list of
 * slot panels above the choices for hotkeys and icon placement. Control notices and mouse input
 * arrive in HandleMessage and leave as calls on the SettingsEvents object; changes to the slots
 * come back through the observer methods, which refresh the panels and pictures. Create has to
 * succeed before the other view methods are used, because it stores both partners and makes the
 * controls. The panels are built later, by BuildMissingPanels, and panels_ and slotPictures_ keep
 * one entry each per built panel. Positions are written for 96 DPI and scaled by dpi_.
 */
#include "ui/settings_window.h"

#include <commctrl.h>
#include <imm.h>
#include <windowsx.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "core/slot_panel_layout.h"
#include "core/texts.h"
#include "platform/win32/wide.h"
#include "ui/controls.h"
#include "ui/icon_bitmap.h"
#include "ui/window.h"

namespace quillmere::ui {

namespace {

constexpr wchar_t kClassName[] = L"QuillmereSettingsWindow";
constexpr wchar_t kFont[] = L"Tahoma";
constexpr int kClientWidth = 734;
constexpr int kClientHeight = 623;
constexpr int kCaptionHeight = 30;
// Compared with a distance in screen pixels and not scaled: 5 pixels still count as a click, 6
// start the move.
constexpr int kDragThreshold = 5;
// Real pixels per wheel message, the same at every DPI and whatever the size of the turn.
constexpr int kWheelStep = 10;
constexpr int kComboItemHeight = 25;
constexpr UINT_PTR kWheelSubclassId = 1;
// Messages the window posts itself, to act after what the system has queued before them.
constexpr UINT kRestorePanelScroll = WM_APP + 1;  // wParam: the panels' scroll position
constexpr UINT kHotkeyKeyPressed = WM_APP + 2;    // to a hotkey edit; wParam: the key
constexpr int kSlotPictureSize = 32;              // the picture beside a slot's fields
constexpr int kChoicePictureSize = 16;            // a slot's picture in the no-hotkey choice

// The three radio ids must stay consecutive and in the order of IconPlacement, because OnCommand
// subtracts kRadioInside to get the placement: 107 - 105 = 2. The whole list must stay below
// kFirstSlotControlId, from which ids are read as a slot and its control.
enum ControlId : int {
    kAddButton = 100,
    kNoHotKeyLabel,
    kCombo,
    kIconPosLabel,
    kTrackBar,
    kRadioInside,
    kRadioOutsideLeft,
    kRadioOutsideRight,
    kFindBrowsersButton,
    kBrowserForLinksButton,
    kLinkRulesButton,
};

// Each rectangle is relative to the control's parent, not to the window: kScrollBox lies inside
// the browsers group, kRadioGroup, kIconPosLabelRect and kTrackBarRect inside the icon position
// group.
constexpr DesignRect kBrowsersGroup{3, 35, 717, 405};
constexpr DesignRect kScrollBox{5, 18, 700, 380};
constexpr DesignRect kAddButtonRect{591, 445, 105, 30};  // wide enough for "Add browser"
constexpr DesignRect kFindBrowsersButtonRect{421, 445, 165, 30};
constexpr DesignRect kBrowserForLinksButtonRect{216, 445, 200, 30};
constexpr DesignRect kLinkRulesButtonRect{8, 445, 203, 30};
constexpr DesignRect kNoHotKeyGroup{8, 484, 346, 77};
constexpr DesignRect kNoHotKeyLabelRect{16, 20, 325, 14};
// The height of a drop-down combo box counts its opened list; the closed field gets its height
// from CB_SETITEMHEIGHT in ApplyDpi.
constexpr DesignRect kComboRect{8, 40, 323, 200};
constexpr DesignRect kIconPosGroup{360, 484, 366, 125};
constexpr DesignRect kRadioGroup{3, 16, 360, 36};
constexpr DesignRect kIconPosLabelRect{15, 58, 348, 33};
constexpr DesignRect kTrackBarRect{3, 97, 360, 25};

// Tells edits from labels for WM_CTLCOLORSTATIC, which read-only and disabled edits send as well.
// A longer class name is cut to 15 characters and still differs from "Edit"; if the name can't be
// read, the buffer stays empty and the answer is false.
bool IsEditControl(HWND control) {
    wchar_t className[16] = {};
    ::GetClassNameW(control, className, 16);
    return ::lstrcmpiW(className, L"Edit") == 0;
}

}  // namespace

// Keeps pointers to events and slots, so both must outlive the window's use of them. False means
// the window could not be made, and then no controls exist either.
bool SettingsWindow::Create(HWND owner, SettingsEvents& events, SlotModel& slots) {
    events_ = &events;
    slots_ = &slots;
    // Observing starts before there is a window or a panel. SlotCountChanged therefore checks
    // hwnd() and SlotChanged returns for a slot that has no panel.
    slots.AddObserver(this);
    const std::wstring title = win32::ToWide(Text(TextId::SettingsTitle));
    // There is no window yet to ask for its DPI, so the system's serves for the first size;
    // ApplyDpi at the end takes the window's own.
    dpi_ = ::GetDpiForSystem();
    appIcon_ = LoadAppIcon(::GetSystemMetrics(SM_CXICON));
    smallIcon_ = LoadAppIcon(::GetSystemMetrics(SM_CXSMICON));
    CreateArgs args;
    args.className = kClassName;
    args.title = title.c_str();
    // There is no WS_CAPTION because PaintContent draws the caption bar. WS_CLIPCHILDREN keeps the
    // window's background fill off the controls.
    args.style = WS_POPUP | WS_CLIPCHILDREN | WS_MINIMIZEBOX | WS_SYSMENU;
    args.exStyle = WS_EX_CONTROLPARENT;
    args.parent = owner;
    args.width = ScaleForDpi(kClientWidth, dpi_);
    args.height = ScaleForDpi(kClientHeight, dpi_);
    args.icon = appIcon_.Get();
    args.smallIcon = smallIcon_.Get();
    args.background = theme_.BackgroundBrush();
    // Centred on the screen the first time it is shown.
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // On a work area 1920 wide at 96 DPI this gives (1920 - 734) / 2 = 593 from its left edge.
    args.x = work.left + (work.right - work.left - args.width) / 2;
    args.y = work.top + (work.bottom - work.top - args.height) / 2;
    if (!Window::Create(args)) return false;
    // The order matters: the hints need the handles of the buttons, and ApplyDpi comes last
    // because it places the controls, hands them their fonts and corrects the areas of the caption
    // hints.
    CreateControls();
    CreateToolTips();
    AddToolTip(findBrowsersButton_, Text(TextId::FindBrowsersHint));
    AddToolTip(browserForLinksButton_, Text(TextId::BrowserForLinksHint));
    AddToolTip(linkRulesButton_, Text(TextId::LinkRulesButtonHint));
    ApplyDpi(::GetDpiForWindow(hwnd()));
    return true;
}

void SettingsWindow::CreateToolTips() {
    // TTS_ALWAYSTIP shows hints while the window is inactive too. Setting a maximum width, below,
    // is what lets a long hint wrap onto several lines, at 400 pixels.
    toolTips_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  hwnd(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(toolTips_, TTM_SETMAXTIPWIDTH, 0, 400);
    // The help and close buttons are drawn in the caption bar: their hints cover their areas.
    const std::pair<CaptionButton, std::u16string> captionHints[] = {
        {CaptionButton::Help, Text(TextId::ShowHelpHint)},
        {CaptionButton::Close, Text(TextId::CloseHint)}};
    for (const auto& [button, text] : captionHints) {
        // A named string rather than a temporary, because lpszText is a pointer to non-const text
        // and has to stay valid through the message.
        std::wstring wide = win32::ToWide(text);
        TTTOOLINFOW tool{sizeof(tool)};
        tool.hwnd = hwnd();  // fed by RelayToToolTips
        // The window handle and this number together name the tool; UpdateCaptionToolTips must use
        // the same pair to find it again.
        tool.uId = static_cast<UINT_PTR>(button);
        tool.rect = CaptionButtonRect(button);
        tool.lpszText = wide.data();
        ::SendMessageW(toolTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

// Moves the areas of the two caption hints after a change of scale and leaves their texts alone.
// At 144 DPI the help button's left edge goes from 670 to 1005.
void SettingsWindow::UpdateCaptionToolTips() {
    for (CaptionButton button : {CaptionButton::Help, CaptionButton::Close}) {
        TTTOOLINFOW tool{sizeof(tool)};
        tool.hwnd = hwnd();
        tool.uId = static_cast<UINT_PTR>(button);
        tool.rect = CaptionButtonRect(button);
        ::SendMessageW(toolTips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void SettingsWindow::AddToolTip(HWND control, const std::u16string& text) {
    std::wstring wide = win32::ToWide(text);
    TTTOOLINFOW tool{sizeof(tool)};
    // With TTF_IDISHWND the tool is the whole control named by uId, so it needs no rectangle and
    // follows the control when it moves. TTF_SUBCLASS lets the tooltip hear that control's mouse
    // messages without RelayToToolTips.
    tool.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
    tool.hwnd = hwnd();
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = wide.data();
    if (!::SendMessageW(toolTips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool)))
        ::SendMessageW(toolTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

WindowHandle SettingsWindow::Handle() const {
    return win32::FromHwnd(hwnd());
}

// Makes the controls without sizes or fonts, which ApplyDpi supplies. A group has to be created
// before the controls inside it, since they take its handle as their parent.
void SettingsWindow::CreateControls() {
    HWND self = hwnd();
    const auto wide = [](const std::u16string& text) { return win32::ToWide(text); };

    browsersGroup_ = std::make_unique<GroupPanel>(theme_, self, GroupPanel::Style{});
    browsersGroup_->Create(self, wide(Text(TextId::RegisteredBrowsers)));
    scrollBox_ = std::make_unique<GroupPanel>(theme_, self,
                                              GroupPanel::Style{.framed = false, .scrolls = true});
    scrollBox_->Create(browsersGroup_->hwnd(), L"");
    // Scrolling moves no panels by itself: this callback lays them out again from the new scroll
    // position. It captures this, which works because the window owns the scroll box.
    scrollBox_->onScrolled = [this](int) { LayOutPanels(); };

    addButton_ = CreateControl(self, L"BUTTON", wide(Text(TextId::Add)), BS_OWNERDRAW | WS_TABSTOP,
                               kAddButton);
    findBrowsersButton_ = CreateControl(self, L"BUTTON", wide(Text(TextId::FindBrowsers)),
                                        BS_OWNERDRAW | WS_TABSTOP, kFindBrowsersButton);
    browserForLinksButton_ =
        CreateControl(self, L"BUTTON", wide(Text(TextId::BrowserForLinksButton)),
                      BS_OWNERDRAW | WS_TABSTOP, kBrowserForLinksButton);
    linkRulesButton_ = CreateControl(self, L"BUTTON", wide(Text(TextId::LinkRulesButton)),
                                     BS_OWNERDRAW | WS_TABSTOP, kLinkRulesButton);

    noHotKeyGroup_ = std::make_unique<GroupPanel>(theme_, self, GroupPanel::Style{});
    noHotKeyGroup_->Create(self, wide(Text(TextId::NoHotKeyGroup)));
    noHotKeyLabel_ = CreateControl(noHotKeyGroup_->hwnd(), L"STATIC",
                                   wide(Text(TextId::NoHotKeyLabel)), SS_NOPREFIX, kNoHotKeyLabel);
    // CBS_HASSTRINGS makes the owner-drawn list keep its texts, which ComboItemText reads back for
    // drawing.
    combo_ = CreateControl(
        noHotKeyGroup_->hwnd(), L"COMBOBOX", L"",
        CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP, kCombo);

    iconPosGroup_ = std::make_unique<GroupPanel>(theme_, self, GroupPanel::Style{});
    iconPosGroup_->Create(self, wide(Text(TextId::IconPosGroup)));
    iconPosRadioGroup_ = std::make_unique<GroupPanel>(theme_, self, GroupPanel::Style{});
    iconPosRadioGroup_->Create(iconPosGroup_->hwnd(), wide(Text(TextId::IconPosRadioCaption)));
    const std::u16string choices[3] = {Text(TextId::IconPosInside),
                                       Text(TextId::IconPosOutsideLeft),
                                       Text(TextId::IconPosOutsideRight)};
    // WS_GROUP on the first button alone makes the three one group: Tab enters it once, the arrow
    // keys move within it, and checking one by hand clears the others.
    for (int i = 0; i < 3; ++i) {
        radios_[i] = CreateControl(iconPosRadioGroup_->hwnd(), L"BUTTON", wide(choices[i]),
                                   BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0),
                                   kRadioInside + i);
    }
    ::SendMessageW(radios_[0], BM_SETCHECK, BST_CHECKED, 0);
    iconPosLabel_ = CreateControl(iconPosGroup_->hwnd(), L"STATIC",
                                  wide(Text(TextId::IconPosLabel)), SS_NOPREFIX, kIconPosLabel);
    // The line and page sizes set below make the arrow keys and the page keys move the slider by
    // the same 50 units.
    trackBar_ = CreateControl(iconPosGroup_->hwnd(), TRACKBAR_CLASSW, L"",
                              TBS_HORZ | TBS_NOTICKS | WS_TABSTOP, kTrackBar);
    ::SendMessageW(trackBar_, TBM_SETLINESIZE, 0, 50);
    ::SendMessageW(trackBar_, TBM_SETPAGESIZE, 0, 50);
}

// Brings everything that depends on the scale to the given DPI: fonts, icons, places, scroll
// offset, slot pictures and caption hints. It runs at the end of Create and on WM_DPICHANGED, and
// needs the controls to exist.
void SettingsWindow::ApplyDpi(UINT dpi) {
    // The scroll offset is in pixels of the old scale, so that scale is needed further down to
    // convert it.
    const UINT oldDpi = dpi_;
    // GetDpiForWindow answers 0 for an invalid window; 96 then keeps the later scaling and
    // division meaningful.
    dpi_ = dpi ? dpi : 96;
    // Controls hold bare font handles, so each control that uses one of these fonts has to be
    // given the new one in this same pass.
    fontControls_.Reset(Theme::CreatePixelFont(kFont, 12, false, dpi_));
    fontGroup_.Reset(Theme::CreatePixelFont(kFont, 12, true, dpi_));
    fontCaption_.Reset(Theme::CreatePixelFont(kFont, 15, true, dpi_));
    fontCombo_.Reset(Theme::CreatePixelFont(kFont, 15, false, dpi_));
    captionIcon_ = LoadAppIcon(ScaleForDpi(24, dpi_));
    choiceAppIcon_ = LoadAppIcon(ScaleForDpi(kChoicePictureSize, dpi_));

    PlaceControl(browsersGroup_->hwnd(), kBrowsersGroup, dpi_);
    browsersGroup_->SetCaptionFont(fontGroup_.Get());
    PlaceControl(scrollBox_->hwnd(), kScrollBox, dpi_);
    PlaceControl(addButton_, kAddButtonRect, dpi_);
    SetControlFont(addButton_, fontGroup_.Get());
    PlaceControl(findBrowsersButton_, kFindBrowsersButtonRect, dpi_);
    SetControlFont(findBrowsersButton_, fontGroup_.Get());
    PlaceControl(browserForLinksButton_, kBrowserForLinksButtonRect, dpi_);
    SetControlFont(browserForLinksButton_, fontGroup_.Get());
    PlaceControl(linkRulesButton_, kLinkRulesButtonRect, dpi_);
    SetControlFont(linkRulesButton_, fontGroup_.Get());

    PlaceControl(noHotKeyGroup_->hwnd(), kNoHotKeyGroup, dpi_);
    noHotKeyGroup_->SetCaptionFont(fontGroup_.Get());
    PlaceControl(noHotKeyLabel_, kNoHotKeyLabelRect, dpi_);
    SetControlFont(noHotKeyLabel_, fontControls_.Get());
    PlaceControl(combo_, kComboRect, dpi_);
    // Of the two heights set next, index 0 is for the rows of the opened list and index -1 for the
    // closed field.
    SetControlFont(combo_, fontCombo_.Get());
    ::SendMessageW(combo_, CB_SETITEMHEIGHT, 0, ScaleForDpi(kComboItemHeight, dpi_));
    ::SendMessageW(combo_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                   ScaleForDpi(kComboItemHeight, dpi_));

    PlaceControl(iconPosGroup_->hwnd(), kIconPosGroup, dpi_);
    iconPosGroup_->SetCaptionFont(fontGroup_.Get());
    PlaceControl(iconPosRadioGroup_->hwnd(), kRadioGroup, dpi_);
    iconPosRadioGroup_->SetCaptionFont(fontControls_.Get());
    for (int i = 0; i < 3; ++i) {
        // Steps of 118 put the third button at 8 + 236 = 244; with its width of 110 it ends at
        // 354, inside the group's 360.
        PlaceControl(radios_[i], DesignRect{8 + i * 118, 15, 110, 18}, dpi_);
        SetControlFont(radios_[i], fontControls_.Get());
    }
    PlaceControl(iconPosLabel_, kIconPosLabelRect, dpi_);
    SetControlFont(iconPosLabel_, fontGroup_.Get());
    PlaceControl(trackBar_, kTrackBarRect, dpi_);

    // The panels stay where the user scrolled them, and their pictures are remade at the new size.
    const int scrolled =
        ::MulDiv(scrollBox_->ScrollPosition(), static_cast<int>(dpi_), static_cast<int>(oldDpi));
    // The range is renewed before the offset, because the converted offset can lie past the old
    // end: 300 at 96 DPI becomes 450 at 144.
    UpdateScrollRange();
    scrollBox_->ScrollTo(scrolled);
    for (int slot = 0; slot < static_cast<int>(panels_.size()); ++slot) SlotChanged(slot);
    // Needed even if the scroll position did not move, since the panels' size and fonts changed as
    // well.
    LayOutPanels();
    if (toolTips_) UpdateCaptionToolTips();
    ::InvalidateRect(hwnd(), nullptr, TRUE);
}

// Places the built panels from three inputs: the scale, the scroll position and the fonts. It has
// to run again whenever one of these changes or a panel is added.
void SettingsWindow::LayOutPanels() {
    const SlotPanelFonts fonts{fontGroup_.Get(), fontControls_.Get()};
    for (auto& panel : panels_) panel->LayOut(dpi_, scrollBox_->ScrollPosition(), fonts);
}

// The range covers the panels that are built, which can be fewer than the model's slots, so it
// must follow each change of panels_.
void SettingsWindow::UpdateScrollRange() {
    scrollBox_->SetScrollRange(
        ScaleForDpi(SlotPanelListHeight(static_cast<int>(panels_.size())), dpi_));
}

// --- SettingsView ----------------------------------------------------------------------------

void SettingsWindow::AddSlotPanels(int first) {
    // The choices list every slot from the start; the defaults are there already.
    if (first >= 6) {
        // Starting at what is already listed avoids doubles. With 10 captions listed and 10 slots
        // nothing is added; when an eleventh slot comes, only index 10 is.
        const int listed = static_cast<int>(::SendMessageW(combo_, CB_GETCOUNT, 0, 0));
        for (int slot = std::max(first, listed); slot < slots_->Count(); ++slot)
            ::SendMessageW(combo_, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(win32::ToWide(slots_->Caption(slot)).c_str()));
    }
    // Until the panels have been asked for once, a new slot adds at most a caption to the choices;
    // its panel comes with the first BuildMissingPanels.
    if (panelsWanted_) BuildMissingPanels();
}

// A window that starts minimised gets its panels, most of its windows, when it is first shown:
// until then nobody sees them, and building them is the largest part of the start.
void SettingsWindow::BuildMissingPanels() {
    // Set before the early return, so that slots added later get their panels at once even if
    // there was nothing to build in this call.
    panelsWanted_ = true;
    const int count = slots_->Count();
    if (static_cast<int>(panels_.size()) >= count) return;
    // Continues after the last built panel, so the method can be called repeatedly and a panel's
    // index is always its slot number. The hotkey edit's subclass id is that number too; it stays
    // right because panels are removed from the end only.
    for (int slot = static_cast<int>(panels_.size()); slot < count; ++slot) {
        auto panel = std::make_unique<SlotPanel>(theme_, hwnd(), slot);
        panel->Create(scrollBox_->hwnd());
        AddToolTip(panel->Control(SlotControl::SetBrowser), Text(TextId::SetBrowserHint));
        // A hotkey edit takes keys, not text: an input method (the Japanese one above all) would
        // take the keys for itself and hand the edit VK_PROCESSKEY instead.
        ::ImmAssociateContextEx(panel->Control(SlotControl::HotKey), nullptr, 0);
        ::SetWindowSubclass(panel->Control(SlotControl::HotKey), HotkeyEditProc,
                            static_cast<UINT_PTR>(slot), reinterpret_cast<DWORD_PTR>(this));
        // The hotkey edit thus carries two subclasses. They stay apart because Windows tells them
        // by procedure and id together.
        for (SlotControl edit : {SlotControl::BrowserName, SlotControl::ExeName,
                                 SlotControl::HotKey, SlotControl::Options})
            ::SetWindowSubclass(panel->Control(edit), PassWheelToWindowProc, kWheelSubclassId,
                                reinterpret_cast<DWORD_PTR>(this));
        // Both lists must have grown before SlotChanged runs: it ignores a slot without a panel
        // and stores its pictures in slotPictures_.
        panels_.push_back(std::move(panel));
        slotPictures_.emplace_back();
        SlotChanged(slot);
    }
    LayOutPanels();
    UpdateScrollRange();
}

// An item's index is its slot number, so the captions must come in slot order. Emptying the list
// also drops the selection, which SelectFallbackChoice has to set afterwards.
void SettingsWindow::SetFallbackChoices(const std::vector<std::u16string>& captions) {
    ::SendMessageW(combo_, CB_RESETCONTENT, 0, 0);
    for (const std::u16string& item : captions)
        ::SendMessageW(combo_, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(win32::ToWide(item).c_str()));
}

void SettingsWindow::SetFallbackChoice(int slot, const std::u16string& caption) {
    const int count = static_cast<int>(::SendMessageW(combo_, CB_GETCOUNT, 0, 0));
    if (slot < 0 || slot >= count) return;
    // Deleting the selected item clears the selection, so it is remembered and put back. With
    // nothing chosen this is -1, which CB_SETCURSEL takes as no selection. Setting it from here
    // sends no CBN_SELCHANGE, so the engine does not take it for a choice by the user.
    const int selected = static_cast<int>(::SendMessageW(combo_, CB_GETCURSEL, 0, 0));
    ::SendMessageW(combo_, CB_DELETESTRING, static_cast<WPARAM>(slot), 0);
    ::SendMessageW(combo_, CB_INSERTSTRING, static_cast<WPARAM>(slot),
                   reinterpret_cast<LPARAM>(win32::ToWide(caption).c_str()));
    ::SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void SettingsWindow::SelectFallbackChoice(int slot) {
    ::SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(slot), 0);
}

// Without a choice all three buttons are cleared. BM_SETCHECK sends no click, so OnPlacementChosen
// is not called back from here.
void SettingsWindow::ShowPlacementChoice(std::optional<IconPlacement> choice) {
    for (int i = 0; i < 3; ++i) {
        const bool chosen = choice && static_cast<int>(*choice) == i;
        ::SendMessageW(radios_[i], BM_SETCHECK, chosen ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

// The range goes first, because the slider holds a position within its current range. The first
// two messages ask for no redraw; the last one draws the result once.
void SettingsWindow::ShowMarginSlider(int minimum, int maximum, int position) {
    ::SendMessageW(trackBar_, TBM_SETRANGEMIN, FALSE, minimum);
    ::SendMessageW(trackBar_, TBM_SETRANGEMAX, FALSE, maximum);
    ::SendMessageW(trackBar_, TBM_SETPOS, TRUE, position);
}

int SettingsWindow::MoveMarginSlider(int position) {
    // Setting the position from the program sends no WM_HSCROLL: the caller takes what it kept.
    ::SendMessageW(trackBar_, TBM_SETPOS, TRUE, position);
    // The slider limits the position to its range, so the answer can differ from the request: with
    // a range of 0 to 100, asking for 150 returns 100.
    return static_cast<int>(::SendMessageW(trackBar_, TBM_GETPOS, 0, 0));
}

// OnResize relies on the visibility check here to tell a real restore from a size message sent
// while the window is still hidden.
bool SettingsWindow::IsNormalState() const {
    HWND self = hwnd();
    return ::IsWindowVisible(self) && !::IsIconic(self) && !::IsZoomed(self);
}

void SettingsWindow::ShowNormal() {
    // Before the window shows, so that its first picture already has the panels.
    BuildMissingPanels();
    ::ShowWindow(hwnd(), SW_SHOWNORMAL);
    ::SetForegroundWindow(hwnd());
}

void SettingsWindow::ShowMinimized() {
    ::ShowWindow(hwnd(), SW_SHOWMINNOACTIVE);
}

void SettingsWindow::FocusHotkeyEdit(int slot) {
    FocusSlotControl(slot, SlotControl::HotKey);
}

void SettingsWindow::FocusExeEdit(int slot) {
    FocusSlotControl(slot, SlotControl::ExeName);
}

void SettingsWindow::FocusChangeHotkeyButton(int slot) {
    FocusSlotControl(slot, SlotControl::ChangeHotKey);
}

void SettingsWindow::FocusSlotControl(int slot, SlotControl control) {
    // Before the first showing panels_ may be empty, and the range check below would then drop the
    // request. A slot that is still out of range is ignored.
    BuildMissingPanels();
    if (slot >= 0 && slot < static_cast<int>(panels_.size()))
        ::SetFocus(panels_[static_cast<std::size_t>(slot)]->Control(control));
}

// Paints at once what has already been marked for repainting, controls included, instead of
// waiting for the message loop. It marks nothing itself.
void SettingsWindow::ShowChangesNow() {
    ::RedrawWindow(hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void SettingsWindow::ScrollPanelsToEnd() {
    BuildMissingPanels();
    UpdateScrollRange();
    // The largest int stands for the end of the list, whatever its height; the range has to be
    // current for that.
    scrollBox_->ScrollTo(std::numeric_limits<int>::max());
}

// The picker is made on first use and kept for later ones. It is stored only after Create
// succeeds, so a failure leaves picker_ empty and the next call tries again.
void SettingsWindow::ShowBrowserPicker(const std::vector<PickerEntry>& entries) {
    if (!picker_) {
        auto picker = std::make_unique<BrowserPickerWindow>(theme_);
        if (!picker->Create(hwnd(), *events_)) {
            TellWindowCannotOpen();
            return;
        }
        picker_ = std::move(picker);
    }
    picker_->Show(entries);
}

void SettingsWindow::CloseBrowserPicker() {
    if (picker_) picker_->Close();
}

void SettingsWindow::AllowAdding(bool allowed) {
    addingAllowed_ = allowed;
    ::EnableWindow(addButton_, allowed);
    UpdateAddButtonToolTip();
}

// A greyed-out button receives no mouse messages, so its hint belongs to the window under it,
// over the button's area.
void SettingsWindow::UpdateAddButtonToolTip() {
    TTTOOLINFOW tool{sizeof(tool)};
    tool.hwnd = hwnd();
    // Here the button's handle is just a number that names the tool; without TTF_IDISHWND the
    // rectangle decides where the hint appears. The old tool is removed on each call, so
    // forbidding twice does not leave two hints.
    tool.uId = reinterpret_cast<UINT_PTR>(addButton_);
    ::SendMessageW(toolTips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (addingAllowed_) return;
    std::wstring text = win32::ToWide(Text(TextId::SlotBoundReached));
    ::GetWindowRect(addButton_, &tool.rect);  // an area of this window, fed by RelayToToolTips
    ::MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&tool.rect), 2);
    tool.lpszText = text.data();
    ::SendMessageW(toolTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// Reports key presses in a hotkey edit in two steps: the key message posts kHotkeyKeyPressed to
// the edit and then goes on to it as usual, and the posted message, once its turn comes, calls the
// engine. The subclass id is the slot number.
LRESULT CALLBACK SettingsWindow::HotkeyEditProc(HWND edit, UINT message, WPARAM wParam,
                                                LPARAM lParam, UINT_PTR id, DWORD_PTR self) {
    switch (message) {
        case WM_KEYDOWN:
        // Combinations with Alt, and F10, arrive as system keys and would be missed without this
        // case.
        case WM_SYSKEYDOWN: {
            // Should an input method still be on (one turned on for the whole thread), the key
            // it took is asked of it. The program hears of the key once the edit is done with
            // the key's own messages (its character is posted before this), so the key's name is
            // not followed by the key's character.
            const UINT key =
                wParam == VK_PROCESSKEY ? ::ImmGetVirtualKey(edit) : static_cast<UINT>(wParam);
            ::PostMessageW(edit, kHotkeyKeyPressed, key, 0);
            break;
        }
        case kHotkeyKeyPressed:
            reinterpret_cast<SettingsWindow*>(self)->events_->OnHotkeyKeyDown(
                static_cast<int>(id), static_cast<std::int32_t>(wParam));
            return 0;
        // The subclass has to come off before the window is gone; the message itself still goes on
        // down the chain.
        case WM_NCDESTROY:
            ::RemoveWindowSubclass(edit, HotkeyEditProc, id);
            break;
        default:
            break;
    }
    return ::DefSubclassProc(edit, message, wParam, lParam);
}

// The wheel over a panel scrolls the list wherever the pointer rests on it. A single-line edit
// has nothing of its own to scroll, yet Wine's edit keeps the turn instead of passing it up to
// its parent as the other controls do, so a panel's edits hand it to this window themselves.
LRESULT CALLBACK SettingsWindow::PassWheelToWindowProc(HWND edit, UINT message, WPARAM wParam,
                                                       LPARAM lParam, UINT_PTR id, DWORD_PTR self) {
    // Returning here keeps the edit from handling the turn as well. The pointer position in lParam
    // is in screen coordinates, so it needs no conversion for the other window.
    if (message == WM_MOUSEWHEEL)
        return ::SendMessageW(reinterpret_cast<SettingsWindow*>(self)->hwnd(), message, wParam,
                              lParam);
    if (message == WM_NCDESTROY) ::RemoveWindowSubclass(edit, PassWheelToWindowProc, id);
    return ::DefSubclassProc(edit, message, wParam, lParam);
}

// --- SlotObserver ----------------------------------------------------------------------------

void SettingsWindow::SlotCountChanged(int, int newCount) {
    while (static_cast<int>(panels_.size()) > newCount) {
        ::DestroyWindow(panels_.back()->hwnd());
        panels_.pop_back();
        slotPictures_.pop_back();
    }
    if (hwnd()) UpdateScrollRange();
}

void SettingsWindow::SlotChanged(int slot) {
    // A slot whose panel is not built yet loses nothing: BuildMissingPanels calls this method for
    // it later and reads the model then.
    if (slot < 0 || slot >= static_cast<int>(panels_.size())) return;
    const BrowserSlot& data = slots_->At(slot);
    const auto picture = [&](int size) {
        // A slot without an image gets an empty icon, for which SlotPicture puts in the program's
        // own.
        return data.icon ? CreateIconFromImage(*data.icon, ScaleForDpi(size, dpi_))
                         : win32::UniqueIcon{};
    };
    SlotPictures& pictures = slotPictures_[static_cast<std::size_t>(slot)];
    pictures.beside = picture(kSlotPictureSize);
    pictures.inChoice = picture(kChoicePictureSize);
    // After the pictures are replaced, because the panel is handed the new handle. The choices are
    // repainted too, since their pictures and colours come from the same slot data.
    panels_[static_cast<std::size_t>(slot)]->Show(data, win32::ToWide(slots_->Caption(slot)),
                                                  SlotPicture(slot));
    ::InvalidateRect(combo_, nullptr, FALSE);
}

// The handle stays owned by this window and holds only until the slot's pictures or the program's
// icons are remade. The choices can list a slot that has no panel yet; it gets the program's icon,
// as does a slot without a picture.
HICON SettingsWindow::SlotPicture(int slot, bool inChoice) const {
    if (slot >= 0 && slot < static_cast<int>(slotPictures_.size())) {
        const SlotPictures& pictures = slotPictures_[static_cast<std::size_t>(slot)];
        const win32::UniqueIcon& picture = inChoice ? pictures.inChoice : pictures.beside;
        if (picture) return picture.Get();
    }
    return inChoice ? choiceAppIcon_.Get() : appIcon_.Get();
}

// --- Messages --------------------------------------------------------------------------------

// The hints of the caption buttons and of the add button are tools of this window itself. They
// hear its mouse messages from here rather than through the tooltip control's subclass, which
// would sit in front of every message the window gets, the tick's timer too, and look up its
// window property three times for each (each a round trip to the window server under Wine).
void SettingsWindow::RelayToToolTips(UINT message, WPARAM wParam, LPARAM lParam) {
    MSG relayed{};
    relayed.hwnd = hwnd();
    relayed.message = message;
    relayed.wParam = wParam;
    relayed.lParam = lParam;
    ::SendMessageW(toolTips_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

LRESULT SettingsWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Done ahead of the switch, because the mouse cases there return without passing the message
    // on. The check on toolTips_ covers messages that come before the tooltip control exists.
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && toolTips_)
        RelayToToolTips(message, wParam, lParam);
    switch (message) {
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        case kRestorePanelScroll:
            scrollBox_->ScrollTo(static_cast<int>(wParam));
            return 0;
        case WM_HSCROLL:
            // The position is read from the slider because wParam carries it for some kinds of
            // movement only, not for the keys.
            if (reinterpret_cast<HWND>(lParam) == trackBar_)
                events_->OnMarginSliderMoved(
                    static_cast<int>(::SendMessageW(trackBar_, TBM_GETPOS, 0, 0)));
            return 0;
        case WM_DRAWITEM:
            OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        // A fixed-height owner-drawn combo box asks this while it is being created, when dpi_
        // still holds the system's value from Create; ApplyDpi sets the heights again.
        case WM_MEASUREITEM: {
            auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            measure->itemHeight = static_cast<UINT>(ScaleForDpi(kComboItemHeight, dpi_));
            return TRUE;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return PaintControlColours(reinterpret_cast<HDC>(wParam), theme_,
                                       IsEditControl(reinterpret_cast<HWND>(lParam)));
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
            return PaintControlColours(reinterpret_cast<HDC>(wParam), theme_, true);
        case WM_LBUTTONDOWN:
            OnCaptionMouseDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_MOUSEMOVE:
            OnCaptionMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_LBUTTONUP:
            OnCaptionMouseUp(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        // Comes when another window takes the mouse and also after this window's own
        // ReleaseCapture. Either way a press or drag in progress ends without an action.
        case WM_CAPTURECHANGED:
            draggingCaption_ = false;
            pressedButton_ = CaptionButton::None;
            return 0;
        case WM_MOUSELEAVE:
            hotButton_ = CaptionButton::None;
            ::InvalidateRect(hwnd(), nullptr, FALSE);
            return 0;
        case WM_MOUSEWHEEL:
            OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
            return 0;
        case WM_SIZE:
            if (!movingToNewDpi_) OnResize(static_cast<UINT>(wParam));
            return 0;
        // Concerns the program as a whole: moving between its own windows does not count as
        // deactivation.
        case WM_ACTIVATEAPP:
            captionActive_ = wParam != FALSE;
            ::InvalidateRect(hwnd(), nullptr, FALSE);
            if (!captionActive_) events_->OnApplicationDeactivated();
            return 0;
        case WM_DPICHANGED:
            // The system's move to the new scale is no restore of the window: the panels stay
            // where they were scrolled to and the engine is not told.
            movingToNewDpi_ = true;
            MoveToSuggestedRect(hwnd(), lParam);
            movingToNewDpi_ = false;
            ApplyDpi(HIWORD(wParam));  // the scroll range with it
            return 0;
        case WM_CLOSE:
            // Closing the window only puts it away; the program ends from its menu.
            events_->OnCloseButton();
            return 0;
        // Claims the background as erased, which avoids flicker; PaintContent fills the whole
        // client area itself.
        case WM_ERASEBKGND:
            return 1;
        default:
            return Window::HandleMessage(message, wParam, lParam);
    }
}

// Sorts notices by control id and notification code. The window's own controls come first; ids
// from kFirstSlotControlId up are split into a slot number and a role, and a slot the model does
// not know is dropped. What matches nothing is ignored.
void SettingsWindow::OnCommand(int id, int code, HWND control) {
    if (id == kCombo && code == CBN_SELCHANGE) {
        events_->OnFallbackChosen(static_cast<int>(::SendMessageW(combo_, CB_GETCURSEL, 0, 0)));
        KeepFocusOffTheFallbackChoice();
        return;
    }
    // The list also closes without a new choice, on Esc for instance, and the focus has to leave
    // the combo box then too.
    if (id == kCombo && code == CBN_CLOSEUP) {
        KeepFocusOffTheFallbackChoice();
        return;
    }
    if (id == kAddButton && code == BN_CLICKED) {
        events_->OnAddButton();
        return;
    }
    if (id == kFindBrowsersButton && code == BN_CLICKED) {
        events_->OnFindBrowsersButton();
        return;
    }
    if (id == kBrowserForLinksButton && code == BN_CLICKED) {
        events_->OnBrowserForLinksButton();
        return;
    }
    if (id == kLinkRulesButton && code == BN_CLICKED) {
        events_->OnLinkRulesButton();
        return;
    }
    if (id >= kRadioInside && id <= kRadioOutsideRight && code == BN_CLICKED) {
        events_->OnPlacementChosen(static_cast<IconPlacement>(id - kRadioInside));
        return;
    }
    if (id < kFirstSlotControlId) return;
    const int slot = SlotOfControlId(id);
    if (!slots_->IsValid(slot)) return;
    // An edit sends EN_CHANGE when the program sets its text as well as when the user types. The
    // hint takes the path from the model, not from the edit.
    if (RoleOfControlId(id) == SlotControl::ExeName && code == EN_CHANGE) {
        // The whole path shows when the pointer rests on the edit.
        AddToolTip(control, slots_->At(slot).exeName);
        return;
    }
    if (RoleOfControlId(id) == SlotControl::BrowserName && code == EN_CHANGE) {
        events_->OnBrowserNameChanged(slot, win32::FromWide(WindowText(control)));
        return;
    }
    if (RoleOfControlId(id) == SlotControl::Options && code == EN_CHANGE) {
        events_->OnLaunchOptionsTyped(slot, win32::FromWide(WindowText(control)));
        return;
    }
    if (RoleOfControlId(id) == SlotControl::PrivateWindow && code == BN_CLICKED) {
        events_->OnPrivateWindowChosen(slot,
                                       ::SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED);
        return;
    }
    if (code == BN_CLICKED) OnSlotButton(slot, RoleOfControlId(id));
}

void SettingsWindow::OnSlotButton(int slot, SlotControl role) {
    switch (role) {
        case SlotControl::SetBrowser:
            events_->OnRegisterButton(slot);
            return;
        case SlotControl::DelBrowser:
            events_->OnDeleteButton(slot);
            return;
        case SlotControl::ChangeHotKey:
            events_->OnChangeHotkeyButton(slot);
            return;
        default:
            return;
    }
}

// The closed list gives the focus to the first hotkey edit, so the wheel scrolls the panels
// again instead of changing the choice; where the panels were scrolled to stays.
void SettingsWindow::KeepFocusOffTheFallbackChoice() {
    // Focusing the edit builds missing panels, so a hidden window is left alone here.
    if (!::IsWindowVisible(hwnd()) || panels_.empty()) return;
    // Read before the focus moves, since focusing the first edit can scroll the list to its top.
    const int position = scrollBox_->ScrollPosition();
    FocusHotkeyEdit(0);
    // The focus scrolls the panels to the edit by messages of its own; they go back after those.
    ::PostMessageW(hwnd(), kRestorePanelScroll, static_cast<WPARAM>(position), 0);
}

// Both buttons are squares of 20 with their top at 3. Painting, hit testing and the hints all take
// the area from here, so they agree. At 144 DPI the close button runs from 1050 to 1080 across.
RECT SettingsWindow::CaptionButtonRect(CaptionButton button) const {
    const int left = button == CaptionButton::Help ? 670 : 700;
    return RECT{ScaleForDpi(left, dpi_), ScaleForDpi(3, dpi_), ScaleForDpi(left + 20, dpi_),
                ScaleForDpi(23, dpi_)};
}

SettingsWindow::CaptionButton SettingsWindow::CaptionButtonAt(POINT client) const {
    for (CaptionButton button : {CaptionButton::Help, CaptionButton::Close}) {
        const RECT r = CaptionButtonRect(button);
        if (::PtInRect(&r, client)) return button;
    }
    return CaptionButton::None;
}

// A press on a caption button waits for its release; elsewhere on the caption it may become a move
// of the window. Capturing the mouse in both cases brings the moves and the release here even when
// the pointer has left the window.
void SettingsWindow::OnCaptionMouseDown(POINT client) {
    if (client.y >= ScaleForDpi(kCaptionHeight, dpi_)) return;
    pressedButton_ = CaptionButtonAt(client);
    if (pressedButton_ != CaptionButton::None) {
        ::SetCapture(hwnd());
        return;
    }
    // Kept in screen coordinates, as OnCaptionMouseMove compares it with the pointer's place on
    // the screen.
    captionDragStart_ = desktop_.GetCursorPos();
    draggingCaption_ = true;
    ::SetCapture(hwnd());
}

// Like a push button: a press dragged off the button before the release does nothing.
void SettingsWindow::OnCaptionMouseUp(POINT client) {
    // Taken out before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED at
    // once and that case clears pressedButton_.
    const CaptionButton pressed = std::exchange(pressedButton_, CaptionButton::None);
    draggingCaption_ = false;
    if (::GetCapture() == hwnd()) ::ReleaseCapture();
    if (pressed == CaptionButton::None || CaptionButtonAt(client) != pressed) return;
    if (pressed == CaptionButton::Close) {
        events_->OnCloseButton();
    } else {
        events_->OnHelpButton();
    }
}

void SettingsWindow::OnCaptionMouseMove(POINT client) {
    const CaptionButton hot = CaptionButtonAt(client);
    if (hot != hotButton_) {
        hotButton_ = hot;
        // A request for WM_MOUSELEAVE holds for one leave. Entering a button always changes
        // hotButton_, so a highlighted button has a request behind it and does not stay lit when
        // the pointer leaves the window.
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd(), 0};
        ::TrackMouseEvent(&track);
        ::InvalidateRect(hwnd(), nullptr, FALSE);
    }
    if (!draggingCaption_) return;
    // Only the horizontal distance decides, so a small wobble never starts a move.
    const int distance = desktop_.GetCursorPos().x - captionDragStart_.x;
    // Pressed at x 400, the pointer can reach 405 or 395 without effect; 406 starts the move.
    if (std::abs(distance) <= kDragThreshold) return;
    // Cleared before the move is handed over, so further mouse messages do not start a second one.
    draggingCaption_ = false;
    desktop_.MoveWindowWithPointer(Handle());
}

void SettingsWindow::OnMouseWheel(int delta) {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(scrollBox_->hwnd(), &cursor);
    RECT client{};
    ::GetClientRect(scrollBox_->hwnd(), &client);
    // The pointer has to be over the scroll box; elsewhere in the window the wheel does nothing.
    if (!::PtInRect(&client, cursor) || delta == 0) return;
    // Only the direction of delta counts: turns of 30 and of 240 both move the list by 10 pixels.
    // A turn away from the user is positive and goes towards the top.
    scrollBox_->ScrollTo(scrollBox_->ScrollPosition() + (delta > 0 ? -kWheelStep : kWheelStep));
}

void SettingsWindow::OnResize(UINT state) {
    // Covers a window that started minimised and is opened from the taskbar, which does not pass
    // through ShowNormal.
    if (state != SIZE_MINIMIZED && ::IsWindowVisible(hwnd())) BuildMissingPanels();
    // SIZE_RESTORED is sent for any ordinary change of size, so the window's actual state is
    // checked as well before the list goes back to its top and the engine is told.
    if (state != SIZE_RESTORED || !IsNormalState()) return;
    scrollBox_->ScrollTo(0);
    events_->OnRestored();
}

void SettingsWindow::OnDrawItem(const DRAWITEMSTRUCT& item) {
    // The type is checked before the id, so a choice is never taken for a button. A slot's icon
    // comes next, and what is left is drawn as a button.
    if (item.CtlType == ODT_COMBOBOX) {
        DrawComboItem(item);
        return;
    }
    if (item.CtlID >= kFirstSlotControlId &&
        RoleOfControlId(static_cast<int>(item.CtlID)) == SlotControl::Icon) {
        ::FillRect(item.hDC, &item.rcItem, theme_.BackgroundBrush());
        // The shorter side keeps the icon square when its control is not.
        const int size =
            std::min(item.rcItem.right - item.rcItem.left, item.rcItem.bottom - item.rcItem.top);
        ::DrawIconEx(item.hDC, item.rcItem.left, item.rcItem.top,
                     SlotPicture(SlotOfControlId(static_cast<int>(item.CtlID))), size, size, 0,
                     nullptr, DI_NORMAL);
        return;
    }
    DrawDarkButton(item, theme_);
}

void SettingsWindow::DrawComboItem(const DRAWITEMSTRUCT& item) {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    ::FillRect(item.hDC, &item.rcItem, selected ? theme_.AccentBrush() : theme_.SurfaceBrush());
    const int slot = static_cast<int>(item.itemID);
    // A closed field with nothing chosen is drawn with item -1; it gets the background alone.
    if (slot < 0) return;
    // The icon takes 3 to 19 across, and the text starts at 23, which leaves 4 between them, all
    // at 96 DPI.
    const int iconSize = ScaleForDpi(kChoicePictureSize, dpi_);
    ::DrawIconEx(item.hDC, item.rcItem.left + ScaleForDpi(3, dpi_),
                 item.rcItem.top + ScaleForDpi(4, dpi_), SlotPicture(slot, true), iconSize,
                 iconSize, 0, nullptr, DI_NORMAL);
    const std::wstring text = ComboItemText(slot);
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, slots_->IsRegistered(slot) ? Palette::kRegisteredItem
                                                        : Palette::kUnregisteredItem);
    ::TextOutW(item.hDC, item.rcItem.left + ScaleForDpi(23, dpi_),
               item.rcItem.top + ScaleForDpi(3, dpi_), text.c_str(), static_cast<int>(text.size()));
}

std::wstring SettingsWindow::ComboItemText(int index) const {
    const LRESULT length = ::SendMessageW(combo_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // Covers both an empty caption and CB_ERR, which is -1, for an index that is not in the list.
    if (length <= 0) return {};
    // One character more than the length, because CB_GETLBTEXT also writes the terminating null.
    // The resize below cuts it off again and turns a failed copy into an empty string.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = ::SendMessageW(combo_, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                          reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(copied, 0)));
    return text;
}

void SettingsWindow::PaintContent(HDC dc, const RECT& client) {
    ::FillRect(dc, &client, theme_.BackgroundBrush());
    RECT caption{0, 0, client.right, ScaleForDpi(kCaptionHeight, dpi_)};
    ::FillRect(dc, &caption, theme_.CaptionBrush(captionActive_));
    const int iconSize = ScaleForDpi(24, dpi_);
    ::DrawIconEx(dc, ScaleForDpi(8, dpi_), ScaleForDpi(3, dpi_), captionIcon_.Get(), iconSize,
                 iconSize, 0, nullptr, DI_NORMAL);

    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, Palette::kText);
    // Stays selected to the end of the method, so the signs on the caption buttons use the caption
    // font too.
    win32::ScopedSelectObject font(dc, fontCaption_.Get());
    const std::wstring title = win32::ToWide(Text(TextId::SettingsTitle));
    ::TextOutW(dc, ScaleForDpi(40, dpi_), ScaleForDpi(7, dpi_), title.c_str(),
               static_cast<int>(title.size()));

    for (CaptionButton button : {CaptionButton::Help, CaptionButton::Close}) {
        RECT r = CaptionButtonRect(button);
        ::FillRect(dc, &r, theme_.CaptionButtonBrush(hotButton_ == button));
        ::SetTextColor(dc, Palette::kAccent);
        ::DrawTextW(dc, button == CaptionButton::Help ? L"?" : L"\u00D7", -1, &r,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

}  // namespace quillmere::ui
