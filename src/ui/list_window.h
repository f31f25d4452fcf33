#pragma once

#include <optional>
#include <vector>

#include "engine/slot_image_list.h"
#include "engine/window_events.h"
#include "engine/window_views.h"
#include "ui/theme.h"
#include "ui/window.h"

namespace quillmere::ui {

// The browser list window: borderless and topmost, one owner-drawn row per slot with its picture,
// name and hotkey, that opens beside the icon, or at the pointer for a link, with the link's lines
// above. Closing it only hides it.
class ListWindow final : public Window, public ListWindowView {
  public:
    static constexpr int kDesignWidth = 273;
    static constexpr int kDesignHeight = 220;
    static constexpr int kRowHeight = 16;
    static constexpr int kPictureSize = 16;

    explicit ListWindow(const Theme& theme) : theme_(theme) {}
    // The engine's side; the window itself is made when the list first opens, since most runs
    // never open it.
    void Bind(ListWindowEvents& events, const SlotImageList& images);

    // ListWindowView
    WindowHandle Handle() const override;
    bool IsVisible() const override;
    std::int32_t Dpi() const override { return static_cast<std::int32_t>(dpi_); }
    Rect Bounds() const override;
    std::int32_t Height() const override;
    std::int32_t RowHeight() const override { return Scaled(kRowHeight); }
    void SetRows(const std::vector<ListRow>& rows) override;
    void Highlight(std::optional<int> row) override;
    void ScrollToRow(int row) override;
    void ShowAt(const Rect& bounds) override;
    void FocusList() override;
    void Hide() override;

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    bool EnsureCreated();
    static LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR self) noexcept;
    LRESULT OnListMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool OnListKey(UINT message, WPARAM key);
    std::optional<int> RowAt(POINT client) const;
    int Scaled(int pixels) const;
    void ApplyDpi(UINT dpi);
    void DrawRow(const DRAWITEMSTRUCT& item);

    const Theme& theme_;
    ListWindowEvents* events_ = nullptr;  // set by Create, before the first message
    const SlotImageList* images_ = nullptr;
    UINT dpi_ = 96;  // until the window exists, the system's, which it is made with
    HWND list_ = nullptr;
    bool trackingLeave_ = false;
    std::vector<ListRow> rows_;
    std::vector<win32::UniqueIcon> pictures_;  // one per slot, drawn at the DPI's size
    std::optional<int> highlighted_;
    win32::UniqueGdi<HFONT> font_;
    win32::UniqueGdi<HBRUSH> chosenBrush_;
    win32::UniqueGdi<HBRUSH> rowBrush_;
};

}  // namespace quillmere::ui
