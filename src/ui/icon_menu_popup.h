#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "engine/menu_view.h"
#include "platform/win32/scoped_win.h"
#include "ui/window.h"

namespace quillmere::ui {

// The lines as a pop-up menu: each command's item id is the command's value.
win32::UniqueMenu BuildPopUpMenu(const std::vector<MenuLine>& lines);

// The system's pop-up menu, owned by the program's own window.
class IconMenuPopup final : public MenuView {
  public:
    // The owner's handle is read at each pop-up: the window exists by the first.
    explicit IconMenuPopup(const Window& owner) : owner_(owner) {}

    std::optional<MenuCommand> PopUp(const std::vector<MenuLine>& lines, Point at) override;

  private:
    const Window& owner_;
};

}  // namespace quillmere::ui
