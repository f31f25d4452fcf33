#pragma once

#include <string>

#include "engine/window_events.h"

namespace quillmere::testing {

// A program that ignores everything its window tells it: a test of the window overrides what it
// watches.
class IgnoredProgramEvents : public ProgramWindowEvents {
  public:
    void OnTick() override {}
    void OnStepTimer(StepTimer) override {}
    void OnClipboardUpdate() override {}
    void OnTrayClick() override {}
    bool OnTrayMenu(Point) override { return false; }
    void OnSessionEnding() override {}
    void OnSessionEnded() override {}
    void OnSessionEndCancelled() override {}
    void OnProgramWindowDestroyed() override {}
    void OnLinkArrived(std::u16string) override {}

  protected:
    ~IgnoredProgramEvents() = default;
};

}  // namespace quillmere::testing
