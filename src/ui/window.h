#pragma once

#include <windows.h>

namespace quillmere::ui {

// A window object bound to its HWND from WM_NCCREATE to WM_NCDESTROY. Subclasses answer
// messages in HandleMessage and draw in PaintContent, which serves WM_PAINT and
// WM_PRINTCLIENT alike.
class Window {
  public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    HWND hwnd() const { return hwnd_; }

  protected:
    struct CreateArgs {
        const wchar_t* className = nullptr;
        const wchar_t* title = L"";
        DWORD style = WS_OVERLAPPEDWINDOW;
        DWORD exStyle = 0;
        int x = CW_USEDEFAULT;
        int y = CW_USEDEFAULT;
        int width = CW_USEDEFAULT;
        int height = CW_USEDEFAULT;
        HWND parent = nullptr;
        HICON icon = nullptr;
        HICON smallIcon = nullptr;
        HBRUSH background = nullptr;
    };

    bool Create(const CreateArgs& args);
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void PaintContent(HDC, const RECT&) {}

  private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                       LPARAM lParam) noexcept;
    HWND hwnd_ = nullptr;
};

// Tells the user that a window made when it is first shown could not be made: the program runs
// on without it.
void TellWindowCannotOpen();

}  // namespace quillmere::ui
