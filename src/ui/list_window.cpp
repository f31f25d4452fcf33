#include "ui/list_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "platform/win32/wide.h"
#include "ui/controls.h"
#include "ui/icon_bitmap.h"

namespace quillmere::ui {

namespace {

constexpr wchar_t kClassName[] = L"QuillmereListWindow";
constexpr wchar_t kListFace[] = L"Tahoma";
constexpr int kListPixelHeight = 12;
constexpr int kListId = 1;
constexpr UINT_PTR kListSubclassId = 1;
constexpr int kPictureLeft = 3;
// The picture starts at 3 and is 16 wide, so it ends at 19 and leaves a gap of 4 before the text.
constexpr int kTextLeft = 23;

COLORREF Colour(std::uint32_t value) {
    // The value is passed on without swapping bytes, so it has to be in COLORREF's order already,
    // with red in the lowest byte.
    return static_cast<COLORREF>(value);
}

}  // namespace

void ListWindow::Bind(ListWindowEvents& events, const SlotImageList& images) {
    events_ = &events;
    images_ = &images;
    // Height and Dpi can be asked before the window exists; until then they answer for the
    // system's scale.
    dpi_ = ::GetDpiForSystem();
}

bool ListWindow::EnsureCreated() {
    // list_ doubles as the mark that creation succeeded, so after a failure the next call starts
    // over.
    if (list_) return true;
    chosenBrush_.Reset(::CreateSolidBrush(Colour(list_colours::kChosenBackground)));
    rowBrush_.Reset(::CreateSolidBrush(Colour(list_colours::kBackground)));
    const UINT dpi = ::GetDpiForSystem();
    CreateArgs args;
    args.className = kClassName;
    args.title = L"";
    args.style = WS_POPUP | WS_CLIPCHILDREN;
    args.exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    args.x = args.y = 0;
    args.width = ScaleForDpi(kDesignWidth, dpi);
    args.height = ScaleForDpi(kDesignHeight, dpi);
    args.background = rowBrush_.Get();
    if (!Window::Create(args)) return false;
    list_ = ::CreateWindowExW(0, L"LISTBOX", L"",
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED |
                                  LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                              0, 0, 0, 0, hwnd(),
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)),
                              ::GetModuleHandleW(nullptr), nullptr);
    if (!list_) {
        ::DestroyWindow(hwnd());  // the next opening tries both again
        return false;
    }
    ::SetWindowSubclass(list_, ListProc, kListSubclassId, reinterpret_cast<DWORD_PTR>(this));
    // With rows waiting, this calls SetRows, which calls EnsureCreated again. That inner call
    // returns at once because list_ is already set, so the recursion ends there.
    ApplyDpi(::GetDpiForWindow(hwnd()));  // the rows given so far with it
    return true;
}

int ListWindow::Scaled(int pixels) const {
    return ScaleForDpi(pixels, dpi_);
}

void ListWindow::ApplyDpi(UINT dpi) {
    // The old scale is needed for the width below: 273 pixels at 96 DPI become 410 at 144, as
    // MulDiv rounds 409.5 up.
    const UINT oldDpi = dpi_;
    dpi_ = dpi ? dpi : 96;
    font_.Reset(Theme::CreatePixelFont(kListFace, kListPixelHeight, false, dpi_));
    SetControlFont(list_, font_.Get());
    ::SendMessageW(list_, LB_SETITEMHEIGHT, 0, Scaled(kRowHeight));
    // The width the list was given when shown follows the scale too, until it is shown again.
    RECT client{};
    ::GetClientRect(hwnd(), &client);
    const int width =
        ::MulDiv(client.right - client.left, static_cast<int>(dpi_), static_cast<int>(oldDpi));
    ::SetWindowPos(hwnd(), nullptr, 0, 0, width, Height(),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A copy is passed because SetRows takes a reference and assigns it to rows_.
    if (!rows_.empty()) SetRows(std::vector<ListRow>(rows_));  // pictures at the new size
}

// --- ListWindowView --------------------------------------------------------------------------

WindowHandle ListWindow::Handle() const {
    return win32::FromHwnd(hwnd());
}

bool ListWindow::IsVisible() const {
    return ::IsWindowVisible(hwnd()) != FALSE;
}

Rect ListWindow::Bounds() const {
    RECT r{};
    ::GetWindowRect(hwnd(), &r);
    return Rect{r.left, r.top, r.right, r.bottom};
}

std::int32_t ListWindow::Height() const {
    return Scaled(kDesignHeight);
}

void ListWindow::SetRows(const std::vector<ListRow>& rows) {
    rows_ = rows;
    if (!EnsureCreated()) return;  // told when the list is to be shown
    // Rows changed while the list is shown (how many links wait, a new no-hotkey browser) stay
    // where they were under the pointer; a list about to open starts at its top.
    const LRESULT top = IsVisible() ? ::SendMessageW(list_, LB_GETTOPINDEX, 0, 0) : 0;
    ::SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    for (const ListRow& row : rows_)
        ::SendMessageW(list_, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(win32::ToWide(row.text).c_str()));
    if (top > 0) ::SendMessageW(list_, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
    ::SendMessageW(list_, WM_SETREDRAW, TRUE, 0);

    pictures_.clear();
    const int size = Scaled(kPictureSize);
    for (int slot = 0; slot < images_->Count(); ++slot) {
        const std::optional<IconImage>& image = images_->At(slot);
        pictures_.push_back(image ? CreateIconFromImage(*image, size) : LoadAppIcon(size));
    }
    ::InvalidateRect(list_, nullptr, TRUE);
}

void ListWindow::Highlight(std::optional<int> row) {
    if (row == highlighted_) return;
    highlighted_ = row;
    // No erase is asked for, since DrawRow fills the whole row before drawing on it.
    if (list_) ::InvalidateRect(list_, nullptr, FALSE);
}

void ListWindow::ScrollToRow(int row) {
    if (!list_) return;
    const int rowHeight = Scaled(kRowHeight);
    RECT client{};
    ::GetClientRect(list_, &client);
    const int shown =
        rowHeight > 0 ? std::max(1, static_cast<int>(client.bottom - client.top) / rowHeight) : 1;
    const int top = static_cast<int>(::SendMessageW(list_, LB_GETTOPINDEX, 0, 0));
    if (row < top) {
        ::SendMessageW(list_, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
    } else if (row >= top + shown) {
        ::SendMessageW(list_, LB_SETTOPINDEX, static_cast<WPARAM>(row - shown + 1), 0);
    }
}

void ListWindow::ShowAt(const Rect& bounds) {
    if (!EnsureCreated()) {
        TellWindowCannotOpen();
        return;
    }
    ::SetWindowPos(hwnd(), HWND_TOPMOST, bounds.left, bounds.top, bounds.Width(), bounds.Height(),
                   SWP_SHOWWINDOW);
}

void ListWindow::FocusList() {
    if (list_) ::SetFocus(list_);
}

// Hidden first: what the closing sets off (the next link's list) may show the window again.
void ListWindow::Hide() {
    if (hwnd()) ::ShowWindow(hwnd(), SW_HIDE);
    if (events_) events_->OnClosing();
}

// --- Messages --------------------------------------------------------------------------------

LRESULT ListWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            ::MoveWindow(list_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            return 0;
        case WM_MEASUREITEM:
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight =
                static_cast<UINT>(Scaled(kRowHeight));
            return TRUE;
        case WM_DRAWITEM:
            DrawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_CTLCOLORLISTBOX:
            return reinterpret_cast<LRESULT>(rowBrush_.Get());
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) {
                ::SetFocus(list_);
                if (events_) events_->OnActivated();
            }
            return 0;
        case WM_CLOSE:
            Hide();  // closing only puts it away
            return 0;
        case WM_DPICHANGED:
            ApplyDpi(HIWORD(wParam));
            return 0;
        default:
            return Window::HandleMessage(message, wParam, lParam);
    }
}

LRESULT CALLBACK ListWindow::ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR self) noexcept {
    if (message == WM_NCDESTROY) ::RemoveWindowSubclass(list, ListProc, kListSubclassId);
    return reinterpret_cast<ListWindow*>(self)->OnListMessage(message, wParam, lParam);
}

std::optional<int> ListWindow::RowAt(POINT client) const {
    const LRESULT hit = ::SendMessageW(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(client.x, client.y));
    if (HIWORD(hit) != 0) return std::nullopt;  // beside the rows
    const int row = LOWORD(hit);
    // The check against rows_ also covers an empty list, for which no index is valid.
    if (row < 0 || row >= static_cast<int>(rows_.size())) return std::nullopt;
    return row;
}

// The list box's own pointer handling is replaced: the row under the pointer is the chosen one,
// and a click picks the row it lands on.
LRESULT ListWindow::OnListMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT client{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_MOUSEMOVE:
            // Windows sends WM_MOUSELEAVE once per request, so the flag is cleared there and the
            // next move asks again. A failed request is retried on the next move too.
            if (!trackingLeave_) {
                TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, list_, 0};
                trackingLeave_ = ::TrackMouseEvent(&track) != FALSE;
            }
            events_->OnPointerOverRow(RowAt(client));
            return 0;
        case WM_MOUSELEAVE:
            trackingLeave_ = false;
            events_->OnPointerLeave();
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            ::SetFocus(list_);
            return 0;
        case WM_LBUTTONUP:
            // Each release counts as a click, so a double click reports two.
            events_->OnClick(RowAt(client));
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYUP:
            if (OnListKey(message, wParam)) return 0;
            break;
        case WM_GETDLGCODE:
            // This keeps dialog-style key handling from taking the arrows, Enter and Escape before
            // OnListKey sees them.
            return DLGC_WANTALLKEYS;
    }
    return ::DefSubclassProc(list_, message, wParam, lParam);
}

// Every key goes to the list's behaviour (the hotkeys, the digits of a link's list, the arrows,
// Enter and Escape); none reaches the list box's own handling. True when the key was taken.
bool ListWindow::OnListKey(UINT message, WPARAM key) {
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    if (down) {
        events_->OnKeyDown(static_cast<int>(key));
    } else {
        events_->OnKeyUp(static_cast<int>(key));
    }
    // F10 alone would enter a menu there is none of; other system keys (Alt+F4) keep their
    // meaning.
    return message == WM_KEYDOWN || message == WM_KEYUP || key == VK_F10;
}

// --- Painting --------------------------------------------------------------------------------

void ListWindow::DrawRow(const DRAWITEMSTRUCT& item) {
    // An empty list box asks for its focus to be drawn with item -1.
    if (item.itemID == static_cast<UINT>(-1)) return;
    const int row = static_cast<int>(item.itemID);
    if (row >= static_cast<int>(rows_.size())) return;
    const ListRow& shown = rows_[static_cast<std::size_t>(row)];
    RECT r = item.rcItem;
    ::FillRect(item.hDC, &r, highlighted_ == row ? chosenBrush_.Get() : rowBrush_.Get());
    // Rows without a slot have no picture. The bound matters while SetRows is at work, because
    // rows_ is replaced before pictures_ is rebuilt.
    if (shown.slot && *shown.slot < static_cast<int>(pictures_.size())) {
        const int size = Scaled(kPictureSize);
        ::DrawIconEx(item.hDC, r.left + Scaled(kPictureLeft), r.top,
                     pictures_[static_cast<std::size_t>(*shown.slot)].Get(), size, size, 0, nullptr,
                     DI_NORMAL);
    }
    win32::ScopedSelectObject font(item.hDC, font_.Get());
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, Colour(shown.textColour));
    const std::wstring text = win32::ToWide(shown.text);
    ::TextOutW(item.hDC, r.left + Scaled(kTextLeft), r.top, text.c_str(),
               static_cast<int>(text.size()));
}

}  // namespace quillmere::ui
