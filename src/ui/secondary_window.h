#pragma once

#include "ui/theme.h"
#include "ui/window.h"

namespace quillmere::ui {

// A window created hidden at start-up that lives until the program ends; closing it only
// hides it. The About window is one; the browser list builds on it.
class SecondaryWindow : public Window {
public:
    struct Args {
        const wchar_t* className;
        const wchar_t* title;
        DWORD style;
        DWORD exStyle;
        int width;
        int height;
    };

    explicit SecondaryWindow(const Theme& theme) : theme_(theme) {}
    bool Create(const Args& args, HWND owner);
    void Hide();

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PaintContent(HDC dc, const RECT& client) override;

private:
    const Theme& theme_;
};

}  // namespace quillmere::ui
