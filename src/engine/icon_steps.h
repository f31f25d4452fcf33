#pragma once

#include "engine/window_events.h"

namespace quillmere {

// The program's rule on re-entry. What the user does on the icon (pointing at it, a click, a
// drag along the browser, a dropped link) may wait: for the hotkey's release, in the system's
// window move, in a box. The ticks that come due meanwhile are skipped, since a tick would move
// or hide the icon under the step that is using it. Every other step lets the ticks run nested,
// so the icon keeps following the browser in front while a box is open.
class IconSteps final : public IconWindowEvents {
  public:
    explicit IconSteps(IconWindowEvents& icon) : icon_(icon) {}

    bool IsRunning() const { return depth_ > 0; }

    void OnPointerEnter() override {
        Run([&] { icon_.OnPointerEnter(); });
    }
    void OnPointerMove(bool leftButtonHeld, Point screen) override {
        Run([&] { icon_.OnPointerMove(leftButtonHeld, screen); });
    }
    void OnPointerLeave() override {
        Run([&] { icon_.OnPointerLeave(); });
    }
    void OnButtonDown(MouseButton button, Point screen) override {
        Run([&] { icon_.OnButtonDown(button, screen); });
    }
    void OnClick() override {
        Run([&] { icon_.OnClick(); });
    }
    void OnLinkDragEnter(const DraggedLink& link) override {
        Run([&] { icon_.OnLinkDragEnter(link); });
    }
    void OnLinkDragLeave() override {
        Run([&] { icon_.OnLinkDragLeave(); });
    }
    void OnLinkDrop() override {
        Run([&] { icon_.OnLinkDrop(); });
    }
    void OnClosing() override {
        Run([&] { icon_.OnClosing(); });
    }

  private:
    template <typename Step>
    void Run(Step step) {
        ++depth_;
        step();
        --depth_;
    }

    IconWindowEvents& icon_;
    int depth_ = 0;
};

}  // namespace quillmere
