#include "ui/program_window.h"

#include "platform/win32/wide.h"

namespace quillmere::ui {

namespace {

constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kTickIntervalMs = 200;
constexpr UINT_PTR kTrayRetryTimer = 2;
// The steps' one-shot timers follow: each step's own, so two steps never take each other's.
constexpr UINT_PTR kFirstStepTimer = 3;
constexpr StepTimer kStepTimers[] = {StepTimer::CopyGesture, StepTimer::HandOffHold,
                                     StepTimer::LinkBrowserComingUp};

UINT_PTR StepTimerId(StepTimer timer) {
    return kFirstStepTimer + static_cast<UINT_PTR>(timer);
}
constexpr UINT kTrayRetryMs = 2000;
// Three minutes: a sign-in slower than that has Explorer start again, which "TaskbarCreated"
// announces.
constexpr int kTrayRetryLimit = 90;

}  // namespace

bool ProgramWindow::Create(ProgramWindowEvents& events) {
    events_ = &events;
    taskbarCreated_ = ::RegisterWindowMessageW(L"TaskbarCreated");
    CreateArgs args;
    args.className = kClassName;
    args.title = L"";
    args.style = WS_POPUP;
    args.exStyle = WS_EX_TOOLWINDOW;
    args.x = args.y = 0;
    args.width = args.height = 0;
    if (!Window::Create(args)) return false;
    // Run as administrator, the window would not hear a new taskbar announce itself: Explorer
    // runs with lower rights, and the system drops its broadcast. Nothing else is let through.
    if (taskbarCreated_ != 0) filter_(hwnd(), taskbarCreated_, MSGFLT_ALLOW, nullptr);
    return true;
}

void ProgramWindow::ShowTrayIcon() {
    // A new taskbar announced before this point is ignored, so the icon cannot appear early.
    trayWanted_ = true;
    AddTrayIcon();
}

void ProgramWindow::AddTrayIcon() {
    // Each fresh start gets the full count of retries. Setting a timer that already runs replaces
    // it, so calls do not pile up.
    trayRetries_ = 0;
    if (tray_.Add(hwnd()))
        ::KillTimer(hwnd(), kTrayRetryTimer);
    else
        ::SetTimer(hwnd(), kTrayRetryTimer, kTrayRetryMs, nullptr);
}

void ProgramWindow::RetryTrayIcon() {
    // A success skips the count. Ninety tries at 2000 ms make 180 seconds; the first try, in
    // AddTrayIcon, is not counted.
    if (tray_.Add(hwnd()) || ++trayRetries_ >= kTrayRetryLimit)
        ::KillTimer(hwnd(), kTrayRetryTimer);
}

WindowHandle ProgramWindow::Handle() const {
    return win32::FromHwnd(hwnd());
}

void ProgramWindow::StartTicking() {
    ::SetTimer(hwnd(), kTickTimer, kTickIntervalMs, nullptr);
}

void ProgramWindow::StartStepTimer(StepTimer timer, std::uint32_t milliseconds) {
    ::SetTimer(hwnd(), StepTimerId(timer), milliseconds, nullptr);
}

void ProgramWindow::StopStepTimer(StepTimer timer) {
    ::KillTimer(hwnd(), StepTimerId(timer));
}

void ProgramWindow::End() {
    ::DestroyWindow(hwnd());
}

LRESULT ProgramWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == taskbarCreated_ && taskbarCreated_ != 0) {
        // The old taskbar took its icons with it: there is nothing to remove first.
        if (trayWanted_) AddTrayIcon();
        return 0;
    }
    switch (message) {
        case WM_TIMER:
            OnTimer(wParam);
            return 0;
        case WM_CLIPBOARDUPDATE:
            events_->OnClipboardUpdate();
            return 0;
        case kLinkWaiting:
            if (!inbox_) return 0;
            if (std::optional<std::u16string> address = inbox_->Take())
                events_->OnLinkArrived(std::move(*address));
            return 0;
        case TrayIcon::kCallbackMessage:
            OnTrayCallback(wParam, lParam);
            return 0;
        case WM_DPICHANGED:
            // Never shown, the window keeps its size; the tray icon follows the new scale.
            tray_.Rescale(HIWORD(wParam));
            return 0;
        case WM_QUERYENDSESSION:
            events_->OnSessionEnding();
            return TRUE;
        case WM_ENDSESSION:
            if (wParam) {
                events_->OnSessionEnded();
                ::DestroyWindow(hwnd());
            } else {
                events_->OnSessionEndCancelled();
            }
            return 0;
        case WM_CLOSE:
            return 0;  // the program ends from its menu or with the session, never by a close
        case WM_DESTROY:
            ::KillTimer(hwnd(), kTickTimer);
            ::KillTimer(hwnd(), kTrayRetryTimer);
            for (const StepTimer timer : kStepTimers) StopStepTimer(timer);
            tray_.Remove();
            events_->OnProgramWindowDestroyed();
            ::PostQuitMessage(0);
            return 0;
        default:
            return Window::HandleMessage(message, wParam, lParam);
    }
}

void ProgramWindow::OnTimer(UINT_PTR timer) {
    if (timer == kTickTimer) events_->OnTick();
    if (timer == kTrayRetryTimer) RetryTrayIcon();
    for (const StepTimer step : kStepTimers) {
        if (timer != StepTimerId(step)) continue;
        ::KillTimer(hwnd(), timer);  // one-shot: the step starts it again if it waits on
        events_->OnStepTimer(step);
    }
}

void ProgramWindow::OnTrayCallback(WPARAM wParam, LPARAM lParam) {
    const std::optional<TrayNotification> notification = tray_.Read(wParam, lParam);
    if (!notification || notification->iconId != TrayIcon::kIconId) return;
    if (notification->request == TrayRequest::Select) {
        events_->OnTrayClick();
        return;
    }
    const bool chosen = events_->OnTrayMenu(Point{notification->anchor.x, notification->anchor.y});
    // Esc leaves this window in front; a click elsewhere gave the front to what was clicked,
    // and keeps it.
    if (!chosen && ::GetForegroundWindow() == hwnd()) tray_.GiveFocusBack();
}

}  // namespace quillmere::ui
