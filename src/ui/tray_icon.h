#pragma once

#include <windows.h>
// The Windows headers below need windows.h before them.
#include <shellapi.h>

#include "platform/win32/scoped_win.h"

namespace quillmere::ui {

// The program's icon in the task tray, with the product name as its tip. It lives on the program
// window, whose messages carry its callback; it is added again when a new taskbar announces
// itself, and leaves the tray with this object, however the program ends.
class TrayIcon {
  public:
    // The icon's id on its window, which with the window names the icon to the shell.
    static constexpr UINT kIconId = 1;
    // The message the shell sends the window for the icon's mouse events.
    static constexpr UINT kCallbackMessage = WM_APP + 30;

    // How the icon reaches the shell: Shell_NotifyIconW, or a stand-in in a test.
    using Notify = BOOL(WINAPI*)(DWORD message, PNOTIFYICONDATAW data);

    explicit TrayIcon(Notify notify = &::Shell_NotifyIconW) : notify_(notify) {}
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;
    ~TrayIcon() { Remove(); }

    // Adds the icon, or adds it again after the taskbar that held it went away. False while the
    // shell has not taken it: the caller tries again later.
    bool Add(HWND window);
    void Remove();

  private:
    Notify notify_;
    HWND window_ = nullptr;
    bool added_ = false;
    win32::UniqueIcon icon_;
};

}  // namespace quillmere::ui
