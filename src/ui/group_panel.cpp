/*
 * Draws a caption and rounded frame around child controls, and keeps a vertical scroll position
 * for content taller than the panel. Messages from the children go to the window given as notify,
 * while the panel's own scroll bar is handled here. Scroll input and range changes both end in
 * ScrollTo, which clamps the position and reports a change through onScrolled. The panel moves no
 * child itself, so whoever sets onScrolled has to shift the content.
 */
#include "ui/group_panel.h"

#include <algorithm>

namespace quillmere::ui {

namespace {

constexpr wchar_t kClassName[] = L"QuillmereGroupPanel";
constexpr int kLineStep = 10;

}  // namespace

bool GroupPanel::Create(HWND parent, const std::wstring& caption) {
    caption_ = caption;
    CreateArgs args;
    args.className = kClassName;
    args.title = caption.c_str();
    // The scroll bar exists only when the style asks for it; WS_EX_CONTROLPARENT below lets Tab
    // navigation reach the controls inside the panel.
    args.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | (style_.scrolls ? WS_VSCROLL : 0);
    args.exStyle = WS_EX_CONTROLPARENT;
    args.x = args.y = args.width = args.height = 0;
    args.parent = parent;
    args.background = theme_.BackgroundBrush();
    return Window::Create(args);
}

void GroupPanel::SetCaption(const std::wstring& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    ::InvalidateRect(hwnd(), nullptr, TRUE);
}

int GroupPanel::ClientHeight() const {
    RECT client{};
    ::GetClientRect(hwnd(), &client);
    return client.bottom;
}

void GroupPanel::SetScrollRange(int contentHeight) {
    contentHeight_ = contentHeight;
    SCROLLINFO info{sizeof(info)};
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    // The range includes both ends, hence the minus one. With content 500 high and a client height
    // of 200, nMax is 499 and the thumb stops at 499 - 200 + 1 = 300, the same limit ScrollTo
    // computes.
    info.nMax = std::max(0, contentHeight - 1);
    info.nPage = static_cast<UINT>(std::max(0, ClientHeight()));
    ::SetScrollInfo(hwnd(), SB_VERT, &info, TRUE);
    // Clamps the old position to the new range: at 300, content shrinking to 250 in a client
    // height of 200 moves it to 50 and calls onScrolled.
    ScrollTo(scrollPosition_);
}

void GroupPanel::ScrollTo(int position) {
    const int limit = std::max(0, contentHeight_ - ClientHeight());
    const int clamped = std::clamp(position, 0, limit);
    ::SetScrollPos(hwnd(), SB_VERT, clamped, TRUE);
    if (clamped == scrollPosition_) return;
    // Stored before the callback, so a handler that reads ScrollPosition sees the new value.
    scrollPosition_ = clamped;
    if (onScrolled) onScrolled(scrollPosition_);
}

LRESULT GroupPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
        case WM_NOTIFY:
        case WM_HSCROLL:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
            // Sent rather than posted because the answer matters: the colour messages return the
            // brush the child is painted with.
            return ::SendMessageW(notify_, message, wParam, lParam);
        case WM_VSCROLL: {
            SCROLLINFO info{sizeof(info)};
            info.fMask = SIF_ALL;
            ::GetScrollInfo(hwnd(), SB_VERT, &info);
            int position = scrollPosition_;
            switch (LOWORD(wParam)) {
                case SB_LINEUP:
                    position -= kLineStep;
                    break;
                case SB_LINEDOWN:
                    position += kLineStep;
                    break;
                case SB_PAGEUP:
                    position -= static_cast<int>(info.nPage);
                    break;
                case SB_PAGEDOWN:
                    position += static_cast<int>(info.nPage);
                    break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION:
                    // The full 32-bit track position; the one packed into wParam has only 16 bits.
                    position = info.nTrackPos;
                    break;
                case SB_TOP:
                    position = 0;
                    break;
                case SB_BOTTOM:
                    // Past the last valid position on purpose, as ScrollTo clamps it.
                    position = contentHeight_;
                    break;
                default:
                    break;
            }
            ScrollTo(position);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // PaintContent fills everything
        default:
            return Window::HandleMessage(message, wParam, lParam);
    }
}

void GroupPanel::PaintContent(HDC dc, const RECT& client) {
    ::FillRect(dc, &client, theme_.BackgroundBrush());
    if (!style_.framed) return;
    win32::ScopedSelectObject font(
        dc, captionFont_ ? static_cast<HGDIOBJ>(captionFont_) : ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    // The frame's top edge runs through the middle of the caption: a text height of 16 puts it 8
    // pixels down.
    const int captionMiddle = metrics.tmHeight / 2;

    win32::ScopedSelectObject selectPen(dc, theme_.BorderPen());
    win32::ScopedSelectObject selectBrush(dc, ::GetStockObject(NULL_BRUSH));
    ::RoundRect(dc, client.left, client.top + captionMiddle, client.right, client.bottom, 6, 6);

    SIZE extent{};
    ::GetTextExtentPoint32W(dc, caption_.c_str(), static_cast<int>(caption_.size()), &extent);
    // Blanks the frame line behind the caption, so it must follow RoundRect. Text 40 wide gives a
    // gap from 6 to 54 with the text from 10 to 50, leaving 4 pixels on each side.
    RECT label{client.left + 6, client.top, client.left + 14 + extent.cx,
               client.top + metrics.tmHeight};
    ::FillRect(dc, &label, theme_.BackgroundBrush());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, style_.captionColour);
    ::TextOutW(dc, label.left + 4, label.top, caption_.c_str(), static_cast<int>(caption_.size()));
}

}  // namespace quillmere::ui
