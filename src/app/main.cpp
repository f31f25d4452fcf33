#include <windows.h>
// The Windows headers below need windows.h before them.
#include <commctrl.h>

#include "app/link_hand_over.h"
#include "core/texts.h"
#include "engine/messages.h"
#include "engine/program.h"
#include "engine/single_instance.h"
#include "platform/win32/link_pipe.h"
#include "platform/win32/link_pipe_server.h"
#include "platform/win32/win32_desktop.h"
#include "ui/about_window.h"
#include "ui/icon_menu_popup.h"
#include "ui/icon_window.h"
#include "ui/list_window.h"
#include "ui/program_window.h"
#include "ui/rules_window.h"
#include "ui/settings_window.h"
#include "ui/theme.h"

namespace {

using namespace quillmere;

constexpr int kWindowCreationFailedExitCode = 1;

void Dispatch(HWND settingsWindow, const ui::RulesWindow& rulesWindow, MSG& message) {
    if (::IsDialogMessageW(settingsWindow, &message)) return;
    if (rulesWindow.TakesDialogKeys(message) && ::IsDialogMessageW(rulesWindow.hwnd(), &message))
        return;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

// Runs the message loop until the program window ends it. The first time the queue runs dry
// the idle pass ends the start; from then on the loop sleeps in GetMessage, which asks the
// system the least for each tick.
//
// The program window's end posts the quit, but a system loop running at that moment may take
// it off the queue for good (Wine's window-move loop does): a program whose program window is
// gone has ended either way, and must not wait on.
int RunMessageLoop(HWND programWindow, HWND settingsWindow, const ui::RulesWindow& rulesWindow,
                   Program& program) {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
        Dispatch(settingsWindow, rulesWindow, message);
    }
    if (!::IsWindow(programWindow)) return 0;
    program.OnIdle();
    while (::IsWindow(programWindow)) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(message.wParam);
        if (got == -1) return 0;
        Dispatch(settingsWindow, rulesWindow, message);
    }
    return 0;
}

// A window that cannot be created ends the start: the user is told, and the program window, if
// it exists, leaves the clipboard chain on its way out.
int EndBecauseAWindowIsMissing(Desktop& desktop, ui::ProgramWindow& programWindow) {
    if (programWindow.hwnd()) programWindow.End();
    desktop.ShowMessageBox(0, Text(TextId::WindowCreationFailed), Text(TextId::ProductName),
                           mb::kIconError | mb::kTopmost);
    return kWindowCreationFailedExitCode;
}

// A program without its pipe runs on: links then come only with its own start.
bool MakeLinkPipe(win32::LinkPipeServer& links) {
    const std::optional<std::wstring> name = win32::OwnLinkPipeName();
    const std::optional<std::wstring> security = win32::OwnLinkPipeSecurity();
    return name && security && links.Create(*name, *security);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const StartLink link = HandOverArrivingLink();
    if (link.handled) return 0;

    win32::Win32Desktop desktop;
    SpeakTheUserLanguage(desktop);
    if (!ContinueAsOnlyInstance(desktop)) return 0;
    // Right after the mutex: a link handed over while the program starts waits in the pipe.
    win32::LinkPipeServer links;
    const bool listening = MakeLinkPipe(links);
    // Links are dropped on the icon window through OLE, which runs on this, the only thread.
    const win32::ScopedOleInit ole;

    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&controls);
    const ui::Theme theme;  // the look every window is created with

    // The window objects come first, their handles later: the engine holds them from the start
    // and first calls on them once each window's handle exists.
    ui::ProgramWindow programWindow;
    ui::SettingsWindow settingsWindow(desktop, theme);
    ui::IconWindow iconWindow(theme);
    ui::AboutWindow aboutWindow(theme, ui::AuthorPage());
    ui::ListWindow listWindow(theme);
    ui::RulesWindow rulesWindow(theme);
    // The tray icon and the icon's right press open the same menu, owned by the program window.
    ui::IconMenuPopup menuPopup(programWindow);
    Program program(desktop, programWindow, settingsWindow, iconWindow, listWindow, aboutWindow,
                    menuPopup, rulesWindow);

    // The Windows session may end while a start step waits in a box: the program window is
    // gone then, and nothing more is started.
    const auto sessionEnded = [&programWindow] { return programWindow.hwnd() == nullptr; };

    // The program window first: it joins the clipboard chain in the settings window's part, owns
    // the settings window, what the program writes to the clipboard and its plain messages.
    if (!programWindow.Create(program)) return EndBecauseAWindowIsMissing(desktop, programWindow);
    desktop.SetProgramWindow(programWindow.Handle());
    programWindow.TakeLinksFrom(links);
    if (listening) (void)links.Serve(programWindow.hwnd(), ui::ProgramWindow::kLinkWaiting);

    // Each window's part of the start runs before the next window is created.
    if (!settingsWindow.Create(programWindow.hwnd(), program.SettingsWindowEvents(),
                               program.Slots()))
        return EndBecauseAWindowIsMissing(desktop, programWindow);
    program.StartSettingsWindow();
    if (sessionEnded()) return 0;

    // Not owned: the icon window stays while the settings window is minimised.
    if (!iconWindow.Create(nullptr, program.IconEvents()))
        return EndBecauseAWindowIsMissing(desktop, programWindow);
    program.StartIconWindow();
    if (sessionEnded()) return 0;

    // The About window and the list are made when they are first shown: most runs show neither.
    aboutWindow.Bind(program.AboutEvents());
    listWindow.Bind(program.ListEvents(), program.Images());
    rulesWindow.Bind(program.RulesEvents(), program.Images());
    program.StartListWindow();

    programWindow.ShowTrayIcon();

    program.OnShow();
    TellIfElevated(desktop, desktop, programWindow.Handle());
    if (link.address && !sessionEnded()) program.OnLinkArrived(*link.address);
    return RunMessageLoop(programWindow.hwnd(), settingsWindow.hwnd(), rulesWindow, program);
}
