#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/menu_view.h"
#include "fakes/fake_desktop.h"

namespace quillmere::fakes {

// The system's pop-up menu: its owner comes to the front, as the real menu brings it, and the
// user's choice is scripted. What happens while a real menu is open (the tick goes on, the user
// clicks elsewhere) a test puts in `whileOpen`.
class FakeMenuView final : public MenuView {
  public:
    FakeMenuView(FakeDesktop& desktop, WindowHandle owner) : desktop_(desktop), owner_(owner) {}

    std::optional<MenuCommand> PopUp(const std::vector<MenuLine>& lines, Point at) override {
        popUps.push_back({lines, at});
        desktop_.SetForeground(owner_);
        if (whileOpen) whileOpen();
        return std::exchange(choice, std::nullopt);
    }

    struct PopUpRecord {
        std::vector<MenuLine> lines;
        Point at;
    };
    // The line of a command as the last pop-up showed it.
    const MenuLine& Shown(MenuCommand command) const {
        for (const MenuLine& line : popUps.back().lines)
            if (line.item.command == command) return line;
        throw std::out_of_range("no such line in the menu");
    }

    std::vector<PopUpRecord> popUps;
    std::optional<MenuCommand> choice;  // what the user picks in the next pop-up; none: clicks away
    std::function<void()> whileOpen;

  private:
    FakeDesktop& desktop_;
    WindowHandle owner_;
};

}  // namespace quillmere::fakes
