#pragma once

#include "ui/theme.h"
#include "ui/window.h"

namespace quillmere::ui {

// The program's main window. It ends the program when closed or when Windows ends the session.
class MainWindow final : public Window {
public:
    explicit MainWindow(const Theme& theme) : theme_(theme) {}
    bool Create(HINSTANCE instance);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PaintContent(HDC dc, const RECT& client) override;

private:
    void ApplyDpi(UINT dpi);
    int Scale(int value) const { return ::MulDiv(value, static_cast<int>(dpi_), 96); }

    const Theme& theme_;
    UINT dpi_ = 96;
    win32::UniqueGdiObject titleFont_;
    win32::UniqueGdiObject bodyFont_;
    win32::UniqueIcon largeIcon_;
};

}  // namespace quillmere::ui
