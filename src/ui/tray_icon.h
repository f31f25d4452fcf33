#pragma once

#include <windows.h>
// The Windows headers below need windows.h before them.
#include <shellapi.h>

#include <optional>

#include "platform/win32/scoped_win.h"

namespace quillmere::ui {

// What a callback message from the shell asks of the program.
enum class TrayRequest {
    Select,       // a click, or Enter or Space on the focused icon
    ContextMenu,  // a right click, Shift+F10 or the menu key
};

struct TrayNotification {
    UINT iconId;
    TrayRequest request;
    POINT anchor;  // where a menu goes: the pointer, or the icon's corner for a key
};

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
    // shell has not taken it: the caller tries again later. The icon asks for the shell's
    // version 4 behaviour, where the keyboard reaches it too.
    bool Add(HWND window);
    void Remove();
    // The scale of the window's monitor changed: the icon is drawn anew at the new size.
    void Rescale(UINT dpi);
    // After a menu of the icon closed with nothing chosen: the keyboard goes back to the tray,
    // so that a user who came by the keys stays there.
    void GiveFocusBack();

    // The callback message's meaning, read in the form the icon's version gives it; none for
    // the events the program does not answer (pointer moves, tips, the other buttons).
    std::optional<TrayNotification> Read(WPARAM wParam, LPARAM lParam);

  private:
    NOTIFYICONDATAW Data(UINT flags) const;
    void LoadIconAt(UINT dpi);

    Notify notify_;
    HWND window_ = nullptr;
    bool added_ = false;
    bool version4_ = false;           // the shell took NOTIFYICON_VERSION_4
    bool menuOpenedByPress_ = false;  // since the last context-menu event
    win32::UniqueIcon icon_;
};

}  // namespace quillmere::ui
