/*
 * Simulates the system's windows and monitors with a map of windows by handle, a z-order of
 * top-level windows and one foreground handle. Tests build windows and play the user, while the
 * program's calls change the same state and are partly logged or counted for the test. Showing,
 * hiding, minimising or destroying a window can move or clear the foreground, and taking the
 * foreground also raises the window to the top. A query about a destroyed window gets an empty,
 * zero or false answer, whereas Window throws.
 */
#include "fakes/fake_windows.h"

#include <algorithm>
#include <stdexcept>

namespace quillmere::fakes {

FakeWindows::FakeWindows() {
    // The work area is 40 pixels shorter than the screen, as with a taskbar at the bottom.
    // SetMonitors replaces this single monitor.
    monitors_.push_back({{0, 0, 1920, 1080}, {0, 0, 1920, 1040}});
}

// The pointer survives adding and destroying other windows, because std::map does not move its
// elements. Destroying this window invalidates it.
FakeWindow* FakeWindows::LiveWindow(WindowHandle window) {
    const auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

WindowHandle FakeWindows::AddWindow(FakeWindow window) {
    // The first handle is 0x20010 and the counter only grows, so a destroyed window's handle does
    // not come to name a later window.
    const WindowHandle handle = (nextWindow_ += 0x10);
    const bool topLevel = window.parent == 0;
    windows_.emplace(handle, std::move(window));
    if (topLevel) zOrder_.insert(zOrder_.begin(), handle);
    return handle;
}

FakeWindow& FakeWindows::Window(WindowHandle window) {
    FakeWindow* found = LiveWindow(window);
    // A test that names a wrong handle fails here at once instead of working on a null pointer.
    if (!found) throw std::out_of_range("no such fake window");
    return *found;
}

void FakeWindows::DestroyWindow(WindowHandle window) {
    windows_.erase(window);
    std::erase(zOrder_, window);
    // No successor is chosen, unlike in ActivateNextAfterMinimize: nothing is in front until a
    // later call sets a window there.
    if (foreground_ == window) foreground_ = 0;
}

void FakeWindows::RaiseToTop(WindowHandle window) {
    // Removing the old entry first keeps a handle from standing in the order twice.
    std::erase(zOrder_, window);
    zOrder_.insert(zOrder_.begin(), window);
}

void FakeWindows::SetForeground(WindowHandle window) {
    // A dead handle is ignored, which keeps foreground_ either 0 or the handle of a live window.
    if (!LiveWindow(window)) return;
    foreground_ = window;
    RaiseToTop(window);
}

std::vector<WindowHandle> FakeWindows::ZOrder() const {
    return zOrder_;
}

std::u16string FakeWindows::GetWindowTitle(WindowHandle window) {
    const FakeWindow* found = LiveWindow(window);
    if (!found) return {};
    // The cut leaves what a buffer of 1024 units holds beside its terminator.
    return found->title.substr(0, 1023);
}

ProcessId FakeWindows::GetWindowProcessId(WindowHandle window) {
    const FakeWindow* found = LiveWindow(window);
    // 0 is also the default process of a fake window, so a caller that must tell the two apart has
    // to ask LiveWindow first.
    return found ? found->process : 0;
}

std::optional<Rect> FakeWindows::GetWindowRect(WindowHandle window) {
    const FakeWindow* found = LiveWindow(window);
    if (!found) return std::nullopt;
    // As the system does: a minimised window is a caption-sized rectangle far off the screen;
    // `rect` keeps where it comes back to.
    if (found->minimized) return kMinimizedRect;
    return found->rect;
}

std::optional<Rect> FakeWindows::GetVisibleFrame(WindowHandle window) {
    ++visibleFrameQueries;
    const FakeWindow* found = LiveWindow(window);
    if (!found) return std::nullopt;
    if (found->minimized) return kMinimizedRect;
    const Rect& r = found->rect;
    const Rect& in = found->frameInsets;
    // With kInvisibleBorders a rectangle of 100, 100, 500, 400 gives the frame 107, 100, 493, 393.
    return Rect{r.left + in.left, r.top + in.top, r.right - in.right, r.bottom - in.bottom};
}

WindowHandle FakeWindows::GetWindowOwner(WindowHandle window) {
    ++ownerQueries;
    const FakeWindow* found = LiveWindow(window);
    return found ? found->owner : 0;
}

bool FakeWindows::IsToolWindow(WindowHandle window) {
    const FakeWindow* found = LiveWindow(window);
    return found && found->toolWindow;
}

bool FakeWindows::IsCloaked(WindowHandle window) {
    const FakeWindow* found = LiveWindow(window);
    return found && found->cloaked;
}

std::vector<WindowHandle> FakeWindows::ChildWindows(WindowHandle window) {
    std::vector<WindowHandle> children;
    // Each child is followed directly by its own descendants. Siblings come in creation order,
    // because handles grow and the map is sorted by them. The recursion ends only if no window is
    // its own ancestor.
    for (const auto& [handle, candidate] : windows_) {
        if (candidate.parent != window) continue;
        children.push_back(handle);
        const std::vector<WindowHandle> grandChildren = ChildWindows(handle);
        children.insert(children.end(), grandChildren.begin(), grandChildren.end());
    }
    return children;
}

bool FakeWindows::IsIconic(WindowHandle window) {
    ++minimizedQueries;
    const FakeWindow* found = LiveWindow(window);
    return found && found->minimized;
}

bool FakeWindows::IsZoomed(WindowHandle window) {
    const FakeWindow* found = LiveWindow(window);
    // A window minimised from the maximised state keeps its maximized flag but does not count as
    // zoomed until it is shown again.
    return found && found->maximized && !found->minimized;
}

bool FakeWindows::IsWindowVisible(WindowHandle window) {
    const FakeWindow* found = LiveWindow(window);
    return found && found->visible;
}

void FakeWindows::ActivateNextAfterMinimize(WindowHandle window) {
    if (foreground_ != window) return;
    // Cleared before the search, so the foreground stays empty when no other window qualifies.
    foreground_ = 0;
    for (WindowHandle candidate : zOrder_) {
        // The z-order must hold live handles only, or at() throws; DestroyWindow therefore removes
        // a window from both containers.
        const FakeWindow& w = windows_.at(candidate);
        if (candidate != window && w.visible && !w.minimized && !w.noActivate) {
            foreground_ = candidate;
            return;
        }
    }
}

bool FakeWindows::ShowWindow(WindowHandle window, ShowCommand command) {
    // Logged before the lookup, so calls on destroyed windows appear as well.
    showWindowCalls.push_back({window, command});
    FakeWindow* found = LiveWindow(window);
    if (!found) return false;
    // The result is whether the window was visible before the call, not whether the call worked,
    // as with the system's ShowWindow.
    const bool wasVisible = found->visible;
    switch (command) {
        case ShowCommand::Hide:
            found->visible = false;
            ActivateNextAfterMinimize(window);
            break;
        case ShowCommand::MinimizeNoActivate:
            found->visible = true;
            found->minimized = true;
            ActivateNextAfterMinimize(window);
            break;
        case ShowCommand::ShowNormal:
            found->visible = true;
            found->minimized = false;
            found->maximized = false;
            // This does not ask programMayTakeForeground and counts no refusal; only
            // SetForegroundWindow applies that rule.
            SetForeground(window);
            break;
        case ShowCommand::ShowNoActivate:
            found->visible = true;
            // The maximized flag and the foreground stay as they are, so a window minimised while
            // maximised comes back zoomed.
            found->minimized = false;
            break;
    }
    return wasVisible;
}

bool FakeWindows::SetTopmost(WindowHandle window, bool topmost, std::uint32_t) {
    FakeWindow* found = LiveWindow(window);
    if (!found) return false;
    found->topmost = topmost;
    // Ending the topmost state leaves the window at its present place in the order.
    if (topmost) RaiseToTop(window);
    return true;
}

bool FakeWindows::PlaceWindow(WindowHandle window, const Rect& bounds) {
    FakeWindow* found = LiveWindow(window);
    if (!found) return false;
    // A minimised window takes the new rectangle too, but GetWindowRect shows it only after the
    // window is restored.
    found->rect = bounds;
    return true;
}

// Windows lets a background process take the foreground only on the documented conditions: a
// refused call leaves the window in front where it is (the system flashes the taskbar button).
bool FakeWindows::SetForegroundWindow(WindowHandle window) {
    const FakeWindow* found = LiveWindow(window);
    // A hidden or destroyed window fails without counting as a refusal of the foreground rule.
    if (!found || !found->visible) return false;
    if (programMayTakeForeground && !programMayTakeForeground()) {
        ++refusedForegroundCalls;
        return false;
    }
    SetForeground(window);
    return true;
}

Rect FakeWindows::WorkAreaNearest(const Rect& area) {
    const MonitorInfo* best = nullptr;
    std::int64_t bestOverlap = 0;
    for (const MonitorInfo& monitor : monitors_) {
        const std::int64_t overlap = IntersectionArea(monitor.bounds, area);
        // The strict comparison from zero passes over monitors that do not touch the area and
        // gives a tie to the earlier monitor.
        if (overlap > bestOverlap) best = &monitor, bestOverlap = overlap;
    }
    if (best) return best->workArea;
    // An area that overlaps no monitor is judged by its centre point instead.
    return WorkAreaNearest(Point{area.left + area.Width() / 2, area.top + area.Height() / 2});
}

Rect FakeWindows::WorkAreaNearest(Point point) {
    const MonitorInfo* best = nullptr;
    std::int64_t bestDistance = 0;
    for (const MonitorInfo& monitor : monitors_) {
        const std::int64_t distance = DistanceSquared(monitor.bounds, point);
        // The first monitor is taken whatever its distance, and a later one must be strictly
        // nearer to replace it.
        if (!best || distance < bestDistance) best = &monitor, bestDistance = distance;
    }
    return best ? best->workArea : Rect{};
}

std::intptr_t FakeWindows::SendWindowMessage(WindowHandle window, std::uint32_t message,
                                             std::uintptr_t wParam, std::intptr_t lParam) {
    // Messages to destroyed and hung windows are logged too, before either case is handled.
    sentMessages.push_back({window, message, wParam, lParam});
    FakeWindow* found = LiveWindow(window);
    if (!found) return 0;
    // SendMessage without a time-out waits for the answer: the sender stops with the window.
    if (found->hung) throw std::runtime_error("a message was sent to a window that never answers");
    if (!found->handler) return 0;
    MessageHandler handler = found->handler;  // the handler may destroy its window
    return handler(message, wParam, lParam);
}

void FakeWindows::MoveWindowWithPointer(WindowHandle window) {
    windowMovesByPointer.push_back(window);
    if (onMoveWindowWithPointer) onMoveWindowWithPointer(window);
}

}  // namespace quillmere::fakes
