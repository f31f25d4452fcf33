#pragma once

#include <functional>

#include "platform/win32/scoped_win.h"
#include "ui/window.h"

namespace quillmere::ui {

// The program's icon in the task tray, with the product name as its tip. It lives on a hidden
// window of its own, comes back when Explorer starts again, and leaves the tray with the
// window, however the program ends.
class TrayIcon final : public Window {
public:
    // The hidden window's class and the icon's id on it, which name the icon to the shell.
    static constexpr wchar_t kClassName[] = L"QuillmereTrayWindow";
    static constexpr UINT kIconId = 1;

    bool Create();

    std::function<void()> onClick;
    // The pointer's screen position at a right-button press.
    std::function<void(POINT)> onRightPress;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool Add();
    void Remove();

    UINT taskbarCreated_ = 0;
    bool added_ = false;
    win32::UniqueIcon icon_;
};

}  // namespace quillmere::ui
