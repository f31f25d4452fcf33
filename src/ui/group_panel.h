#pragma once

#include <functional>
#include <string>

#include "ui/theme.h"
#include "ui/window.h"

namespace quillmere::ui {

// A framed group with a caption that hosts child controls. Unlike a BUTTON group box it passes
// its children's notifications (commands, colours, owner drawing) up to the window that owns
// the controls, so one handler serves every panel. Without a frame it is a plain surface, such
// as the scrolling list of slot panels.
class GroupPanel final : public Window {
  public:
    struct Style {
        bool framed = true;
        bool scrolls = false;
        COLORREF captionColour = Palette::kGroupCaption;
    };

    GroupPanel(const Theme& theme, HWND notify, Style style)
        : theme_(theme), notify_(notify), style_(style) {}
    bool Create(HWND parent, const std::wstring& caption);
    void SetCaption(const std::wstring& caption);
    void SetCaptionFont(HFONT font) { captionFont_ = font; }

    // Vertical scrolling of the content, in device pixels.
    void SetScrollRange(int contentHeight);
    int ScrollPosition() const { return scrollPosition_; }
    void ScrollTo(int position);
    std::function<void(int)> onScrolled;

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PaintContent(HDC dc, const RECT& client) override;

  private:
    int ClientHeight() const;

    const Theme& theme_;
    HWND notify_;
    Style style_;
    std::wstring caption_;
    HFONT captionFont_ = nullptr;
    int contentHeight_ = 0;
    int scrollPosition_ = 0;
};

}  // namespace quillmere::ui
