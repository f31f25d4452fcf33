#include "ui/icon_window.h"

#include <windowsx.h>

#include <algorithm>

#include "core/texts.h"
#include "platform/win32/wide.h"
#include "ui/controls.h"
#include "ui/icon_bitmap.h"

namespace quillmere::ui {

namespace {

constexpr wchar_t kClassName[] = L"QuillmereIconWindow";
constexpr wchar_t kHintFace[] = L"Tahoma";
constexpr int kLabelId = 1;
constexpr int kTargetId = 2;
constexpr UINT kHintFormat = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;

HWND CreatePicture(HWND parent, int id) {
    // Owner-drawn statics answer HTTRANSPARENT: the pointer's messages reach the window itself.
    return ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_OWNERDRAW, 0, 0, 0, 0, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             ::GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

bool IconWindow::Create(HWND owner, IconWindowEvents& events) {
    events_ = &events;
    transparentBrush_.Reset(::CreateSolidBrush(kTransparent));
    hintBrush_.Reset(::CreateSolidBrush(kHintBackground));
    CreateArgs args;
    args.className = kClassName;
    args.title = L"";
    args.style = WS_POPUP | WS_CLIPCHILDREN;
    args.exStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    args.x = args.y = 0;
    args.width = kWidth;
    args.height = kHeight;
    args.parent = owner;
    args.background = transparentBrush_.Get();
    if (!Window::Create(args)) return false;
    ::SetLayeredWindowAttributes(hwnd(), kTransparent, 0, LWA_COLORKEY);
    label_ = CreatePicture(hwnd(), kLabelId);
    target_ = CreatePicture(hwnd(), kTargetId);
    if (!label_ || !target_) return false;
    ApplyDpi(::GetDpiForWindow(hwnd()));

    // Links can be dropped anywhere on the window.
    dropTarget_.Reset(new LinkDropTarget(events));
    if (FAILED(::RegisterDragDrop(hwnd(), dropTarget_.Get()))) dropTarget_.Reset();
    return true;
}

int IconWindow::Scaled(int pixels) const {
    return ScaleForDpi(pixels, dpi_);
}

void IconWindow::ApplyDpi(UINT dpi) {
    const UINT oldDpi = dpi_;
    RECT old{};
    ::GetClientRect(hwnd(), &old);
    dpi_ = dpi ? dpi : 96;
    icon_ = LoadAppIcon(Scaled(kIconSize));
    targetIcon_ = TargetPicture();
    hintFont_.Reset(Theme::CreatePixelFont(kHintFace, kHintPixelHeight, false, dpi_));
    const int width = Scaled(kWidth);
    ::SetWindowPos(hwnd(), nullptr, 0, 0, width, Scaled(kIconSize) + LabelHeight(),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The target's picture sits directly left of the program's icon, the hint below both.
    ::SetWindowPos(target_, nullptr, width / 2 - Scaled(kIconSize), 0, Scaled(kIconSize),
                   Scaled(kIconSize), SWP_NOZORDER | SWP_NOACTIVATE);
    if (idleLabel_) {
        // The idle hint stays at the right edge when it was there, and elsewhere keeps its place
        // in proportion: its text's width does not follow the scale exactly.
        const SIZE size = IdleLabelSize();
        RECT label{};
        ::GetWindowRect(label_, &label);
        ::MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&label), 2);
        const int left = label.right >= old.right ? width - size.cx
                                                  : ::MulDiv(label.left, static_cast<int>(dpi_),
                                                             static_cast<int>(oldDpi));
        PlaceLabel(std::max(0, std::min<int>(left, width - size.cx)), Scaled(kIconSize), size.cx,
                   size.cy);
    } else {
        PlaceLabel(0, Scaled(kIconSize), width, LabelHeight());
    }
    ::InvalidateRect(hwnd(), nullptr, TRUE);
}

win32::UniqueIcon IconWindow::TargetPicture() const {
    return targetImage_ ? CreateIconFromImage(*targetImage_, Scaled(kIconSize))
                        : win32::UniqueIcon{};
}

RECT IconWindow::IconRect() const {
    RECT client{};
    ::GetClientRect(hwnd(), &client);
    const int left = (client.right - client.left) / 2;
    return RECT{left, 0, left + Scaled(kIconSize), Scaled(kIconSize)};
}

bool IconWindow::IsOnIcon(POINT client) const {
    const RECT icon = IconRect();
    return ::PtInRect(&icon, client) != FALSE;
}

// --- IconWindowView --------------------------------------------------------------------------

WindowHandle IconWindow::Handle() const {
    return win32::FromHwnd(hwnd());
}

std::int32_t IconWindow::Width() const {
    const Rect bounds = Bounds();
    return bounds.Width();
}

Rect IconWindow::Bounds() const {
    RECT r{};
    ::GetWindowRect(hwnd(), &r);
    return Rect{r.left, r.top, r.right, r.bottom};
}

bool IconWindow::IsVisible() const {
    return ::IsWindowVisible(hwnd()) != FALSE;
}

// Only what the user can see counts: hidden top-most windows (tooltips the system keeps for
// later) and cloaked ones lie above the icon for good, and raising it past them every tick would
// also push it through the top-most windows that are shown.
bool IconWindow::HasWindowAbove() const {
    if (wineRestack_.IsSettling(::GetTickCount64())) return true;
    for (HWND above = ::GetWindow(hwnd(), GW_HWNDPREV); above;
         above = ::GetWindow(above, GW_HWNDPREV)) {
        if (::IsWindowVisible(above) && !win32::IsCloaked(above)) return true;
    }
    return false;
}

void IconWindow::FrontWindowChanged() {
    wineRestack_.FrontWindowChanged(::GetTickCount64());
}

void IconWindow::ShowOnTopAt(Point topLeft) {
    // Raising a window that is already the top one changes nothing the system can see, so Wine
    // would never restack its X window under a window the X server mapped above it meanwhile.
    if (wineRestack_.IsSettling(::GetTickCount64()))
        ::SetWindowPos(hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    ::SetWindowPos(hwnd(), HWND_TOPMOST, topLeft.x, topLeft.y, 0, 0,
                   SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_SHOWWINDOW);
}

void IconWindow::Show() {
    // Raised and shown in one call that never activates: the browser keeps the keyboard focus.
    ::SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void IconWindow::Hide() {
    if (events_) events_->OnClosing();
    pointerOnIcon_ = false;
    ::ShowWindow(hwnd(), SW_HIDE);
}

// The hint's two lines at their design height, or taller where the font's lines are: a face that
// stands in for Tahoma, or the one the system links for Japanese, may have taller lines at a scale.
int IconWindow::LabelHeight() const {
    win32::ScopedGetDC dc(label_);
    win32::ScopedSelectObject font(dc.Get(), hintFont_.Get());
    TEXTMETRICW metrics{};
    const int lines = ::GetTextMetricsW(dc.Get(), &metrics) ? 2 * metrics.tmHeight : 0;
    return std::max(Scaled(kLabelHeight), lines);
}

SIZE IconWindow::IdleLabelSize() const {
    win32::ScopedGetDC dc(label_);
    win32::ScopedSelectObject font(dc.Get(), hintFont_.Get());
    const std::wstring text = win32::ToWide(Text(TextId::ProductName));
    RECT r{0, 0, 0, 0};
    ::DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &r,
                DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

void IconWindow::PlaceLabel(int left, int top, int width, int height) {
    ::SetWindowPos(label_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void IconWindow::ShowIdleHint(IdleHintPlace place) {
    idleLabel_ = true;
    ::SetWindowTextW(label_, win32::ToWide(Text(TextId::ProductName)).c_str());
    const SIZE size = IdleLabelSize();
    int left = Width() - size.cx;
    if (place == IdleHintPlace::WhereItWas) {
        RECT label{};
        ::GetWindowRect(label_, &label);
        ::MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&label), 2);
        left = label.left;
    }
    if (place == IdleHintPlace::RightEdge) ::ShowWindow(target_, SW_HIDE);
    PlaceLabel(left, Scaled(kIconSize), size.cx, size.cy);
    ::InvalidateRect(label_, nullptr, TRUE);
    ::ShowWindow(label_, SW_SHOWNA);
}

void IconWindow::ShowComposedHint(const std::optional<IconImage>& target,
                                  const std::u16string& text) {
    idleLabel_ = false;
    targetImage_ = target;
    targetIcon_ = TargetPicture();
    ::InvalidateRect(target_, nullptr, TRUE);
    ::ShowWindow(target_, SW_SHOWNA);
    ::SetWindowTextW(label_, win32::ToWide(text).c_str());
    PlaceLabel(0, Scaled(kIconSize), Width(), Bounds().Height() - Scaled(kIconSize));
    ::InvalidateRect(label_, nullptr, TRUE);
    ::ShowWindow(label_, SW_SHOWNA);
}

void IconWindow::HideHintAndTargetImage() {
    ::ShowWindow(target_, SW_HIDE);
    ::ShowWindow(label_, SW_HIDE);
}

void IconWindow::HideTargetImage() {
    ::ShowWindow(target_, SW_HIDE);
}

// --- Messages --------------------------------------------------------------------------------

LRESULT IconWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT client{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_MOUSEMOVE:
            OnMouseMove(client, wParam);
            return 0;
        case WM_MOUSELEAVE:
            if (pointerOnIcon_) LeaveIcon();
            return 0;
        case WM_LBUTTONDOWN:
            OnButtonDown(MouseButton::Left, client);
            return 0;
        case WM_RBUTTONDOWN:
            OnButtonDown(MouseButton::Right, client);
            return 0;
        case WM_MBUTTONDOWN:
            OnButtonDown(MouseButton::Middle, client);
            return 0;
        case WM_LBUTTONUP:
            OnLeftButtonUp(client);
            return 0;
        case WM_CAPTURECHANGED:
            // The system move takes the capture: its release is no click.
            leftPressed_ = false;
            return 0;
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item.hwndItem == label_) DrawLabel(item);
            if (item.hwndItem == target_) DrawTarget(item);
            return TRUE;
        }
        case WM_CLOSE:
            Hide();  // closing only puts it away
            return 0;
        case WM_DPICHANGED:
            // The system's rectangle is on the monitor whose scale the window now has: a window
            // left where it was may be judged on the other monitor again, and flip back.
            MoveToSuggestedRect(hwnd(), lParam);
            ApplyDpi(HIWORD(wParam));
            return 0;
        case WM_DESTROY:
            if (dropTarget_) {
                ::RevokeDragDrop(hwnd());
                dropTarget_.Reset();
            }
            return 0;
        default:
            return Window::HandleMessage(message, wParam, lParam);
    }
}

void IconWindow::OnMouseMove(POINT client, WPARAM keys) {
    const bool onIcon = IsOnIcon(client);
    if (onIcon && !pointerOnIcon_) {
        pointerOnIcon_ = true;
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd(), 0};
        ::TrackMouseEvent(&track);
        events_->OnPointerEnter();
    } else if (!onIcon && pointerOnIcon_) {
        LeaveIcon();
    }
    // A press on the icon keeps its moves, wherever the pointer goes.
    if (!onIcon && !leftPressed_) return;
    POINT screen = client;
    ::ClientToScreen(hwnd(), &screen);
    // The move message's button flag also reports a button that went down on another window:
    // under Wine the icon sees such moves while a link dragged from the browser is over it, and
    // taking them for a drag of the icon would start the system's move with no press to end it.
    const bool heldFromAPressOnTheIcon = leftPressed_ && (keys & MK_LBUTTON) != 0;
    events_->OnPointerMove(heldFromAPressOnTheIcon, Point{screen.x, screen.y});
}

void IconWindow::LeaveIcon() {
    pointerOnIcon_ = false;
    events_->OnPointerLeave();
}

void IconWindow::OnButtonDown(MouseButton button, POINT client) {
    if (!IsOnIcon(client)) return;
    if (button == MouseButton::Left) {
        ::SetCapture(hwnd());
        leftPressed_ = true;
    }
    POINT screen = client;
    ::ClientToScreen(hwnd(), &screen);
    events_->OnButtonDown(button, Point{screen.x, screen.y});
}

void IconWindow::OnLeftButtonUp(POINT client) {
    if (!leftPressed_) return;
    leftPressed_ = false;
    ::ReleaseCapture();
    if (IsOnIcon(client)) events_->OnClick();
}

// --- Painting --------------------------------------------------------------------------------

void IconWindow::PaintContent(HDC dc, const RECT& client) {
    ::FillRect(dc, &client, transparentBrush_.Get());
    const RECT icon = IconRect();
    ::DrawIconEx(dc, icon.left, icon.top, icon_.Get(), icon.right - icon.left,
                 icon.bottom - icon.top, 0, nullptr, DI_NORMAL);
}

void IconWindow::DrawLabel(const DRAWITEMSTRUCT& item) {
    RECT r = item.rcItem;
    ::FillRect(item.hDC, &r, hintBrush_.Get());
    const std::wstring text = WindowText(label_);
    win32::ScopedSelectObject font(item.hDC, hintFont_.Get());
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, kHintText);
    ::DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &r,
                kHintFormat | (idleLabel_ ? DT_SINGLELINE : 0));
}

void IconWindow::DrawTarget(const DRAWITEMSTRUCT& item) {
    const RECT& r = item.rcItem;
    ::FillRect(item.hDC, &r, transparentBrush_.Get());
    const HICON picture = targetIcon_ ? targetIcon_.Get() : icon_.Get();
    ::DrawIconEx(item.hDC, r.left, r.top, picture, r.right - r.left, r.bottom - r.top, 0, nullptr,
                 DI_NORMAL);
}

}  // namespace quillmere::ui
