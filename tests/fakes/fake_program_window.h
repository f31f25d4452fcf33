#pragma once

#include <string>
#include <vector>

#include "engine/window_events.h"
#include "engine/window_views.h"
#include "fakes/fake_desktop.h"

namespace quillmere::fakes {

// The program's own hidden window as a window of the fake desktop: it joins the clipboard chain,
// passes the chain's messages on to the program's events, and records what it was asked into
// the shared journal.
class FakeProgramWindow final : public ProgramWindowView {
  public:
    FakeProgramWindow(FakeDesktop& desktop, std::vector<std::string>& journal) : journal_(journal) {
        FakeWindow window;
        window.visible = false;
        window.handler = [this](std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam) -> std::intptr_t {
            if (!events) return 0;
            if (message == wm::kDrawClipboard) {
                journal_.push_back("draw clipboard");
                events->OnClipboardChanged();
            } else if (message == wm::kChangeCbChain) {
                return events->OnClipboardChainChanged(wParam, static_cast<WindowHandle>(lParam));
            }
            return 0;
        };
        handle_ = desktop.AddWindow(window);
    }

    WindowHandle Handle() const override { return handle_; }
    void StartTicking() override {
        ticking = true;
        journal_.push_back("ticking");
    }
    void PopUpMenu(Point at) override { menuPopUps.push_back(at); }
    void End() override {
        ended = true;
        journal_.push_back("end");
    }

    ProgramWindowEvents* events = nullptr;
    bool ticking = false;
    bool ended = false;
    std::vector<Point> menuPopUps;

  private:
    std::vector<std::string>& journal_;
    WindowHandle handle_ = 0;
};

}  // namespace quillmere::fakes
