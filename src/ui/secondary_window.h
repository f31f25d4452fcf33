#pragma once

#include "ui/theme.h"
#include "ui/window.h"

namespace quillmere::ui {

// A window created hidden at start-up that lives until the program ends; closing it only
// hides it. The floating icon, the About window and the browser list each start as one.
class SecondaryWindow final : public Window {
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

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PaintContent(HDC dc, const RECT& client) override;

private:
    const Theme& theme_;
};

}  // namespace quillmere::ui
