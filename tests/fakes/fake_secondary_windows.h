#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/texts.h"
#include "engine/about_window_view.h"
#include "engine/window_events.h"
#include "engine/window_views.h"
#include "fakes/fake_desktop.h"

namespace quillmere::fakes {

// The floating icon window as a window of the fake desktop, so that being in front, topmost or
// hidden is the desktop's own state. It records what its hint and target image show.
class FakeIconWindow final : public IconWindowView {
  public:
    explicit FakeIconWindow(FakeDesktop& desktop, std::int32_t width = 158)
        : desktop_(desktop), width_(width) {
        FakeWindow window;
        window.title = u"";
        window.rect = {0, 0, width, kHeight};
        window.visible = false;
        handle_ = desktop.AddWindow(window);
    }
    WindowHandle Handle() const override { return handle_; }
    std::int32_t Width() const override { return width_; }
    Rect Bounds() const override { return desktop_.Window(handle_).rect; }
    std::int32_t Dpi() const override { return dpi; }
    bool IsVisible() const override { return desktop_.IsWindowVisible(handle_); }
    // The desktop's z-order is the truth: whatever was raised or added after the icon is above.
    bool HasWindowAbove() const override {
        const std::vector<WindowHandle> order = desktop_.ZOrder();
        return !order.empty() && order.front() != handle_;
    }
    void FrontWindowChanged() override { ++frontWindowChanges; }
    void ShowOnTopAt(Point topLeft) override {
        ++placements;
        desktop_.Window(handle_).rect = {topLeft.x, topLeft.y, topLeft.x + width_,
                                         topLeft.y + kHeight};
        desktop_.ShowWindow(handle_, ShowCommand::ShowNoActivate);
        desktop_.SetTopmost(handle_, true, 0);
    }
    // Shown and raised above the other top-most windows where it is, as the real window.
    void Show() override {
        ++shows;
        desktop_.ShowWindow(handle_, ShowCommand::ShowNoActivate);
        desktop_.SetTopmost(handle_, true, 0);
    }
    void Hide() override {
        ++hides;
        desktop_.ShowWindow(handle_, ShowCommand::Hide);
        if (events) events->OnClosing();
    }

    void ShowIdleHint(IdleHintPlace place) override {
        hint = Hint::Idle;
        hintText = Text(TextId::ProductName);
        idlePlace = place;
    }
    void ShowComposedHint(const std::optional<IconImage>& target,
                          const std::u16string& text) override {
        hint = Hint::Composed;
        hintText = text;
        targetImage = target;
        targetImageShown = true;
    }
    void HideHintAndTargetImage() override {
        ++hintHides;
        hint = Hint::Hidden;
        targetImageShown = false;
    }
    void HideTargetImage() override { targetImageShown = false; }

    Point TopLeft() const {
        const Rect r = desktop_.Window(handle_).rect;
        return {r.left, r.top};
    }

    static constexpr std::int32_t kHeight = 62;
    enum class Hint { Hidden, Idle, Composed };

    IconWindowEvents* events = nullptr;  // told of closing, as the real window tells its events
    std::int32_t dpi = 96;
    int placements = 0;  // moves, shows and raises, each one call
    int frontWindowChanges = 0;
    int shows = 0;
    int hides = 0;
    int hintHides = 0;
    Hint hint = Hint::Hidden;
    std::u16string hintText;
    IdleHintPlace idlePlace = IdleHintPlace::RightEdge;
    std::optional<IconImage> targetImage;
    bool targetImageShown = false;

  private:
    FakeDesktop& desktop_;
    std::int32_t width_;
    WindowHandle handle_ = 0;
};

// The About window as a window of the fake desktop, made at its first show as the real one is,
// and telling its events of each show before it comes up.
class FakeAboutWindow final : public AboutWindowView {
  public:
    explicit FakeAboutWindow(FakeDesktop& desktop) : desktop_(desktop) {
        FakeWindow window;
        window.visible = false;
        window.rect = {400, 300, 800, 540};
        handle_ = desktop.AddWindow(window);
    }
    WindowHandle Handle() const override { return madeYet ? handle_ : 0; }
    void Show() override {
        ++shows;
        madeYet = true;
        if (events) events->OnShowing();
        desktop_.ShowWindow(handle_, ShowCommand::ShowNormal);
    }
    // Where the window was left, as a user may leave it before it is shown again.
    void LeaveAt(const Rect& bounds) {
        madeYet = true;
        desktop_.Window(handle_).rect = bounds;
    }
    Rect Bounds() const { return desktop_.Window(handle_).rect; }

    AboutWindowEvents* events = nullptr;
    bool madeYet = false;
    int shows = 0;

  private:
    FakeDesktop& desktop_;
    WindowHandle handle_ = 0;
};

// The browser list window: its rows, the row drawn as chosen and where it was shown.
class FakeListWindow final : public ListWindowView {
  public:
    explicit FakeListWindow(FakeDesktop& desktop) : desktop_(desktop) {
        FakeWindow window;
        window.visible = false;
        window.rect = {0, 0, 273, kHeight};
        handle_ = desktop.AddWindow(window);
    }
    // The real list window is made when first shown and has no handle before.
    WindowHandle Handle() const override { return madeYet ? handle_ : 0; }
    bool IsVisible() const override { return desktop_.IsWindowVisible(handle_); }
    std::int32_t Dpi() const override { return dpi; }
    Rect Bounds() const override { return desktop_.Window(handle_).rect; }
    std::int32_t Height() const override { return kHeight * dpi / 96; }
    std::int32_t RowHeight() const override { return kRowHeight * dpi / 96; }
    void SetRows(const std::vector<ListRow>& shown) override { rows = shown; }
    void Highlight(std::optional<int> row) override { highlighted = row; }
    void ScrollToRow(int row) override { scrolledTo = row; }
    void ShowAt(const Rect& bounds) override {
        ++shows;
        madeYet = true;
        desktop_.Window(handle_).rect = bounds;
        desktop_.ShowWindow(handle_, ShowCommand::ShowNoActivate);
        desktop_.SetTopmost(handle_, true, 0);
    }
    void FocusList() override { ++listFocused; }
    void Hide() override {
        ++hides;
        desktop_.ShowWindow(handle_, ShowCommand::Hide);
        if (events) events->OnClosing();
    }

    static constexpr std::int32_t kHeight = 220;
    static constexpr std::int32_t kRowHeight = 16;

    ListWindowEvents* events = nullptr;
    bool madeYet = true;
    std::int32_t dpi = 96;
    int shows = 0;
    int hides = 0;
    int listFocused = 0;
    std::vector<ListRow> rows;
    std::optional<int> highlighted;
    std::optional<int> scrolledTo;

  private:
    FakeDesktop& desktop_;
    WindowHandle handle_ = 0;
};

}  // namespace quillmere::fakes
