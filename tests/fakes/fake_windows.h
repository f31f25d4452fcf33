#pragma once

// The fake's windows and monitors: titles, rectangles, owners, states and a z-order, with the
// foreground and minimising rules of the system.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop_screens.h"
#include "platform/desktop_window_actions.h"
#include "platform/desktop_windows.h"

namespace quillmere::fakes {

using MessageHandler = std::function<std::intptr_t(std::uint32_t message, std::uintptr_t wParam,
                                                   std::intptr_t lParam)>;

struct FakeWindow {
    std::u16string title;
    Rect rect;
    ProcessId process = 0;
    bool visible = true;
    bool minimized = false;
    bool maximized = false;
    bool topmost = false;
    bool noActivate = false;  // WS_EX_NOACTIVATE: the system never activates it
    // Icons the window answers with; a hung window answers nothing and costs the caller's wait.
    IconHandle bigIcon = 0;
    IconHandle small2Icon = 0;
    IconHandle classSmallIcon = 0;
    bool hung = false;
    MessageHandler handler;  // receives SendWindowMessage and the posted clipboard updates
    // How far the visible frame lies inside `rect` on each side: the invisible resize borders of
    // Windows 10 and 11 (kInvisibleBorders), or a maximised window's overhang (kMaximizedOverhang).
    // Zero, the default, is a window whose frame is its rectangle, as under Wine.
    Rect frameInsets;
    WindowHandle owner = 0;   // a dialog's owner window
    WindowHandle parent = 0;  // a child window: inside its parent, outside the z-order
    bool toolWindow = false;  // WS_EX_TOOLWINDOW
    bool cloaked = false;     // on another virtual desktop, or kept by the system unshown
};

struct SentMessage {
    WindowHandle window;
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    friend bool operator==(const SentMessage&, const SentMessage&) = default;
};

struct ShowWindowCall {
    WindowHandle window;
    ShowCommand command;
};

class FakeWindows : public virtual DesktopWindows,
                    public virtual DesktopWindowActions,
                    public virtual DesktopScreens {
  public:
    FakeWindows();

    // Where the system keeps a minimised top-level window.
    static constexpr Rect kMinimizedRect{-32000, -32000, -31840, -31972};
    static constexpr WindowHandle kDesktopWindow = 0x10010;
    // The borders Windows 10 and 11 draw invisibly around a sizable window at 100 %: the frame
    // lies 7 px inside the window rectangle left, right and below, none at the top.
    static constexpr Rect kInvisibleBorders{7, 0, 7, 7};
    // A maximised window's rectangle reaches 8 px past the work area on every side.
    static constexpr Rect kMaximizedOverhang{8, 8, 8, 8};

    // A new top-level window goes to the top of the z-order.
    WindowHandle AddWindow(FakeWindow window);
    FakeWindow& Window(WindowHandle window);
    FakeWindow* LiveWindow(WindowHandle window);  // nothing once destroyed
    void DestroyWindow(WindowHandle window);
    void SetForeground(WindowHandle window);  // the user brings a window to the front
    // GetForegroundWindow answers nothing for a moment while a window is losing activation.
    void LoseForeground() { foreground_ = 0; }
    std::vector<WindowHandle> ZOrder() const;  // top first
    void SetMonitors(std::vector<MonitorInfo> monitors) { monitors_ = std::move(monitors); }

    // What the program did.
    std::vector<SentMessage> sentMessages;
    std::vector<ShowWindowCall> showWindowCalls;
    int minimizedQueries = 0;                      // IsIconic calls
    int visibleFrameQueries = 0;                   // GetVisibleFrame calls
    int ownerQueries = 0;                          // GetWindowOwner calls
    std::vector<std::u16string> sessionEndBlocks;  // "block: <reason>" and "unblock", in order
    std::vector<WindowHandle> windowMovesByPointer;
    // Plays the user who drags the window while the system moves it (the pointer's path).
    std::function<void(WindowHandle)> onMoveWindowWithPointer;
    // Whether the program may take the foreground now (the shell's foreground rule); without
    // one, every visible window is granted it.
    std::function<bool()> programMayTakeForeground;
    int refusedForegroundCalls = 0;  // SetForegroundWindow calls the rule turned down

    // --- DesktopWindows ----------------------------------------------------------------------
    WindowHandle GetForegroundWindow() override { return foreground_; }
    std::u16string GetWindowTitle(WindowHandle window) override;
    ProcessId GetWindowProcessId(WindowHandle window) override;
    std::optional<Rect> GetWindowRect(WindowHandle window) override;
    std::optional<Rect> GetVisibleFrame(WindowHandle window) override;
    WindowHandle GetWindowOwner(WindowHandle window) override;
    bool IsToolWindow(WindowHandle window) override;
    bool IsCloaked(WindowHandle window) override;
    std::vector<WindowHandle> ChildWindows(WindowHandle window) override;
    bool IsIconic(WindowHandle window) override;
    bool IsZoomed(WindowHandle window) override;
    bool IsWindowVisible(WindowHandle window) override;
    WindowHandle GetDesktopWindow() override { return kDesktopWindow; }

    // --- DesktopWindowActions ----------------------------------------------------------------
    bool ShowWindow(WindowHandle window, ShowCommand command) override;
    bool SetTopmost(WindowHandle window, bool topmost, std::uint32_t swpFlags) override;
    bool PlaceWindow(WindowHandle window, const Rect& bounds) override;
    bool SetForegroundWindow(WindowHandle window) override;
    std::intptr_t SendWindowMessage(WindowHandle window, std::uint32_t message,
                                    std::uintptr_t wParam, std::intptr_t lParam) override;
    void MoveWindowWithPointer(WindowHandle window) override;
    void BlockSessionEnd(WindowHandle, const std::u16string& reason) override {
        sessionEndBlocks.push_back(u"block: " + reason);
    }
    void UnblockSessionEnd(WindowHandle) override { sessionEndBlocks.push_back(u"unblock"); }

    // --- DesktopScreens ----------------------------------------------------------------------
    std::vector<MonitorInfo> Monitors() override { return monitors_; }
    Rect WorkAreaNearest(const Rect& area) override;
    Rect WorkAreaNearest(Point point) override;

  private:
    void RaiseToTop(WindowHandle window);
    void ActivateNextAfterMinimize(WindowHandle window);

    std::map<WindowHandle, FakeWindow> windows_;
    std::vector<WindowHandle> zOrder_;  // top first
    WindowHandle nextWindow_ = 0x20000;
    WindowHandle foreground_ = 0;
    std::vector<MonitorInfo> monitors_;
};

}  // namespace quillmere::fakes
