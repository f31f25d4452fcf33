#pragma once

#include <string>

#include "engine/window_events.h"
#include "engine/window_views.h"
#include "platform/win32/window_state.h"
#include "ui/link_drop_target.h"
#include "ui/theme.h"
#include "ui/window.h"
#include "ui/wine_restack.h"

namespace quillmere::ui {

// The floating icon window: a borderless, topmost, never-activated window whose pure green is
// see-through, so only the program's icon, the target browser's picture and the hint label show
// on the browser's top edge. The program's icon takes the pointer's events; the whole window
// takes dropped links.
class IconWindow final : public Window, public IconWindowView {
  public:
    // Sizes at 96 DPI, scaled to the monitor's DPI.
    static constexpr int kWidth = 158;       // as wide as the hint
    static constexpr int kIconSize = 32;     // the program's icon and the target's picture
    static constexpr int kLabelHeight = 30;  // the hint's two lines
    static constexpr int kHeight = kIconSize + kLabelHeight;
    static constexpr int kHintPixelHeight = 12;
    static constexpr COLORREF kTransparent = RGB(0, 255, 0);
    static constexpr COLORREF kHintBackground = RGB(0, 0, 0);
    static constexpr COLORREF kHintText = RGB(156, 214, 253);

    explicit IconWindow(const Theme& theme) : theme_(theme) {}
    bool Create(HWND owner, IconWindowEvents& events);

    // IconWindowView
    WindowHandle Handle() const override;
    std::int32_t Width() const override;
    Rect Bounds() const override;
    std::int32_t Dpi() const override { return static_cast<std::int32_t>(dpi_); }
    bool IsVisible() const override;
    bool HasWindowAbove() const override;
    void FrontWindowChanged() override;
    void ShowOnTopAt(Point topLeft) override;
    void Show() override;
    void Hide() override;
    void ShowIdleHint(IdleHintPlace place) override;
    void ShowComposedHint(const std::optional<IconImage>& target,
                          const std::u16string& text) override;
    void HideHintAndTargetImage() override;
    void HideTargetImage() override;

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PaintContent(HDC dc, const RECT& client) override;

  private:
    int Scaled(int pixels) const;
    RECT IconRect() const;
    bool IsOnIcon(POINT client) const;
    void ApplyDpi(UINT dpi);
    win32::UniqueIcon TargetPicture() const;
    void PlaceLabel(int left, int top, int width, int height);
    int LabelHeight() const;
    SIZE IdleLabelSize() const;
    void OnMouseMove(POINT client, WPARAM keys);
    void OnButtonDown(MouseButton button, POINT client);
    void OnLeftButtonUp(POINT client);
    void LeaveIcon();
    void DrawLabel(const DRAWITEMSTRUCT& item);
    void DrawTarget(const DRAWITEMSTRUCT& item);

    const Theme& theme_;
    IconWindowEvents* events_ = nullptr;              // set by Create, before the first message
    win32::ScopedComPtr<LinkDropTarget> dropTarget_;  // registered with OLE while the window lives
    UINT dpi_ = 96;
    HWND label_ = nullptr;   // the hint: its text is the label's own, so it can be read out
    HWND target_ = nullptr;  // the target browser's picture
    bool idleLabel_ = true;
    bool pointerOnIcon_ = false;
    WineRestackAfterFrontChange wineRestack_{win32::RunsUnderWine()};
    bool leftPressed_ = false;  // a left press on the icon holds the capture until released
    win32::UniqueIcon icon_;
    std::optional<IconImage> targetImage_;  // kept to remake its picture at a new scale
    win32::UniqueIcon targetIcon_;
    win32::UniqueGdi<HBRUSH> transparentBrush_;
    win32::UniqueGdi<HBRUSH> hintBrush_;
    win32::UniqueGdi<HFONT> hintFont_;
};

}  // namespace quillmere::ui
