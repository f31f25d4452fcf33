#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/window_events.h"
#include "engine/window_views.h"
#include "fakes/fake_desktop.h"

namespace quillmere::fakes {

// The program's own hidden window as a window of the fake desktop: it passes the clipboard's
// updates and its step timers on to the program's events, and records what it was asked into
// the shared journal.
class FakeProgramWindow final : public ProgramWindowView {
  public:
    FakeProgramWindow(FakeDesktop& desktop, std::vector<std::string>& journal)
        : desktop_(desktop), journal_(journal) {
        FakeWindow window;
        window.visible = false;
        window.handler = [this](std::uint32_t message, std::uintptr_t,
                                std::intptr_t) -> std::intptr_t {
            if (!events || message != wm::kClipboardUpdate) return 0;
            journal_.push_back("clipboard update");
            events->OnClipboardUpdate();
            return 0;
        };
        handle_ = desktop.AddWindow(window);
    }

    WindowHandle Handle() const override { return handle_; }
    void StartTicking() override {
        ticking = true;
        journal_.push_back("ticking");
    }
    // As SetTimer on one id: started again, the timer starts over; it fires once.
    void StartStepTimer(StepTimer timer, std::uint32_t milliseconds) override {
        const int generation = ++stepTimerGenerations_[timer];
        desktop_.ScheduleAfter(milliseconds, [this, timer, generation] {
            if (stepTimerGenerations_[timer] != generation || !events || ended) return;
            ++stepTimerGenerations_[timer];
            events->OnStepTimer(timer);
        });
    }
    void StopStepTimer(StepTimer timer) override { ++stepTimerGenerations_[timer]; }
    // As DestroyWindow: the window tells the program it is gone.
    void End() override {
        ended = true;
        journal_.push_back("end");
        if (events) events->OnProgramWindowDestroyed();
    }

    ProgramWindowEvents* events = nullptr;
    bool ticking = false;
    bool ended = false;

  private:
    FakeDesktop& desktop_;
    std::vector<std::string>& journal_;
    WindowHandle handle_ = 0;
    std::map<StepTimer, int> stepTimerGenerations_;
};

}  // namespace quillmere::fakes
