#include "ui/browser_picker_window.h"

#include <shlobj.h>

#include <algorithm>

#include "core/texts.h"
#include "platform/win32/wide.h"
#include "ui/controls.h"

namespace quillmere::ui {

namespace {

constexpr wchar_t kClassName[] = L"QuillmereBrowserPicker";
constexpr wchar_t kFont[] = L"Tahoma";
constexpr int kClientWidth = 440;
constexpr int kClientHeight = 380;
constexpr int kItemHeight = 26;
constexpr int kIconSize = 20;

// Clear of IDOK and IDCANCEL (1 and 2), which Enter and Esc send: the list box's own
// notifications (focus, selection) must never read as either.
enum ControlId : int { kPrompt = 101, kList, kRegister, kClose };

// Left, top, width and height in pixels at 96 DPI, scaled by PlaceControl. The right edges meet at
// 430, ten short of the client width: 10 + 420 for the list, 345 + 85 for the close button.
constexpr DesignRect kPromptRect{10, 8, 420, 34};
constexpr DesignRect kListRect{10, 44, 420, 286};
constexpr DesignRect kRegisterRect{250, 340, 85, 30};
constexpr DesignRect kCloseRect{345, 340, 85, 30};

}  // namespace

bool BrowserPickerWindow::Create(HWND owner, SettingsEvents& events) {
    events_ = &events;
    owner_ = owner;
    dpi_ = ::GetDpiForWindow(owner);
    if (dpi_ == 0) dpi_ = 96;
    const std::wstring title = win32::ToWide(Text(TextId::PickerTitle));
    appIcon_ = LoadAppIcon(::GetSystemMetrics(SM_CXSMICON));
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    const SIZE frame =
        FrameSizeAtDpi(kClientWidth, kClientHeight, style, WS_EX_CONTROLPARENT, dpi_);
    CreateArgs args;
    args.className = kClassName;
    args.title = title.c_str();
    args.style = style;
    args.exStyle = WS_EX_CONTROLPARENT;
    args.parent = owner;
    args.width = frame.cx;
    args.height = frame.cy;
    args.icon = args.smallIcon = appIcon_.Get();
    args.background = theme_.BackgroundBrush();
    RECT ownerRect{};
    ::GetWindowRect(owner, &ownerRect);
    args.x = ownerRect.left + (ownerRect.right - ownerRect.left - args.width) / 2;
    args.y = ownerRect.top + (ownerRect.bottom - ownerRect.top - args.height) / 2;
    if (!Window::Create(args)) return false;
    UseDarkCaption(hwnd());
    HWND self = hwnd();
    prompt_ = CreateControl(self, L"STATIC", win32::ToWide(Text(TextId::PickerPrompt)), SS_NOPREFIX,
                            kPrompt);
    list_ = CreateControl(self, L"LISTBOX", L"",
                          WS_VSCROLL | WS_TABSTOP | WS_BORDER | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                              LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                          kList);
    registerButton_ = CreateControl(self, L"BUTTON", win32::ToWide(Text(TextId::PickerRegister)),
                                    BS_OWNERDRAW | WS_TABSTOP, kRegister);
    closeButton_ = CreateControl(self, L"BUTTON", win32::ToWide(Text(TextId::PickerClose)),
                                 BS_OWNERDRAW | WS_TABSTOP, kClose);
    ApplyDpi(dpi_);
    return prompt_ && list_ && registerButton_ && closeButton_;
}

int BrowserPickerWindow::Scaled(int pixels) const {
    return ScaleForDpi(pixels, dpi_);
}

void BrowserPickerWindow::ApplyDpi(UINT dpi) {
    dpi_ = dpi ? dpi : 96;
    // Controls use a font without owning it, so each new handle has to reach them through
    // SetControlFont below once the old one is gone.
    font_.Reset(Theme::CreatePixelFont(kFont, 12, false, dpi_));
    listFont_.Reset(Theme::CreatePixelFont(kFont, 14, false, dpi_));
    linePicture_ = LoadAppIcon(Scaled(kIconSize));
    PlaceControl(prompt_, kPromptRect, dpi_);
    PlaceControl(list_, kListRect, dpi_);
    PlaceControl(registerButton_, kRegisterRect, dpi_);
    PlaceControl(closeButton_, kCloseRect, dpi_);
    for (HWND control : {prompt_, registerButton_, closeButton_})
        SetControlFont(control, font_.Get());
    SetControlFont(list_, listFont_.Get());
    ::SendMessageW(list_, LB_SETITEMHEIGHT, 0, Scaled(kItemHeight));
    // Icons are extracted at one pixel size and must be fetched again for the new scale. During
    // Create there are no entries yet, so nothing is loaded.
    if (!entries_.empty()) LoadIcons();
    ::InvalidateRect(hwnd(), nullptr, TRUE);
}

void BrowserPickerWindow::Show(const std::vector<PickerEntry>& entries) {
    entries_ = entries;
    ::SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    // Added in the order of entries_, so line i stands for entries_[i]. The converted name lives
    // only for the call, which is enough because the list copies it.
    for (const PickerEntry& entry : entries_)
        ::SendMessageW(list_, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(win32::ToWide(entry.name).c_str()));
    LoadIcons();
    const auto firstFree = std::find_if(entries_.begin(), entries_.end(),
                                        [](const PickerEntry& e) { return !e.registered; });
    ::SendMessageW(list_, LB_SETCURSEL,
                   firstFree == entries_.end() ? 0 : firstFree - entries_.begin(), 0);
    ::ShowWindow(hwnd(), SW_SHOWNORMAL);
    ::SetForegroundWindow(hwnd());
    ::SetFocus(list_);
}

void BrowserPickerWindow::Close() {
    ::ShowWindow(hwnd(), SW_HIDE);
    // Clearing icons_ also frees the icon handles; the window itself stays for the next Show.
    entries_.clear();
    icons_.clear();
    ::SendMessageW(list_, LB_RESETCONTENT, 0, 0);
}

// The picture the registry names for the browser, at the size of a line at this scale.
void BrowserPickerWindow::LoadIcons() {
    icons_.clear();
    const UINT size = static_cast<UINT>(Scaled(kIconSize));
    for (const PickerEntry& entry : entries_) {
        HICON icon = nullptr;
        const std::wstring path = win32::ToWide(entry.icon.path);
        // The high word of the size belongs to the small icon, the only one asked for here. A call
        // that succeeds without finding an icon leaves the handle null.
        if (FAILED(::SHDefExtractIconW(path.c_str(), entry.icon.index, 0, nullptr, &icon,
                                       MAKELONG(0, size))))
            icon = nullptr;
        // Added even when null, so that icons_ keeps the indexes of entries_; OnDrawItem puts the
        // program's icon in the gap.
        icons_.emplace_back(icon);
    }
}

void BrowserPickerWindow::PickSelected() {
    const LRESULT selected = ::SendMessageW(list_, LB_GETCURSEL, 0, 0);
    // LB_ERR means no line is selected, and as an index it would turn into a huge number.
    if (selected == LB_ERR) return;
    events_->OnBrowserPicked(static_cast<std::size_t>(selected));
}

void BrowserPickerWindow::OnDrawItem(const DRAWITEMSTRUCT& item) {
    if (item.CtlID == kRegister || item.CtlID == kClose) {
        DrawDarkButton(item, theme_);
        return;
    }
    if (item.CtlID != kList) return;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    ::FillRect(item.hDC, &item.rcItem, selected ? theme_.AccentBrush() : theme_.SurfaceBrush());
    // An empty list box that has the focus asks for item -1, which as an unsigned number is beyond
    // any entry. Its background has been filled by then.
    if (item.itemID >= entries_.size()) return;
    const PickerEntry& entry = entries_[item.itemID];
    const int size = Scaled(kIconSize);
    // Centres the icon in the line: at 96 DPI a 26 pixel line leaves 3 pixels above a 20 pixel
    // icon.
    const int top = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - size) / 2;
    const std::size_t index = item.itemID;
    const HICON icon =
        index < icons_.size() && icons_[index] ? icons_[index].Get() : linePicture_.Get();
    ::DrawIconEx(item.hDC, item.rcItem.left + Scaled(4), top, icon, size, size, 0, nullptr,
                 DI_NORMAL);
    RECT text = item.rcItem;
    // The text starts after the gap, the icon and a second gap: 4 + 20 + 8 = 32 pixels at 96 DPI.
    text.left += Scaled(4) + size + Scaled(8);
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, entry.registered ? Palette::kMutedText : Palette::kText);
    const std::wstring name = win32::ToWide(entry.name);
    ::DrawTextW(item.hDC, name.c_str(), static_cast<int>(name.size()), &text,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

LRESULT BrowserPickerWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            const int code = HIWORD(wParam);
            // The id alone is tested for IDOK and IDCANCEL, whatever the notification code; for
            // the controls the code must match too, since the list also reports focus and
            // selection changes.
            if ((id == kRegister && code == BN_CLICKED) || (id == kList && code == LBN_DBLCLK) ||
                id == IDOK)
                PickSelected();
            else if ((id == kClose && code == BN_CLICKED) || id == IDCANCEL)
                Close();
            return 0;
        }
        case WM_DRAWITEM:
            OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return PaintControlColours(reinterpret_cast<HDC>(wParam), theme_, false);
        case WM_CTLCOLORLISTBOX:
            return PaintControlColours(reinterpret_cast<HDC>(wParam), theme_, true);
        case WM_DPICHANGED:
            MoveToSuggestedRect(hwnd(), lParam);
            // The high word of wParam holds the new vertical DPI, which equals the horizontal one.
            ApplyDpi(HIWORD(wParam));
            return 0;
        // Hides instead of passing the message on, as the default handling would destroy the
        // window and Show could not bring it back.
        case WM_CLOSE:
            Close();
            return 0;
        default:
            return Window::HandleMessage(message, wParam, lParam);
    }
}

}  // namespace quillmere::ui
