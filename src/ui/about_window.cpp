#include "ui/about_window.h"

#include <windowsx.h>

#include "core/texts.h"
#include "platform/win32/wide.h"
#include "ui/controls.h"

#ifndef QUILLMERE_AUTHOR_PAGE_TEXT
#define QUILLMERE_AUTHOR_PAGE_TEXT "https://quillmere.example/"
#endif

namespace quillmere::ui {

namespace {

constexpr wchar_t kClassName[] = L"QuillmereAboutWindow";
constexpr wchar_t kFont[] = L"Tahoma";
constexpr int kClientWidth = 385;
constexpr int kClientHeight = 210;
constexpr int kDownloadButtonId = 300;
constexpr int kStatusLabelId = 301;
// Both requests together, redirects included, end within this.
constexpr std::chrono::milliseconds kCheckBudget{6000};
// Should a request outlast its time-outs all the same, the window stops waiting here and
// forgets the late answer.
constexpr UINT_PTR kCheckTimer = 1;
// Two seconds more than kCheckBudget, so a check that keeps to its budget answers before the timer
// fires.
constexpr UINT kCheckGiveUpMs = 8000;

constexpr DesignRect kIconRect{16, 22, 80, 80};
constexpr DesignRect kTitleRect{111, 22, 227, 35};
constexpr DesignRect kVersionRect{209, 63, 129, 33};
constexpr DesignRect kNoticeRect{166, 155, 211, 25};
constexpr DesignRect kButtonRect{280, 109, 97, 40};
constexpr DesignRect kLinkRect{127, 186, 250, 16};
constexpr int kStatusTop = 120;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;  // fixed border, close box only
constexpr int kStatusHeight = 16;

std::u16string StatusText(UpdateStatus status) {
    switch (status) {
        case UpdateStatus::CannotConnect:
            return Text(TextId::CannotConnect);
        case UpdateStatus::Latest:
            return Text(TextId::LatestVersion);
        case UpdateStatus::NotLatest:
            return Text(TextId::NotLatestVersion);
        // Leaves the switch instead of returning, so a value outside the enumeration also gets the
        // checking text.
        case UpdateStatus::Checking:
            break;
    }
    return Text(TextId::CheckingVersion);
}

}  // namespace

// An environment variable can replace the built-in address, but only with one that
// IsUsableAuthorPage accepts.
std::u16string AuthorPage() {
    wchar_t buffer[2048] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"QUILLMERE_AUTHOR_PAGE", buffer, 2048);
    // The call returns 0 for an unset variable and, for a value that does not fit, the size it
    // would need. From 2048 up the buffer therefore holds nothing usable.
    if (length > 0 && length < 2048) {
        const std::u16string fromTest = win32::FromWide(buffer, length);
        if (IsUsableAuthorPage(fromTest)) return fromTest;
    }
    // The wide literal in front turns the narrow macro text into a wide string when the two are
    // joined.
    return win32::FromWide(L"" QUILLMERE_AUTHOR_PAGE_TEXT);
}

AboutWindow::AboutWindow(const Theme& theme, std::u16string authorPage)
    : theme_(theme), authorPage_(std::move(authorPage)) {}

// The window still exists here, so a worker's last post finds it or a queue nobody reads.
AboutWindow::~AboutWindow() {
    for (Check& check : checks_) check.worker.Join();
}

// Not owned: it must show while the settings window is minimised.
bool AboutWindow::Create() {
    const std::wstring title = win32::ToWide(Text(TextId::AboutTitle));
    // A first guess, at the scale the program started with: the window's own is known only once
    // it exists, and may differ (another monitor, or the scale changed since the start).
    dpi_ = ::GetDpiForSystem();
    const SIZE frame = FrameSizeAtDpi(kClientWidth, kClientHeight, kStyle, 0, dpi_);
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    CreateArgs args;
    args.className = kClassName;
    args.title = title.c_str();
    args.style = kStyle;
    args.width = frame.cx;
    args.height = frame.cy;
    args.x = work.left + (work.right - work.left - args.width) / 2;
    args.y = work.top + (work.bottom - work.top - args.height) / 2;
    args.background = theme_.BackgroundBrush();
    captionIcon_ = LoadAppIcon(::GetSystemMetrics(SM_CXICON));
    smallIcon_ = LoadAppIcon(::GetSystemMetrics(SM_CXSMICON));
    args.icon = captionIcon_.Get();
    args.smallIcon = smallIcon_.Get();
    if (!Window::Create(args)) return false;
    UseDarkCaption(hwnd());
    CreateControls();
    FitToDpi(::GetDpiForWindow(hwnd()));
    return true;
}

void AboutWindow::CreateControls() {
    title_.Create(hwnd(), 1);
    title_.SetCaption(Text(TextId::ProductName));
    title_.SetFontColour(colour::kLime);
    version_.Create(hwnd(), 2);
    version_.SetCaption(texts::kVersionCaption);
    version_.SetFontColour(colour::kRed);
    notice_.Create(hwnd(), 3);
    notice_.SetCaption(texts::kNotice);
    notice_.SetFontColour(colour::kYellow);
    for (BevelLabel* label : {&title_, &version_, &notice_})
        label->SetBackground(Palette::kBackground);
    // Owner-drawn, so its face comes from DrawDownloadButton through WM_DRAWITEM. It starts hidden
    // because it belongs only to the NotLatest status.
    downloadButton_ = CreateControl(hwnd(), L"BUTTON", win32::ToWide(Text(TextId::DownloadLatest)),
                                    BS_OWNERDRAW | BS_MULTILINE | WS_TABSTOP, kDownloadButtonId);
    ::ShowWindow(downloadButton_, SW_HIDE);
    statusLabel_ = CreateControl(hwnd(), L"STATIC", L"", SS_NOPREFIX | SS_LEFT, kStatusLabelId);
}

// The frame around the client at `dpi`, centred where the first guess was, then laid out.
void AboutWindow::FitToDpi(UINT dpi) {
    const SIZE frame = FrameSizeAtDpi(kClientWidth, kClientHeight, kStyle, 0, dpi);
    RECT now{};
    ::GetWindowRect(hwnd(), &now);
    const int width = frame.cx;
    const int height = frame.cy;
    ::SetWindowPos(hwnd(), nullptr, (now.left + now.right - width) / 2,
                   (now.top + now.bottom - height) / 2, width, height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ApplyDpi(dpi);
}

void AboutWindow::ApplyDpi(UINT dpi) {
    // Falls back to 96, the scale at which design units equal pixels, when the DPI could not be
    // found. ShowStatus later divides by dpi_, so it must not be 0.
    dpi_ = dpi ? dpi : 96;
    icon_ = LoadAppIcon(ScaleForDpi(kIconRect.width, dpi_));
    PlaceControl(title_.hwnd(), kTitleRect, dpi_);
    title_.SetFont(kFont, 29, true, dpi_);
    PlaceControl(version_.hwnd(), kVersionRect, dpi_);
    version_.SetFont(kFont, 27, true, dpi_);
    PlaceControl(notice_.hwnd(), kNoticeRect, dpi_);
    notice_.SetFont(kFont, 21, true, dpi_);
    PlaceControl(downloadButton_, kButtonRect, dpi_);
    statusFont_.Reset(Theme::CreatePixelFont(kFont, 13, false, dpi_));
    linkFont_.Reset(Theme::CreatePixelFont(kFont, 13, false, dpi_));
    buttonFont_.Reset(Theme::CreatePixelFont(kFont, 12, false, dpi_));
    SetControlFont(downloadButton_, buttonFont_.Get());
    SetControlFont(statusLabel_, statusFont_.Get());
    // Comes last because it measures with the new status font and places the label by the new DPI;
    // the status itself stays the same.
    ShowStatus(status_);
}

void AboutWindow::Show() {
    if (!hwnd() && !Create()) {
        TellWindowCannotOpen();
        return;
    }
    // A hidden window hears of no scale change: the one it was laid out at is checked here.
    if (const UINT dpi = ::GetDpiForWindow(hwnd()); dpi != 0 && dpi != dpi_) FitToDpi(dpi);
    events_->OnShowing();
    // Shown from hidden, the window runs a new check (WM_SHOWWINDOW); shown again while open,
    // it only comes to the front.
    ::ShowWindow(hwnd(), SW_SHOW);
    ::SetForegroundWindow(hwnd());
}

WindowHandle AboutWindow::Handle() const {
    return win32::FromHwnd(hwnd());
}

void AboutWindow::StartCheck() {
    ShowStatus(UpdateStatus::Checking);
    ForgetFinishedChecks();
    if (!http_) http_ = std::make_unique<win32::WinHttpHead>();
    const std::uintptr_t number = ++checkNumber_;
    ::SetTimer(hwnd(), kCheckTimer, kCheckGiveUpMs, nullptr);
    Check& check = checks_.emplace_back();
    const bool started = check.worker.Start(
        [window = hwnd(), number, &http = *http_, page = authorPage_, &finished = check.finished] {
            const UpdateStatus status =
                CheckForUpdate(http.WithBudget(kCheckBudget), page, texts::kVersionCaption);
            finished = true;
            ::PostMessageW(window, kCheckDone, number, static_cast<LPARAM>(status));
        });
    // Without a thread there is no answer to wait for: the check could not reach the server.
    if (!started) {
        checks_.pop_back();
        ::KillTimer(hwnd(), kCheckTimer);
        ShowStatus(UpdateStatus::CannotConnect);
    }
}

// A finished worker has at most its post left to make, so joining it does not hold the window.
void AboutWindow::ForgetFinishedChecks() {
    checks_.remove_if([](Check& check) {
        if (!check.finished) return false;
        check.worker.Join();
        return true;
    });
}

// Changes the text, the button and the label's place together, so they agree for each status.
void AboutWindow::ShowStatus(UpdateStatus status) {
    status_ = status;
    const std::wstring text = win32::ToWide(StatusText(status));
    int width = 0;
    {
        // The inner scope ends in reverse order: the old font goes back into the DC first, then
        // the DC is released.
        win32::ScopedGetDC dc(hwnd());
        win32::ScopedSelectObject font(dc.Get(), statusFont_.Get());
        SIZE size{};
        ::GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
        // Back to design units, because PlaceControl scales by the DPI again: 180 pixels at 144
        // DPI become 120.
        width = ::MulDiv(size.cx, 96, static_cast<int>(dpi_));
    }
    RECT window{};
    ::GetWindowRect(hwnd(), &window);
    const StatusPlacement placement{
        ::MulDiv(window.right - window.left, 96, static_cast<int>(dpi_)), kVersionRect.left,
        kButtonRect.left};
    // The button first: whoever reads the new text finds the button as it goes with it. The
    // label is as wide as its text, as a label that sizes itself.
    ::ShowWindow(downloadButton_, status == UpdateStatus::NotLatest ? SW_SHOW : SW_HIDE);
    ::SetWindowTextW(statusLabel_, text.c_str());
    // The extra unit makes up for rounding: 101 pixels at 144 DPI become 67 units, which is only
    // 100.5 pixels, and the end of the text could be cut off.
    PlaceControl(statusLabel_,
                 {StatusTextLeft(status, width, placement), kStatusTop, width + 1, kStatusHeight},
                 dpi_);
    ::InvalidateRect(statusLabel_, nullptr, TRUE);
}

// Painting, hit testing and invalidation share this rectangle, so the link reacts where it is
// drawn. Right and bottom are scaled as whole edges, so the rounding of position and size does not
// add up.
RECT AboutWindow::LinkRect() const {
    return RECT{ScaleForDpi(kLinkRect.left, dpi_), ScaleForDpi(kLinkRect.top, dpi_),
                ScaleForDpi(kLinkRect.left + kLinkRect.width, dpi_),
                ScaleForDpi(kLinkRect.top + kLinkRect.height, dpi_)};
}

void AboutWindow::SetLinkHot(bool hot) {
    // Mouse moves that stay inside or outside the link stop here and cause no repainting.
    if (hot == linkHot_) return;
    linkHot_ = hot;
    if (hot) {
        // Windows sends WM_MOUSELEAVE once for each request, so it is asked for whenever the link
        // turns hot. Without it, a pointer leaving the window straight from the link would leave
        // it red.
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd(), 0};
        ::TrackMouseEvent(&track);
    }
    const RECT link = LinkRect();
    ::InvalidateRect(hwnd(), &link, TRUE);
}

LRESULT AboutWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SHOWWINDOW:
            if (wParam) StartCheck();
            break;
        case kCheckDone:
            // A check of an earlier showing has nothing to say any more.
            if (wParam == checkNumber_ && ::IsWindowVisible(hwnd())) {
                ::KillTimer(hwnd(), kCheckTimer);
                ShowStatus(static_cast<UpdateStatus>(lParam));
            }
            return 0;
        case WM_TIMER:
            if (wParam == kCheckTimer) {
                ::KillTimer(hwnd(), kCheckTimer);
                if (status_ == UpdateStatus::Checking) {
                    ++checkNumber_;
                    ShowStatus(UpdateStatus::CannotConnect);
                }
            }
            return 0;
        case WM_CLOSE:
            ::ShowWindow(hwnd(), SW_HIDE);  // closing only puts it away
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == kDownloadButtonId && HIWORD(wParam) == BN_CLICKED) {
                events_->OnPageChosen(DownloadPageUrl(authorPage_));
                ::ShowWindow(hwnd(), SW_HIDE);
            }
            return 0;
        case WM_CTLCOLORSTATIC:
            return PaintControlColours(reinterpret_cast<HDC>(wParam), theme_, false);
        case WM_DRAWITEM:
            DrawDownloadButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_MOUSEMOVE: {
            const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const RECT link = LinkRect();
            SetLinkHot(::PtInRect(&link, at) != FALSE);
            return 0;
        }
        case WM_MOUSELEAVE:
            linkHot_ = true;
            SetLinkHot(false);
            return 0;
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT && linkHot_) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
            break;
        case WM_LBUTTONUP: {
            const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const RECT link = LinkRect();
            if (::PtInRect(&link, at)) events_->OnPageChosen(authorPage_);
            return 0;
        }
        case WM_DPICHANGED:
            MoveToSuggestedRect(hwnd(), lParam);
            ApplyDpi(HIWORD(wParam));
            return 0;
        case WM_ERASEBKGND:
            return 1;
        default:
            break;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

void AboutWindow::PaintContent(HDC dc, const RECT& client) {
    ::FillRect(dc, &client, theme_.BackgroundBrush());
    // The width serves for both sides, as ApplyDpi loads icon_ for this same scaled size.
    const int iconSize = ScaleForDpi(kIconRect.width, dpi_);
    ::DrawIconEx(dc, ScaleForDpi(kIconRect.left, dpi_), ScaleForDpi(kIconRect.top, dpi_),
                 icon_.Get(), iconSize, iconSize, 0, nullptr, DI_NORMAL);
    ::SetBkMode(dc, TRANSPARENT);

    // Puts the previous font back when painting ends, so linkFont_ does not stay selected in a DC
    // it may outlive or be deleted under.
    win32::ScopedSelectObject linkFont(dc, linkFont_.Get());
    ::SetTextColor(dc, linkHot_ ? RGB(255, 0, 0) : RGB(255, 255, 255));
    const std::wstring link = win32::ToWide(authorPage_);
    RECT linkRect = LinkRect();
    // The rectangle is where a click opens the page; a font whose lines are taller than Tahoma's
    // (a substitute, or a scale the font's hinting rounds up) still shows its descenders below it.
    ::DrawTextW(dc, link.c_str(), static_cast<int>(link.size()), &linkRect,
                DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_NOCLIP);
}

void AboutWindow::DrawDownloadButton(const DRAWITEMSTRUCT& item) {
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    RECT r = item.rcItem;
    ::FillRect(item.hDC, &r, pressed ? theme_.AccentBrush() : theme_.SurfaceBrush());
    win32::ScopedSelectObject pen(item.hDC,
                                  (pressed || focused) ? theme_.AccentPen() : theme_.BorderPen());
    // Rectangle also fills its inside with the current brush; the null brush keeps the fill made
    // above.
    win32::ScopedSelectObject brush(item.hDC, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(item.hDC, r.left, r.top, r.right, r.bottom);
    // Two lines, centred as a block.
    const std::wstring caption = WindowText(item.hwndItem);
    win32::ScopedSelectObject font(item.hDC, buttonFont_.Get());
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, Palette::kText);
    // DT_CALCRECT draws nothing but changes the rectangle it is given, so a copy is measured and r
    // keeps the button's bounds.
    RECT measure = r;
    const int height = ::DrawTextW(item.hDC, caption.c_str(), static_cast<int>(caption.size()),
                                   &measure, DT_CENTER | DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
    RECT text = r;
    // DT_VCENTER works only for a single line, so the block is moved down by hand: text 30 high in
    // a button 40 high starts 5 below the top.
    text.top += (r.bottom - r.top - height) / 2;
    ::DrawTextW(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &text,
                DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
}

}  // namespace quillmere::ui
