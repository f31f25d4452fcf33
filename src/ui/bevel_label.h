#pragma once

#include <string>

#include "core/bevel_paint.h"
#include "platform/win32/scoped_win.h"
#include "ui/window.h"

namespace quillmere::ui {

// A label whose caption stands out in relief: a shadow copy towards one corner, a highlight copy
// one pixel towards the other, the face on top. Each setter repaints only on a change.
class BevelLabel final : public Window {
  public:
    // As a new label comes: 125 x 26, teal bold text of 20 points.
    static constexpr int kDefaultWidth = 125;
    static constexpr int kDefaultHeight = 26;

    bool Create(HWND parent, int id);

    void SetCaption(const std::u16string& caption);
    // A font given by its pixel height at 96 DPI.
    void SetFont(const wchar_t* face, int pixelHeight, bool bold, UINT dpi);
    void SetFontColour(ColourValue colour);
    void SetBackground(COLORREF colour);

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PaintContent(HDC dc, const RECT& client) override;

  private:
    void Repaint(bool changed);

    std::u16string caption_;
    ColourValue fontColour_ = colour::kTeal;
    COLORREF background_ = RGB(0, 0, 0);
    BevelStyle style_;
    win32::UniqueGdi<HFONT> font_;
};

// A colour as GDI takes it: a system colour looked up, the rest as it stands.
COLORREF ToColorRef(ColourValue colour);

}  // namespace quillmere::ui
