#pragma once

#include <optional>

#include "engine/window_events.h"

namespace quillmere::testing {

// A list window's owner that ignores everything the list tells it: the tests look at the window.
class IgnoredListEvents final : public ListWindowEvents {
  public:
    void OnPointerOverRow(std::optional<int>) override {}
    void OnPointerLeave() override {}
    void OnClick(std::optional<int>) override {}
    void OnKeyDown(int) override {}
    void OnKeyUp(int) override {}
    void OnActivated() override {}
    void OnClosing() override {}
};

}  // namespace quillmere::testing
