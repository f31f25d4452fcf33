/*
 * Paints a caption in relief inside a child window that lets the mouse through. The setters store
 * caption, font and colours and mark the window for repainting, and PaintContent draws everything
 * afresh from those fields. A paint goes from back to front: background, plain caption, then the
 * copies that PaintBevel works out. The state is kept here rather than in the window, so setters
 * can run in any order once Create has made the window.
 */
#include "ui/bevel_label.h"

#include "platform/win32/wide.h"
#include "ui/theme.h"

namespace quillmere::ui {

namespace {

constexpr wchar_t kClassName[] = L"QuillmereBevelLabel";
constexpr int kDefaultPointSize = 20;

}  // namespace

COLORREF ToColorRef(ColourValue colour) {
    // The low byte of a flagged value is the index GetSysColor takes, so a system colour is looked
    // up afresh on each call.
    if ((colour & colour::kSystemFlag) == colour::kSystemFlag)
        return ::GetSysColor(static_cast<int>(colour & 0xFF));
    return colour & 0xFFFFFF;
}

bool BevelLabel::Create(HWND parent, int id) {
    CreateArgs args;
    args.className = kClassName;
    args.style = WS_CHILD | WS_VISIBLE;
    args.x = args.y = 0;
    args.width = kDefaultWidth;
    args.height = kDefaultHeight;
    args.parent = parent;
    if (!Window::Create(args)) return false;
    ::SetWindowLongPtrW(hwnd(), GWLP_ID, id);
    const UINT dpi = ::GetDpiForWindow(hwnd());
    // A negative height asks for the height of the characters without internal leading. 20 points
    // at 96 DPI give MulDiv(20, 96, 72) = 27 pixels, at 144 DPI 40.
    font_.Reset(::CreateFontW(-::MulDiv(kDefaultPointSize, static_cast<int>(dpi ? dpi : 96), 72), 0,
                              0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                              DEFAULT_PITCH, L"Tahoma"));
    return true;
}

void BevelLabel::SetCaption(const std::u16string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    ::SetWindowTextW(hwnd(), win32::ToWide(caption).c_str());
    Repaint(true);
}

void BevelLabel::SetFont(const wchar_t* face, int pixelHeight, bool bold, UINT dpi) {
    // Nothing is compared here, so each call makes a new font and repaints.
    font_.Reset(Theme::CreatePixelFont(face, pixelHeight, bold, dpi));
    Repaint(true);
}

void BevelLabel::SetFontColour(ColourValue colour) {
    if (colour == fontColour_) return;
    fontColour_ = colour;
    Repaint(true);
}

void BevelLabel::SetBackground(COLORREF colour) {
    if (colour == background_) return;
    background_ = colour;
    Repaint(true);
}

void BevelLabel::Repaint(bool changed) {
    // Without the check for a window, InvalidateRect on a null handle would invalidate every
    // window on the desktop.
    if (changed && hwnd()) ::InvalidateRect(hwnd(), nullptr, TRUE);
}

LRESULT BevelLabel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the paint fills the background itself
        // PaintContent picks its colours by the enabled state, so a change of that state needs a
        // new paint.
        case WM_ENABLE:
            Repaint(true);
            return 0;
        case WM_NCHITTEST:
            return HTTRANSPARENT;  // clicks belong to the window under the label
        default:
            return Window::HandleMessage(message, wParam, lParam);
    }
}

void BevelLabel::PaintContent(HDC dc, const RECT& client) {
    // The plain label first: its background and its caption, accelerator underline included.
    const win32::UniqueGdi<HBRUSH> background(::CreateSolidBrush(background_));
    ::FillRect(dc, &client, background.Get());
    win32::ScopedSelectObject font(dc, font_.Get());
    ::SetBkMode(dc, TRANSPARENT);
    const bool enabled = ::IsWindowEnabled(hwnd()) != FALSE;
    const std::wstring caption = win32::ToWide(caption_);
    RECT plain = client;
    ::SetTextColor(dc, ToColorRef(enabled ? fontColour_ : colour::kGrayText));
    ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &plain,
                DT_LEFT | DT_TOP | DT_SINGLELINE);

    // Then the relief, each copy plain text at its offset, cut off at the label's edges.
    const BevelPaint paint = PaintBevel(caption_, style_, fontColour_, enabled);
    const std::wstring text = win32::ToWide(paint.text);
    // The background mode is still transparent, so a later copy covers an earlier one only where
    // its own strokes fall. The order of the draws therefore decides which copy ends on top.
    for (const TextDraw& draw : paint.draws) {
        ::SetTextColor(dc, ToColorRef(draw.colour));
        ::TextOutW(dc, draw.x, draw.y, text.c_str(), static_cast<int>(text.size()));
    }
}

}  // namespace quillmere::ui
