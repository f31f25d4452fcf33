#include "ui/rules_window.h"

#include <commctrl.h>

#include <algorithm>

#include "core/texts.h"
#include "platform/win32/wide.h"
#include "ui/controls.h"
#include "ui/icon_bitmap.h"
#include "ui/rules_control_ids.h"
#include "ui/rules_window_layout.h"

namespace quillmere::ui {

using namespace rules_layout;

namespace {

constexpr wchar_t kClassName[] = L"QuillmereRulesWindow";
constexpr wchar_t kFont[] = L"Tahoma";
constexpr UINT_PTR kListSubclassId = 1;

std::wstring Wide(TextId id) {
    return win32::ToWide(Text(id));
}

}  // namespace

void RulesWindow::Bind(RulesWindowEvents& events, const SlotImageList& images) {
    events_ = &events;
    images_ = &images;
}

WindowHandle RulesWindow::Handle() const {
    return win32::FromHwnd(hwnd());
}

bool RulesWindow::TakesDialogKeys(const MSG& message) const {
    return hwnd() && (message.hwnd == hwnd() || ::IsChild(hwnd(), message.hwnd));
}

bool RulesWindow::EnsureCreated() {
    if (hwnd()) return true;
    dpi_ = ::GetDpiForSystem();
    appIcon_ = LoadAppIcon(::GetSystemMetrics(SM_CXSMICON));
    const std::wstring title = Wide(TextId::RulesTitle);
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    const SIZE frame =
        FrameSizeAtDpi(kClientWidth, kClientHeight, style, WS_EX_CONTROLPARENT, dpi_);
    CreateArgs args;
    args.className = kClassName;
    args.title = title.c_str();
    args.style = style;
    args.exStyle = WS_EX_CONTROLPARENT;
    args.width = frame.cx;
    args.height = frame.cy;
    args.icon = args.smallIcon = appIcon_.Get();
    args.background = theme_.BackgroundBrush();
    // Centred on the screen the first time; afterwards where the user left it.
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    args.x = work.left + std::max(0L, (work.right - work.left - args.width) / 2);
    args.y = work.top + std::max(0L, (work.bottom - work.top - args.height) / 2);
    if (!Window::Create(args)) return false;
    UseDarkCaption(hwnd());
    CreateControls();
    if (!list_ || !close_) {
        ::DestroyWindow(hwnd());  // the next showing tries again
        return false;
    }
    ::SetWindowSubclass(list_, ListProc, kListSubclassId, reinterpret_cast<DWORD_PTR>(this));
    // Made on the screen it opens on, the window may be at another scale than the system's.
    const UINT dpi = ::GetDpiForWindow(hwnd());
    if (dpi && dpi != dpi_) {
        const SIZE scaled =
            FrameSizeAtDpi(kClientWidth, kClientHeight, style, WS_EX_CONTROLPARENT, dpi);
        ::SetWindowPos(hwnd(), nullptr, 0, 0, scaled.cx, scaled.cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ApplyDpi(dpi);
    EnableEditor(false);
    return true;
}

// In the order Tab goes through them; each label just before the field its letter reaches.
void RulesWindow::CreateControls() {
    HWND self = hwnd();
    const auto label = [self](TextId text, int id) {
        return CreateControl(self, L"STATIC", Wide(text), 0, id);
    };
    const auto plain = [self](TextId text, int id) {
        return CreateControl(self, L"STATIC", Wide(text), SS_NOPREFIX, id);
    };
    const auto button = [self](TextId text, int id) {
        return CreateControl(self, L"BUTTON", Wide(text), BS_OWNERDRAW | WS_TABSTOP, id);
    };
    const auto field = [self](int id) {
        return CreateControl(self, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, id);
    };
    listLabel_ = label(TextId::RulesListLabel, kRulesListLabel);
    headings_[0] = plain(TextId::RulesPatternHeading, kRulesPatternHeading);
    headings_[1] = plain(TextId::RulesProgramHeading, kRulesProgramHeading);
    headings_[2] = plain(TextId::RulesBrowserHeading, kRulesBrowserHeading);
    list_ = CreateControl(self, L"LISTBOX", L"",
                          WS_VSCROLL | WS_TABSTOP | WS_BORDER | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                              LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                          kRulesList);
    add_ = button(TextId::RulesAdd, kRulesAdd);
    edit_ = button(TextId::RulesEdit, kRulesEdit);
    delete_ = button(TextId::RulesDelete, kRulesDelete);
    moveUp_ = button(TextId::RulesMoveUp, kRulesMoveUp);
    moveDown_ = button(TextId::RulesMoveDown, kRulesMoveDown);
    editorCaption_ = plain(TextId::RulesEditorAdding, kRulesEditorCaption);
    patternLabel_ = label(TextId::RulesPatternLabel, kRulesPatternLabel);
    pattern_ = field(kRulesPattern);
    programLabel_ = label(TextId::RulesProgramLabel, kRulesProgramLabel);
    program_ = field(kRulesProgram);
    browserLabel_ = label(TextId::RulesBrowserLabel, kRulesBrowserLabel);
    browser_ = CreateControl(
        self, L"COMBOBOX", L"",
        CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP,
        kRulesBrowser);
    problem_ = CreateControl(self, L"STATIC", L"", SS_NOPREFIX, kRulesProblem);
    save_ = button(TextId::RulesSave, kRulesSave);
    cancel_ = button(TextId::RulesCancel, kRulesCancel);
    testLabel_ = label(TextId::RulesTestAddressLabel, kRulesTestLabel);
    testAddress_ = field(kRulesTestAddress);
    testProgramLabel_ = label(TextId::RulesTestProgramLabel, kRulesTestProgramLabel);
    testProgram_ = field(kRulesTestProgram);
    result_ = CreateControl(self, L"STATIC", L"", SS_NOPREFIX | SS_ENDELLIPSIS, kRulesResult);
    close_ = button(TextId::RulesClose, kRulesClose);
}

int RulesWindow::Scaled(int pixels) const {
    return ScaleForDpi(pixels, dpi_);
}

void RulesWindow::ApplyDpi(UINT dpi) {
    dpi_ = dpi ? dpi : 96;
    font_.Reset(Theme::CreatePixelFont(kFont, 12, false, dpi_));
    boldFont_.Reset(Theme::CreatePixelFont(kFont, 12, true, dpi_));
    listFont_.Reset(Theme::CreatePixelFont(kFont, 14, false, dpi_));
    const std::pair<HWND, DesignRect> places[] = {
        {listLabel_, kListLabelRect},
        {headings_[0], kPatternHeadingRect},
        {headings_[1], kProgramHeadingRect},
        {headings_[2], kBrowserHeadingRect},
        {list_, kListRect},
        {add_, kAddRect},
        {edit_, kEditRect},
        {delete_, kDeleteRect},
        {moveUp_, kMoveUpRect},
        {moveDown_, kMoveDownRect},
        {editorCaption_, kEditorCaptionRect},
        {patternLabel_, kPatternLabelRect},
        {pattern_, kPatternRect},
        {programLabel_, kProgramLabelRect},
        {program_, kProgramRect},
        {browserLabel_, kBrowserLabelRect},
        {browser_, kBrowserRect},
        {problem_, kProblemRect},
        {save_, kSaveRect},
        {cancel_, kCancelRect},
        {testLabel_, kTestLabelRect},
        {testAddress_, kTestAddressRect},
        {testProgramLabel_, kTestProgramLabelRect},
        {testProgram_, kTestProgramRect},
        {result_, kResultRect},
        {close_, kCloseRect},
    };
    for (const auto& [control, rect] : places) {
        PlaceControl(control, rect, dpi_);
        SetControlFont(control, font_.Get());
    }
    for (HWND bold : {listLabel_, editorCaption_}) SetControlFont(bold, boldFont_.Get());
    SetControlFont(list_, listFont_.Get());
    SetControlFont(browser_, listFont_.Get());
    ::SendMessageW(list_, LB_SETITEMHEIGHT, 0, Scaled(kRowHeight));
    ::SendMessageW(browser_, CB_SETITEMHEIGHT, 0, Scaled(kRowHeight));
    ::SendMessageW(browser_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), Scaled(kRowHeight - 4));
    MakePictures();
    ::InvalidateRect(hwnd(), nullptr, TRUE);
}

// Each slot's picture made at this scale's size, never a smaller one stretched.
void RulesWindow::MakePictures() {
    pictures_.clear();
    const int size = Scaled(kPictureSize);
    for (int slot = 0; images_ && slot < images_->Count(); ++slot) {
        const std::optional<IconImage>& image = images_->At(slot);
        pictures_.push_back(image ? CreateIconFromImage(*image, size) : LoadAppIcon(size));
    }
}

HICON RulesWindow::PictureOf(std::optional<int> slot) const {
    if (!slot || *slot < 0 || static_cast<std::size_t>(*slot) >= pictures_.size()) return nullptr;
    return pictures_[static_cast<std::size_t>(*slot)].Get();
}

// --- RulesWindowView -------------------------------------------------------------------------

void RulesWindow::Show() {
    if (!EnsureCreated()) {
        TellWindowCannotOpen();
        return;
    }
    if (::IsIconic(hwnd())) ::ShowWindow(hwnd(), SW_RESTORE);
    ::ShowWindow(hwnd(), SW_SHOWNORMAL);
    ::SetForegroundWindow(hwnd());
    ::SetFocus(editorOpen_ ? pattern_ : list_);
}

void RulesWindow::ShowRules(const std::vector<RuleRow>& rows) {
    rows_ = rows;
    if (!hwnd()) return;
    const std::optional<std::size_t> selected = Selected();
    MakePictures();  // the slots may have new pictures
    ::SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    // The row's text is what a screen reader says of it.
    for (const RuleRow& row : rows_) {
        const std::wstring said =
            win32::ToWide(row.pattern + u", " + row.program + u", " + row.browser);
        ::SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(said.c_str()));
    }
    if (selected && *selected < rows_.size()) ::SendMessageW(list_, LB_SETCURSEL, *selected, 0);
    ::SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list_, nullptr, TRUE);
    UpdateButtons();
}

void RulesWindow::SelectRule(std::optional<std::size_t> rule) {
    if (!hwnd()) return;
    ::SendMessageW(list_, LB_SETCURSEL, rule ? static_cast<WPARAM>(*rule) : static_cast<WPARAM>(-1),
                   0);
    UpdateButtons();
}

void RulesWindow::ShowTestResult(const RuleTestResult& result) {
    test_ = result;
    if (!hwnd()) return;
    ::SetWindowTextW(result_, win32::ToWide(result.text).c_str());
    ::InvalidateRect(list_, nullptr, FALSE);
    const RECT picture = ResultPictureRect();
    ::InvalidateRect(hwnd(), &picture, TRUE);
}

void RulesWindow::OpenEditor(const RuleEditorContent& content) {
    if (!hwnd()) return;
    filling_ = true;
    choices_ = content.browsers;
    ::SetWindowTextW(
        editorCaption_,
        Wide(content.adding ? TextId::RulesEditorAdding : TextId::RulesEditorEditing).c_str());
    ::SetWindowTextW(pattern_, win32::ToWide(content.pattern).c_str());
    ::SetWindowTextW(program_, win32::ToWide(content.program).c_str());
    ::SendMessageW(browser_, CB_RESETCONTENT, 0, 0);
    for (const RuleBrowserChoice& choice : choices_)
        ::SendMessageW(browser_, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(win32::ToWide(choice.caption).c_str()));
    ::SendMessageW(browser_, CB_SETCURSEL,
                   content.chosen ? static_cast<WPARAM>(*content.chosen) : static_cast<WPARAM>(-1),
                   0);
    ::SetWindowTextW(problem_, L"");
    filling_ = false;
    EnableEditor(true);
    ::SetFocus(pattern_);
    ::SendMessageW(pattern_, EM_SETSEL, 0, -1);
}

void RulesWindow::ShowEditorProblem(RuleEditorField field, const std::u16string& text) {
    if (!hwnd()) return;
    ::SetWindowTextW(problem_, win32::ToWide(text).c_str());
    HWND wrong = field == RuleEditorField::Pattern   ? pattern_
                 : field == RuleEditorField::Program ? program_
                                                     : browser_;
    ::SetFocus(wrong);
    if (wrong != browser_) ::SendMessageW(wrong, EM_SETSEL, 0, -1);
}

void RulesWindow::CloseEditor() {
    if (!hwnd()) return;
    filling_ = true;
    for (HWND field : {pattern_, program_, problem_}) ::SetWindowTextW(field, L"");
    ::SendMessageW(browser_, CB_RESETCONTENT, 0, 0);
    filling_ = false;
    choices_.clear();
    EnableEditor(false);
    ::SetFocus(list_);
}

// --- the window's own state ------------------------------------------------------------------

std::optional<std::size_t> RulesWindow::Selected() const {
    const LRESULT selected = ::SendMessageW(list_, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR || static_cast<std::size_t>(selected) >= rows_.size())
        return std::nullopt;
    return static_cast<std::size_t>(selected);
}

// While the editor is open only it is in use: the list waits until it is saved or cancelled.
void RulesWindow::EnableEditor(bool open) {
    editorOpen_ = open;
    for (HWND control : {editorCaption_, patternLabel_, pattern_, programLabel_, program_,
                         browserLabel_, browser_, save_, cancel_})
        ::EnableWindow(control, open);
    for (HWND control : {listLabel_, list_, add_}) ::EnableWindow(control, !open);
    UpdateButtons();
}

void RulesWindow::UpdateButtons() {
    const std::optional<std::size_t> selected = editorOpen_ ? std::nullopt : Selected();
    const bool damaged = selected && rows_[*selected].state == RuleRow::State::Damaged;
    ::EnableWindow(edit_, selected && !damaged);
    ::EnableWindow(delete_, selected.has_value());
    ::EnableWindow(moveUp_, selected && *selected > 0);
    ::EnableWindow(moveDown_, selected && *selected + 1 < rows_.size());
    // A button that greys out under the keyboard would leave it nowhere.
    HWND focus = ::GetFocus();
    if (focus && ::IsChild(hwnd(), focus) && !::IsWindowEnabled(focus))
        ::SetFocus(editorOpen_ ? pattern_ : list_);
}

// --- what the user does -----------------------------------------------------------------------

void RulesWindow::OnCommand(int id, int code) {
    const std::optional<std::size_t> selected = Selected();
    switch (id) {
        case IDOK:
            OnOk();
            return;
        case IDCANCEL:
            OnCancel();
            return;
        case kRulesList:
            if (code == LBN_SELCHANGE) UpdateButtons();
            if (code == LBN_DBLCLK && selected) events_->OnEditButton(*selected);
            return;
        case kRulesPattern:
        case kRulesProgram:
            if (code == EN_CHANGE && !filling_) ::SetWindowTextW(problem_, L"");
            return;
        case kRulesTestAddress:
        case kRulesTestProgram:
            if (code == EN_CHANGE) TestLineChanged();
            return;
        default:
            break;
    }
    if (code != BN_CLICKED) return;
    switch (id) {
        case kRulesAdd:
            events_->OnAddButton();
            return;
        case kRulesSave:
            SaveEditor();
            return;
        case kRulesCancel:
            events_->OnEditorCancelled();
            return;
        case kRulesClose:
            ::ShowWindow(hwnd(), SW_HIDE);
            return;
        default:
            break;
    }
    if (!selected) return;
    if (id == kRulesEdit) events_->OnEditButton(*selected);
    if (id == kRulesDelete) events_->OnDeleteButton(*selected);
    if (id == kRulesMoveUp) events_->OnMoveUpButton(*selected);
    if (id == kRulesMoveDown) events_->OnMoveDownButton(*selected);
}

// Enter: the editor saves; in the list it edits the chosen rule; in the test line it does
// nothing more than the typing did.
void RulesWindow::OnOk() {
    if (editorOpen_) {
        SaveEditor();
        return;
    }
    HWND focus = ::GetFocus();
    if (focus == testAddress_ || focus == testProgram_) return;
    if (focus != list_ && ::IsChild(hwnd(), focus) &&
        (::GetWindowLongW(focus, GWL_STYLE) & BS_OWNERDRAW) == BS_OWNERDRAW) {
        // A focused button: Enter presses it.
        ::SendMessageW(focus, BM_CLICK, 0, 0);
        return;
    }
    if (const std::optional<std::size_t> selected = Selected()) events_->OnEditButton(*selected);
}

// Esc: the editor closes first, then the window.
void RulesWindow::OnCancel() {
    if (editorOpen_) {
        events_->OnEditorCancelled();
        return;
    }
    ::ShowWindow(hwnd(), SW_HIDE);
}

void RulesWindow::SaveEditor() {
    const LRESULT chosen = ::SendMessageW(browser_, CB_GETCURSEL, 0, 0);
    RuleEditorInput input;
    input.pattern = win32::FromWide(WindowText(pattern_));
    input.program = win32::FromWide(WindowText(program_));
    if (chosen != CB_ERR) input.chosen = static_cast<std::size_t>(chosen);
    events_->OnEditorSaved(input);
}

void RulesWindow::TestLineChanged() {
    events_->OnTestLineChanged(win32::FromWide(WindowText(testAddress_)),
                               win32::FromWide(WindowText(testProgram_)));
}

LRESULT CALLBACK RulesWindow::ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR self) noexcept {
    if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) &&
        reinterpret_cast<RulesWindow*>(self)->OnListKey(message, wParam))
        return 0;
    return ::DefSubclassProc(list, message, wParam, lParam);
}

// Del deletes the chosen rule, Alt+Up and Alt+Down move it; other keys are the list's own.
bool RulesWindow::OnListKey(UINT message, WPARAM key) {
    const std::optional<std::size_t> selected = Selected();
    if (!selected) return false;
    const bool alt = message == WM_SYSKEYDOWN;
    if (!alt && key == VK_DELETE) {
        events_->OnDeleteButton(*selected);
        return true;
    }
    if (alt && key == VK_UP) {
        events_->OnMoveUpButton(*selected);
        return true;
    }
    if (alt && key == VK_DOWN) {
        events_->OnMoveDownButton(*selected);
        return true;
    }
    return false;
}

// --- drawing ----------------------------------------------------------------------------------

RECT RulesWindow::ResultPictureRect() const {
    return RECT{Scaled(kResultPictureRect.left), Scaled(kResultPictureRect.top),
                Scaled(kResultPictureRect.left + kPictureSize),
                Scaled(kResultPictureRect.top + kPictureSize)};
}

LRESULT RulesWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item.CtlID == kRulesList) {
                DrawRule(item);
            } else if (item.CtlID == kRulesBrowser) {
                DrawChoice(item);
            } else {
                DrawDarkButton(item, theme_, true);
            }
            return TRUE;
        }
        case WM_CTLCOLORSTATIC: {
            const auto control = reinterpret_cast<HWND>(lParam);
            const LRESULT brush = PaintControlColours(reinterpret_cast<HDC>(wParam), theme_,
                                                      control == pattern_ || control == program_);
            const auto dc = reinterpret_cast<HDC>(wParam);
            if (control == problem_) ::SetTextColor(dc, Palette::kAccent);
            if (control == headings_[0] || control == headings_[1] || control == headings_[2] ||
                !::IsWindowEnabled(control))
                ::SetTextColor(dc, Palette::kMutedText);
            return brush;
        }
        case WM_CTLCOLORBTN:
            return PaintControlColours(reinterpret_cast<HDC>(wParam), theme_, false);
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
            return PaintControlColours(reinterpret_cast<HDC>(wParam), theme_, true);
        case WM_DPICHANGED:
            MoveToSuggestedRect(hwnd(), lParam);
            ApplyDpi(HIWORD(wParam));
            return 0;
        case WM_NEXTDLGCTL:
            // The dialog navigation asks for this when a label's letter is pressed: the focus
            // goes to the label, then on to the field after it. A plain window must move it.
            if (LOWORD(lParam)) {
                ::SetFocus(reinterpret_cast<HWND>(wParam));
            } else if (HWND next = ::GetNextDlgTabItem(hwnd(), ::GetFocus(), wParam != 0)) {
                ::SetFocus(next);
            }
            return 0;
        case WM_CLOSE:
            ::ShowWindow(hwnd(), SW_HIDE);
            return 0;
        default:
            return Window::HandleMessage(message, wParam, lParam);
    }
}

}  // namespace quillmere::ui
