#include <windows.h>
#include <commctrl.h>

#include "platform/win32/win32_desktop.h"
#include "ui/main_window.h"
#include "ui/theme.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);

    quillmere::win32::Win32Desktop desktop;
    const quillmere::ui::Theme theme;
    quillmere::ui::MainWindow mainWindow(theme);
    if (!mainWindow.Create(instance)) return 1;
    ::ShowWindow(mainWindow.Handle(), showCommand);
    ::UpdateWindow(mainWindow.Handle());

    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
