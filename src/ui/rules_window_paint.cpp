// The rules window's own drawing: its rows, the browsers of its editor, the test line's picture.

#include <algorithm>

#include "platform/win32/wide.h"
#include "ui/rules_window.h"
#include "ui/rules_window_layout.h"

namespace quillmere::ui {

using namespace rules_layout;

void RulesWindow::PaintContent(HDC dc, const RECT& client) {
    // A line between the rules and the test line, which changes nothing.
    const int y = Scaled(kSeparatorTop);
    RECT line{Scaled(10), y, client.right - Scaled(10), y + std::max(1, Scaled(1))};
    ::FillRect(dc, &line, theme_.SurfaceBrush());
    // The picture comes from the last test result. When PictureOf has none to give, the place
    // beside the result text stays background.
    if (HICON picture = PictureOf(test_.slot)) {
        const RECT place = ResultPictureRect();
        ::DrawIconEx(dc, place.left, place.top, picture, Scaled(kPictureSize), Scaled(kPictureSize),
                     0, nullptr, DI_NORMAL);
    }
}

void RulesWindow::DrawRule(const DRAWITEMSTRUCT& item) {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    ::FillRect(item.hDC, &item.rcItem, selected ? theme_.AccentBrush() : theme_.SurfaceBrush());
    // Windows asks for an empty or unselected item with itemID -1, which as an unsigned number is
    // beyond any row. The background is already filled by then, so nothing more is due.
    if (item.itemID >= rows_.size()) return;
    const RuleRow& row = rows_[item.itemID];
    const bool winner = test_.winner == item.itemID;
    if (winner) {
        // The test line's winner: framed, and marked at its left edge, chosen or not.
        win32::ScopedSelectObject pen(item.hDC,
                                      selected ? ::GetStockObject(WHITE_PEN) : theme_.AccentPen());
        win32::ScopedSelectObject brush(item.hDC, ::GetStockObject(NULL_BRUSH));
        // The frame is nested one-pixel outlines, two at 96 DPI and three at 150 %. The null brush
        // selected above keeps them from painting over the row's fill.
        for (int inset = 0; inset < std::max(1, Scaled(2)); ++inset)
            ::Rectangle(item.hDC, item.rcItem.left + inset, item.rcItem.top + inset,
                        item.rcItem.right - inset, item.rcItem.bottom - inset);
        RECT mark{item.rcItem.left, item.rcItem.top, item.rcItem.left + Scaled(4),
                  item.rcItem.bottom};
        ::FillRect(
            item.hDC, &mark,
            selected ? static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)) : theme_.AccentBrush());
    }
    ::SetBkMode(item.hDC, TRANSPARENT);
    const COLORREF muted = selected ? Palette::kText : Palette::kMutedText;
    // Takes left and right in 96 DPI pixels from the row's left edge and scales them itself, so
    // callers must pass unscaled columns.
    const auto draw = [&](const std::u16string& text, int left, int right, COLORREF colour) {
        RECT r{item.rcItem.left + Scaled(left), item.rcItem.top, item.rcItem.left + Scaled(right),
               item.rcItem.bottom};
        ::SetTextColor(item.hDC, colour);
        const std::wstring wide = win32::ToWide(text);
        ::DrawTextW(item.hDC, wide.c_str(), static_cast<int>(wide.size()), &r,
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    };
    const bool ready = row.state == RuleRow::State::Ready;
    // Starting at 8 clears the winner's mark, which is 4 wide; ending at 244 leaves a gap of 6
    // before the program column.
    draw(row.pattern, kPatternColumn + 2, kProgramColumn - 6, Palette::kText);
    draw(row.program, kProgramColumn, kBrowserColumn - 6, Palette::kText);
    int textLeft = kBrowserColumn;
    if (HICON picture = PictureOf(row.slot)) {
        const int size = Scaled(kPictureSize);
        const int top = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - size) / 2;
        ::DrawIconEx(item.hDC, item.rcItem.left + Scaled(kBrowserColumn), top, picture, size, size,
                     0, nullptr, DI_NORMAL);
        // With a picture the text starts at 404 + 20 + 6 = 430, without one at 404.
        textLeft += kPictureSize + 6;
    }
    RECT client{};
    ::GetClientRect(list_, &client);
    // The client width leaves out a scroll bar. It is in real pixels, so it goes back to 96 DPI
    // before draw scales it again: 927 at 144 DPI gives 618, less 4 is 614, drawn at 921.
    const int right = ::MulDiv(client.right, 96, static_cast<int>(dpi_)) - 4;
    draw(row.browser, textLeft, right, ready ? Palette::kText : muted);
}

void RulesWindow::DrawChoice(const DRAWITEMSTRUCT& item) {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    // Disabled wins over selected: a greyed-out choice gets neither the accent fill nor the bright
    // text.
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    ::FillRect(item.hDC, &item.rcItem,
               selected && !disabled ? theme_.AccentBrush() : theme_.SurfaceBrush());
    // A combo box without a selection draws its closed field with itemID -1, which ends here with
    // just the background.
    if (item.itemID >= choices_.size()) return;
    const RuleBrowserChoice& choice = choices_[item.itemID];
    RECT text = item.rcItem;
    text.left += Scaled(4);
    const int size = Scaled(kPictureSize);
    if (HICON picture = PictureOf(choice.slot)) {
        const int top = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - size) / 2;
        ::DrawIconEx(item.hDC, text.left, top, picture, size, size, 0, nullptr, DI_NORMAL);
    }
    // The text moves over even when there is no picture, so the captions of all choices line up.
    text.left += size + Scaled(6);
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, disabled ? Palette::kMutedText : Palette::kText);
    const std::wstring caption = win32::ToWide(choice.caption);
    ::DrawTextW(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &text,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace quillmere::ui
