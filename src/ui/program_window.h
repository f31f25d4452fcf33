#pragma once

#include "engine/window_events.h"
#include "engine/window_views.h"
#include "platform/win32/link_pipe_server.h"
#include "ui/tray_icon.h"
#include "ui/window.h"

namespace quillmere::ui {

// The program's own window: top-level and never shown. It is no view of anything; it carries the
// program's life: the tick's timer, the steps' timers, the clipboard's changes, the tray icon's
// callback, the end
// of the Windows session and the quit. Top-level rather than message-only, since only top-level
// windows hear of the session's end and of a new taskbar ("TaskbarCreated").
class ProgramWindow final : public Window, public ProgramWindowView {
  public:
    static constexpr wchar_t kClassName[] = L"QuillmereProgramWindow";
    // Posted by the link pipe's reader: an address waits in the inbox.
    static constexpr UINT kLinkWaiting = WM_APP + 32;

    // How a message is let through to the window from programs of lower rights:
    // ChangeWindowMessageFilterEx, or a stand-in in a test.
    using MessageFilter = BOOL(WINAPI*)(HWND window, UINT message, DWORD action,
                                        PCHANGEFILTERSTRUCT status);

    explicit ProgramWindow(TrayIcon::Notify notify = &::Shell_NotifyIconW,
                           MessageFilter filter = &::ChangeWindowMessageFilterEx)
        : tray_(notify), filter_(filter) {}

    bool Create(ProgramWindowEvents& events);
    // The tray icon comes once the other windows exist; a tray that is not there yet (Explorer
    // still starting) announces itself later, and the icon is added then. A shell too busy to
    // take it (a crowded sign-in) is asked again every two seconds for a few minutes.
    void ShowTrayIcon();
    // Addresses handed over by another program are taken from `inbox` on this window's thread.
    void TakeLinksFrom(win32::LinkInbox& inbox) { inbox_ = &inbox; }

    // ProgramWindowView
    WindowHandle Handle() const override;
    void StartTicking() override;
    void StartStepTimer(StepTimer timer, std::uint32_t milliseconds) override;
    void StopStepTimer(StepTimer timer) override;
    void End() override;

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void OnTimer(UINT_PTR timer);
    void OnTrayCallback(WPARAM wParam, LPARAM lParam);
    void AddTrayIcon();
    void RetryTrayIcon();

    ProgramWindowEvents* events_ = nullptr;  // set by Create, before the first message
    win32::LinkInbox* inbox_ = nullptr;
    UINT taskbarCreated_ = 0;
    bool trayWanted_ = false;
    int trayRetries_ = 0;
    TrayIcon tray_;
    MessageFilter filter_;
};

}  // namespace quillmere::ui
