#pragma once

#include <functional>

#include "engine/window_views.h"
#include "ui/theme.h"
#include "ui/window.h"

namespace quillmere::ui {

// The floating icon window: a borderless, topmost, never-activated window whose pure green is
// see-through, so only the program's icon shows on the browser's top edge.
class IconWindow final : public Window, public IconWindowView {
public:
    static constexpr int kWidth = 158;   // at 96 DPI: as wide as the hint
    static constexpr int kHeight = 62;   // the target image above the hint
    static constexpr COLORREF kTransparent = RGB(0, 255, 0);

    explicit IconWindow(const Theme& theme) : theme_(theme) {}
    bool Create(HWND owner);

    WindowHandle Handle() const override;
    std::int32_t Width() const override;
    bool IsVisible() const override;
    void MoveTo(std::int32_t left, std::int32_t top) override;
    void Show() override;
    void Hide() override;
    void HideHintAndTargetImage() override;

    // A right-button press on the icon, with the pointer's screen position: the icon menu.
    std::function<void(POINT)> onRightPress;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PaintContent(HDC dc, const RECT& client) override;

private:
    void ApplyDpi(UINT dpi);

    const Theme& theme_;
    UINT dpi_ = 96;
    win32::UniqueIcon icon_;
    win32::UniqueGdi<HBRUSH> transparentBrush_;
};

}  // namespace quillmere::ui
