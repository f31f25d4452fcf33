#pragma once

#include "engine/window_views.h"
#include "ui/secondary_window.h"

namespace quillmere::ui {

// The browser list window: the list of registered browsers that opens at the icon. Closing it
// only hides it.
class ListWindow final : public SecondaryWindow, public ListWindowView {
public:
    using SecondaryWindow::SecondaryWindow;
    bool Create(HWND owner);

    WindowHandle Handle() const override;
    void Hide() override { SecondaryWindow::Hide(); }
    void Show() override;
};

}  // namespace quillmere::ui
