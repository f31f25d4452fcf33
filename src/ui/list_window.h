#pragma once

#include "engine/window_views.h"
#include "ui/theme.h"
#include "ui/window.h"

namespace quillmere::ui {

// TToBrowserForm's window: the list of registered browsers that opens at the icon. Closing it
// only hides it.
class ListWindow final : public Window, public ListWindowView {
public:
    explicit ListWindow(const Theme& theme) : theme_(theme) {}
    bool Create(HWND owner);

    WindowHandle Handle() const override;
    void Close() override;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PaintContent(HDC dc, const RECT& client) override;

private:
    const Theme& theme_;
};

}  // namespace quillmere::ui
