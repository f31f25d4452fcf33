#include <windows.h>
#include <commctrl.h>

#include "engine/browser_list.h"
#include "engine/icon_form.h"
#include "engine/settings_controller.h"
#include "engine/single_instance.h"
#include "platform/win32/win32_desktop.h"
#include "ui/icon_window.h"
#include "ui/list_window.h"
#include "ui/secondary_window.h"
#include "ui/settings_window.h"
#include "ui/theme.h"

namespace {

using namespace quillmere;

// Runs the message loop until the main window ends it. The first time the queue runs dry the
// idle pass ends the start phase.
int RunMessageLoop(HWND settingsWindow, TForm1& form1) {
    MSG message{};
    for (;;) {
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
            if (::IsDialogMessageW(settingsWindow, &message)) continue;
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        form1.ApplicationEvents1Idle(true);
        ::WaitMessage();
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    win32::Win32Desktop desktop;
    if (!ContinueAsOnlyInstance(desktop)) return 0;

    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&controls);
    const ui::Theme theme;  // the look every window is created with

    ui::SettingsWindow settingsWindow(desktop, theme);
    TForm1 form1(desktop, settingsWindow);
    TIconForm iconForm(desktop, form1);
    settingsWindow.Bind(form1, iconForm);
    if (!settingsWindow.Create()) return 1;
    form1.FormCreate();

    HWND owner = settingsWindow.Window::Handle();
    ui::IconWindow iconWindow(theme);
    iconWindow.Create(nullptr);  // not owned: it stays while the settings window is minimised
    iconForm.FormCreate();

    ui::SecondaryWindow aboutWindow(theme);
    aboutWindow.Create({L"QuillmereAboutWindow", L"クイルメアについて", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                        0, 420, 300},
                       owner);

    ui::ListWindow listWindow(theme);
    listWindow.Create(nullptr);
    form1.AttachWindows(iconForm, iconWindow, listWindow);
    TToBrowserForm toBrowserForm(desktop, form1, iconForm, listWindow);
    toBrowserForm.FormCreate();

    form1.FormShow();
    return RunMessageLoop(owner, form1);
}
