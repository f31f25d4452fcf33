#pragma once

#include <string>
#include <vector>

#include "engine/about_window_view.h"
#include "engine/window_views.h"
#include "fakes/fake_desktop.h"

namespace quillmere::fakes {

// The floating icon window as a window of the fake desktop, so that being in front, topmost or
// hidden is the desktop's own state.
class FakeIconWindow final : public IconWindowView {
public:
    explicit FakeIconWindow(FakeDesktop& desktop, std::int32_t width = 158) : desktop_(desktop), width_(width) {
        FakeWindow window;
        window.title = u"";
        window.rect = {0, 0, width, 62};
        window.visible = false;
        handle_ = desktop.AddWindow(window);
    }
    WindowHandle Handle() const override { return handle_; }
    std::int32_t Width() const override { return width_; }
    bool IsVisible() const override { return desktop_.IsWindowVisible(handle_); }
    void MoveTo(std::int32_t left, std::int32_t top) override {
        desktop_.Window(handle_).rect = {left, top, left + width_, top + 62};
    }
    void Show() override {
        ++shows;
        desktop_.ShowWindow(handle_, ShowCommand::ShowNoActivate);
    }
    void Hide() override {
        ++hides;
        desktop_.ShowWindow(handle_, ShowCommand::Hide);
    }
    void HideHintAndTargetImage() override { ++hintHides; }
    Point TopLeft() const {
        const Rect r = desktop_.Window(handle_).rect;
        return {r.left, r.top};
    }

    int shows = 0;
    int hides = 0;
    int hintHides = 0;

private:
    FakeDesktop& desktop_;
    std::int32_t width_;
    WindowHandle handle_ = 0;
};

class FakeAboutWindow final : public AboutWindowView {
public:
    void Show() override { ++shows; }
    int shows = 0;
};

class FakeListWindow final : public ListWindowView {
public:
    explicit FakeListWindow(FakeDesktop& desktop) {
        FakeWindow window;
        window.visible = false;
        handle_ = desktop.AddWindow(window);
    }
    WindowHandle Handle() const override { return handle_; }
    void Hide() override { ++hides; }
    int hides = 0;
    void Show() override { ++shows; }
    int shows = 0;

private:
    WindowHandle handle_ = 0;
};

}  // namespace quillmere::fakes
