#pragma once

#include "engine/window_views.h"

namespace quillmere {

// The browser list window as the parts see it that put the list away when something else takes
// over: the tracker, when another program comes to the front, and the settings window, when the
// program loses the activation. A list open for a link another program handed over is the
// user's to answer (the link would be lost with it), so while it is held their closing leaves it
// open; the list's own pick and Escape still close it.
class HeldListWindow final : public ListWindowView {
  public:
    explicit HeldListWindow(ListWindowView& window) : window_(window) {}
    HeldListWindow(const HeldListWindow&) = delete;
    HeldListWindow& operator=(const HeldListWindow&) = delete;

    void Hold(bool held) { held_ = held; }
    bool IsHeld() const { return held_; }

    WindowHandle Handle() const override { return window_.Handle(); }
    bool IsVisible() const override { return window_.IsVisible(); }
    std::int32_t Dpi() const override { return window_.Dpi(); }
    Rect Bounds() const override { return window_.Bounds(); }
    std::int32_t Height() const override { return window_.Height(); }
    std::int32_t RowHeight() const override { return window_.RowHeight(); }
    void SetRows(const std::vector<ListRow>& rows) override { window_.SetRows(rows); }
    void Highlight(std::optional<int> row) override { window_.Highlight(row); }
    void ScrollToRow(int row) override { window_.ScrollToRow(row); }
    void ShowAt(const Rect& bounds) override { window_.ShowAt(bounds); }
    void FocusList() override { window_.FocusList(); }
    void Hide() override {
        if (!held_) window_.Hide();
    }

  private:
    ListWindowView& window_;
    bool held_ = false;
};

}  // namespace quillmere
