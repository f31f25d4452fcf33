/*
 * Simulates a desktop in memory: windows and their stacking, input, clipboard, processes, icons
 * and message boxes, all on one virtual clock. Scripted changes use two queues: world changes
 * happen whenever time passes, while events wait for PumpMessages, and key and clipboard changes
 * start in the first and queue a follow-up in the second. Many calls are recorded for a test to
 * inspect, and results for shell launches and message boxes can be lined up beforehand. Handlers,
 * hooks and ticks run inside the call that triggers them and may call back into this object, so
 * stored callbacks are copied or moved out before they run.
 */
#include "fakes/fake_desktop.h"

#include <algorithm>
#include <stdexcept>

namespace quillmere::fakes {

namespace {

// A pump that keeps finding due work this many times is a test whose events reschedule
// themselves for the same instant forever; failing loudly beats hanging the suite.
constexpr int kRunawayPumpLimit = 1'000'000;

// The top bit of the 16-bit key state, so a held key reads as a negative number. The toggle bit is
// not modelled.
constexpr std::int16_t kKeyDownBit = static_cast<std::int16_t>(0x8000);

}  // namespace

// Starts with one monitor whose work area ends 40 pixels above the bottom of its bounds.
FakeDesktop::FakeDesktop() : root_(MakeTemporaryRoot()) { monitors_.push_back({{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}); }

// --- Windows -------------------------------------------------------------------------------

FakeWindow* FakeDesktop::Find(WindowHandle window) {
    const auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

// A new window goes to the top of the stacking order but does not become the foreground window.
WindowHandle FakeDesktop::AddWindow(FakeWindow window) {
    // The counter only grows, so a destroyed window's handle is not handed out again and a stale
    // one finds nothing.
    const WindowHandle handle = (nextWindow_ += 0x10);
    windows_.emplace(handle, std::move(window));
    zOrder_.insert(zOrder_.begin(), handle);
    return handle;
}

FakeWindow& FakeDesktop::Window(WindowHandle window) {
    FakeWindow* found = Find(window);
    // Throws on an unknown handle, where the desktop calls below answer with an empty, zero or
    // false result.
    if (!found) throw std::out_of_range("no such fake window");
    return *found;
}

void FakeDesktop::DestroyWindow(WindowHandle window) {
    windows_.erase(window);
    std::erase(zOrder_, window);
    // No other window takes over the foreground here, unlike when the foreground window is hidden
    // or minimised.
    if (foreground_ == window) foreground_ = 0;
}

void FakeDesktop::RaiseToTop(WindowHandle window) {
    // Removing the handle first keeps it in the list once. The front of zOrder_ is the topmost
    // window.
    std::erase(zOrder_, window);
    zOrder_.insert(zOrder_.begin(), window);
}

void FakeDesktop::SetForeground(WindowHandle window) {
    // Checks only that the window exists; SetForegroundWindow adds the visibility check for the
    // program's own calls.
    if (!Find(window)) return;
    foreground_ = window;
    RaiseToTop(window);
}

std::vector<WindowHandle> FakeDesktop::ZOrder() const { return zOrder_; }

std::u16string FakeDesktop::GetWindowTitle(WindowHandle window) {
    const FakeWindow* found = Find(window);
    if (!found) return {};
    // Longer titles lose everything after 1023 units; shorter ones come back whole, since substr
    // clamps the count.
    return found->title.substr(0, 1023);
}

ProcessId FakeDesktop::GetWindowProcessId(WindowHandle window) {
    const FakeWindow* found = Find(window);
    return found ? found->process : 0;
}

std::optional<Rect> FakeDesktop::GetWindowRect(WindowHandle window) {
    const FakeWindow* found = Find(window);
    if (!found) return std::nullopt;
    // As the system does: a minimised window is a caption-sized rectangle far off the screen;
    // `rect` keeps where it comes back to.
    if (found->minimized) return kMinimizedRect;
    return found->rect;
}

bool FakeDesktop::IsIconic(WindowHandle window) {
    ++minimizedQueries;
    const FakeWindow* found = Find(window);
    return found && found->minimized;
}

bool FakeDesktop::IsZoomed(WindowHandle window) {
    const FakeWindow* found = Find(window);
    // Minimising leaves the maximized flag set, so a window can come back maximised, but it does
    // not count as zoomed meanwhile.
    return found && found->maximized && !found->minimized;
}

bool FakeDesktop::IsWindowVisible(WindowHandle window) {
    const FakeWindow* found = Find(window);
    return found && found->visible;
}

void FakeDesktop::ActivateNextAfterMinimize(WindowHandle window) {
    // Hiding or minimising a background window leaves the foreground as it is.
    if (foreground_ != window) return;
    foreground_ = 0;
    // Walks from the top down and takes the first other window that is visible and not minimised;
    // if there is none, the foreground stays 0. The stacking order itself does not change.
    for (WindowHandle candidate : zOrder_) {
        // at() throws for a handle without a window, so windows_ and zOrder_ must gain and lose
        // handles together.
        const FakeWindow& w = windows_.at(candidate);
        if (candidate != window && w.visible && !w.minimized) {
            foreground_ = candidate;
            return;
        }
    }
}

bool FakeDesktop::ShowWindow(WindowHandle window, ShowCommand command) {
    // Recorded before the lookup, so a call on an unknown window shows up too.
    showWindowCalls.push_back({window, command});
    FakeWindow* found = Find(window);
    if (!found) return false;
    // The result is the visibility before the call, as with the Win32 function, not whether the
    // command worked.
    const bool wasVisible = found->visible;
    switch (command) {
        case ShowCommand::Hide:
            found->visible = false;
            ActivateNextAfterMinimize(window);
            break;
        case ShowCommand::MinimizeNoActivate:
            // A hidden window becomes visible too, but only in its minimised form.
            found->visible = true;
            found->minimized = true;
            ActivateNextAfterMinimize(window);
            break;
        case ShowCommand::ShowNormal:
            found->visible = true;
            found->minimized = false;
            found->maximized = false;
            SetForeground(window);
            break;
        // Restores the window without touching the foreground, the stacking order or the maximized
        // flag.
        case ShowCommand::ShowNoActivate:
            found->visible = true;
            found->minimized = false;
            break;
    }
    return wasVisible;
}

bool FakeDesktop::SetTopmost(WindowHandle window, bool topmost, std::uint32_t) {
    FakeWindow* found = Find(window);
    if (!found) return false;
    found->topmost = topmost;
    // Taking the topmost state away leaves the window where it stands in the order.
    if (topmost) RaiseToTop(window);
    return true;
}

bool FakeDesktop::SetForegroundWindow(WindowHandle window) {
    const FakeWindow* found = Find(window);
    // A hidden window is refused. A minimised one is accepted and stays minimised.
    if (!found || !found->visible) return false;
    SetForeground(window);
    return true;
}

Rect FakeDesktop::WorkAreaNearest(const Rect& area) {
    const MonitorInfo* best = nullptr;
    std::int64_t bestOverlap = 0;
    for (const MonitorInfo& monitor : monitors_) {
        const std::int64_t overlap = IntersectionArea(monitor.bounds, area);
        // The strict comparison gives a tie to the earlier monitor and ignores one that merely
        // touches the area. With two monitors side by side, 1920 wide, an area from x 1800 to 2100
        // overlaps the first by 120 columns and the second by 180, so the second wins.
        if (overlap > bestOverlap) best = &monitor, bestOverlap = overlap;
    }
    if (best) return best->workArea;
    // An area off every monitor is judged by its centre point instead.
    return WorkAreaNearest(Point{area.left + area.Width() / 2, area.top + area.Height() / 2});
}

Rect FakeDesktop::WorkAreaNearest(Point point) {
    const MonitorInfo* best = nullptr;
    std::int64_t bestDistance = 0;
    for (const MonitorInfo& monitor : monitors_) {
        const std::int64_t distance = DistanceSquared(monitor.bounds, point);
        if (!best || distance < bestDistance) best = &monitor, bestDistance = distance;
    }
    // An empty rectangle comes back only when there are no monitors at all.
    return best ? best->workArea : Rect{};
}

std::intptr_t FakeDesktop::SendWindowMessage(WindowHandle window, std::uint32_t message,
                                       std::uintptr_t wParam, std::intptr_t lParam) {
    // Messages to unknown windows or windows without a handler are recorded as well, and answered
    // with 0.
    sentMessages.push_back({window, message, wParam, lParam});
    FakeWindow* found = Find(window);
    if (!found || !found->handler) return 0;
    MessageHandler handler = found->handler;  // the handler may destroy its window
    return handler(message, wParam, lParam);
}

void FakeDesktop::MoveWindowWithPointer(WindowHandle window) {
    windowMovesByPointer.push_back(window);
    if (onMoveWindowWithPointer) onMoveWindowWithPointer(window);
}

bool FakeDesktop::DeleteTaskbarTab(WindowHandle window) {
    deletedTaskbarTabs.push_back(window);
    return Find(window) != nullptr;
}

// --- Keyboard and mouse --------------------------------------------------------------------

void FakeDesktop::ScheduleKey(std::uint32_t at, std::int32_t virtualKey, bool down) {
    // The cast keeps the index within 0 to 255.
    const auto key = static_cast<std::uint8_t>(virtualKey);
    // A key has two states. If it goes down at 100 and the program sleeps until 150,
    // GetAsyncKeyState reports it down at once, while GetKeyState still reports it up until
    // messages are pumped.
    ScheduleWorldChange(at, [this, key, down, at] {
        asyncKeys_[key] = down;
        ScheduleAt(at, [this, key, down] { queuedKeys_[key] = down; });
    });
}

std::int16_t FakeDesktop::GetKeyState(std::int32_t virtualKey) {
    return queuedKeys_[static_cast<std::uint8_t>(virtualKey)] ? kKeyDownBit : 0;
}

std::int16_t FakeDesktop::GetAsyncKeyState(std::int32_t virtualKey) {
    return asyncKeys_[static_cast<std::uint8_t>(virtualKey)] ? kKeyDownBit : 0;
}

bool FakeDesktop::SetCursorPos(Point point) {
    cursor_ = point;
    return true;
}

std::uint32_t FakeDesktop::MapVirtualKeyToScanCode(std::uint32_t virtualKey) {
    // The scan codes of a standard keyboard for the keys the program sends or names.
    static const std::map<std::uint32_t, std::uint32_t> kScanCodes = {
        {0x10, 0x2A}, {0x11, 0x1D}, {0x12, 0x38}, {0x1D, 0x7B}, {0x41, 0x1E}, {0x43, 0x2E},
        {0x70, 0x3B}, {0x71, 0x3C}, {0x72, 0x3D}, {0x73, 0x3E}, {0x74, 0x3F}, {0x75, 0x40},
    };
    const auto it = kScanCodes.find(virtualKey);
    // A key outside the table gives 0, the value Windows uses for no translation.
    return it == kScanCodes.end() ? 0 : it->second;
}

std::u16string FakeDesktop::KeyNameText(std::int32_t keyLParam) {
    const auto it = keyNames_.find(keyLParam);
    return it == keyNames_.end() ? std::u16string{} : it->second;
}

void FakeDesktop::SendInput(const std::vector<InputRecord>& records) {
    // Sent input is only recorded and does not change the key states; a test that needs an effect
    // supplies it through the hook.
    sentInput.insert(sentInput.end(), records.begin(), records.end());
    if (onSendInput) onSendInput(records);
}

// --- Clipboard -----------------------------------------------------------------------------

void FakeDesktop::ScheduleClipboardText(std::uint32_t at, std::u16string text) {
    // The content changes even while the program sleeps without pumping, but viewers are told by a
    // queued event, so the program can see new text before its message arrives.
    ScheduleWorldChange(at, [this, at, text = std::move(text)] {
        clipboardText_ = text;
        clipboardHasText_ = true;
        ScheduleAt(at, [this] { NotifyClipboardViewers(); });
    });
}

void FakeDesktop::ScheduleClipboardPicture(std::uint32_t at) {
    ScheduleWorldChange(at, [this, at] {
        clipboardText_.clear();
        clipboardHasText_ = false;
        ScheduleAt(at, [this] { NotifyClipboardViewers(); });
    });
}

void FakeDesktop::NotifyClipboardViewers() {
    FakeWindow* head = Find(clipboardViewer_);
    if (!head || !head->handler) return;
    MessageHandler handler = head->handler;
    handler(wm::kDrawClipboard, 0, 0);
}

bool FakeDesktop::OpenClipboard(WindowHandle) {
    // The other program's hold blocks a first open only; opens nested in one of ours still
    // succeed.
    if (clipboardOpenCount_ == 0 && clipboardHeldByOther_) return false;
    ++clipboardOpenCount_;
    return true;
}

void FakeDesktop::CloseClipboard() {
    if (clipboardOpenCount_ == 0) return;
    // Only the last close announces a change, so several writes within one outer open reach the
    // viewers as a single message.
    if (--clipboardOpenCount_ > 0 || !clipboardChangedWhileOpen_) return;
    // Viewers on this thread hear of our own change as the clipboard closes.
    clipboardChangedWhileOpen_ = false;
    // The flag is already cleared, because a viewer that reads the clipboard here closes it again
    // and would come back to this point forever.
    NotifyClipboardViewers();
}

std::u16string FakeDesktop::GetClipboardText() {
    // A refused open gives the same empty string as a clipboard without text.
    if (!OpenClipboard(0)) return {};
    std::u16string text = clipboardHasText_ ? clipboardText_ : std::u16string{};
    CloseClipboard();
    return text;
}

bool FakeDesktop::SetClipboardText(const std::u16string& text) {
    if (!OpenClipboard(0)) return false;
    clipboardText_ = text;
    clipboardHasText_ = true;
    clipboardChangedWhileOpen_ = true;
    CloseClipboard();
    return true;
}

bool FakeDesktop::EmptyClipboard() {
    if (!OpenClipboard(0)) return false;
    clipboardText_.clear();
    clipboardHasText_ = false;
    clipboardChangedWhileOpen_ = true;
    CloseClipboard();
    return true;
}

WindowHandle FakeDesktop::SetClipboardViewer(WindowHandle viewer) {
    // The former head goes back to the caller, who needs it to pass messages down the chain.
    const WindowHandle next = clipboardViewer_;
    clipboardViewer_ = viewer;
    NotifyClipboardViewers();  // a new viewer hears at once what the clipboard holds
    return next;
}

bool FakeDesktop::ChangeClipboardChain(WindowHandle leaving, WindowHandle next) {
    // Only a leaving head changes clipboardViewer_. For a window further down, the message lets
    // the head mend its own link.
    if (clipboardViewer_ == leaving) clipboardViewer_ = next;
    if (FakeWindow* head = Find(clipboardViewer_); head && head->handler) {
        MessageHandler handler = head->handler;
        handler(wm::kChangeCbChain, leaving, static_cast<std::intptr_t>(next));
    }
    return true;
}

// --- Processes and shell -------------------------------------------------------------------

ProcessId FakeDesktop::AddProcess(FakeProcess process) {
    const ProcessId id = (nextProcess_ += 4);
    processes_.emplace(id, std::move(process));
    return id;
}

std::u16string FakeDesktop::QueryProcessImagePath(ProcessId process) {
    // Counts failed queries too, so a test can tell how often the program asked.
    ++processImagePathQueries;
    const auto it = processes_.find(process);
    // An unknown, ended or protected process looks the same to the caller: an empty path.
    if (it == processes_.end() || it->second.ended || it->second.protectedProcess) return {};
    return it->second.imagePath;
}

std::intptr_t FakeDesktop::ShellOpen(WindowHandle owner, const std::u16string& file,
                                     const std::u16string& parameters,
                                     const std::u16string& directory, ShowCommand show) {
    shellLaunches.push_back({owner, file, parameters, directory, show, environment_});
    // The hook runs before the result is chosen, so it can still queue the result for this very
    // launch.
    if (onShellLaunch) onShellLaunch(shellLaunches.back());
    // ShellExecute reports success with values above 32, so a launch succeeds unless a test queued
    // something else.
    if (shellResults.empty()) return 42;
    const std::intptr_t result = shellResults.front();
    shellResults.pop_front();
    return result;
}

std::u16string FakeDesktop::AssociatedExecutable(const std::u16string& extension) {
    const auto it = associations_.find(extension);
    return it == associations_.end() ? std::u16string{} : it->second;
}

std::u16string FakeDesktop::StartupFolder() {
    return u"C:\\Users\\tester\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\"
           u"Startup";
}

std::optional<std::u16string> FakeDesktop::ReadEnvironment(const std::u16string& name) {
    const auto it = environment_.find(name);
    // Keeps an unset variable apart from one that is set to an empty string.
    if (it == environment_.end()) return std::nullopt;
    return it->second;
}

bool FakeDesktop::WriteEnvironment(const std::u16string& name,
                                   const std::optional<std::u16string>& value) {
    if (value)
        environment_[name] = *value;
    else
        environment_.erase(name);
    return true;
}

std::uint32_t FakeDesktop::CreateAndTestMutex(const std::u16string& name) {
    // Answers at once instead of waiting. A name taken by an earlier call here counts as held as
    // well.
    if (heldMutexes_.contains(name)) return kWaitTimeout;
    if (abandonedMutexes_.erase(name) > 0) return 0x80;  // WAIT_ABANDONED
    heldMutexes_.insert(name);  // this instance owns it now
    return 0;
}

// --- Icons ---------------------------------------------------------------------------------

IconHandle FakeDesktop::AddIcon(IconImage image) {
    const IconHandle handle = (nextIcon_ += 4);
    icons_.emplace(handle, std::move(image));
    return handle;
}

IconHandle FakeDesktop::ExtractExecutableIcon(const std::u16string& executable, std::uint32_t index) {
    const auto it = executableIcons_.find(executable);
    if (it == executableIcons_.end() || index >= it->second.size()) return 0;
    // Each extraction makes a new handle, even for the same image, so each one has to be destroyed
    // separately.
    const IconHandle handle = AddIcon(it->second[index]);
    // Marks the handle as one that DestroyIcon really removes.
    extractedIcons_.insert(handle);
    return handle;
}

IconHandle FakeDesktop::GetWindowIcon(WindowHandle window, IconSize size,
                                      std::uint32_t timeoutMs) {
    const FakeWindow* found = Find(window);
    if (!found) return 0;
    if (found->hung) {
        // A hung window costs the caller the full timeout in virtual time, and world changes due
        // in that span happen meanwhile.
        Sleep(timeoutMs);
        return 0;
    }
    return size == IconSize::Big ? found->bigIcon : found->small2Icon;
}

IconHandle FakeDesktop::GetClassSmallIcon(WindowHandle window) {
    const FakeWindow* found = Find(window);
    return found ? found->classSmallIcon : 0;
}

std::optional<IconImage> FakeDesktop::ReadIconImage(IconHandle icon) {
    const auto it = icons_.find(icon);
    if (it == icons_.end()) return std::nullopt;
    return it->second;
}

void FakeDesktop::DestroyIcon(IconHandle icon) {
    destroyedIcons.push_back(icon);
    // Only extracted icons disappear, and reading one afterwards gives nullopt. Icons from AddIcon
    // stay readable, though the destroy call is recorded for them too.
    if (extractedIcons_.erase(icon) > 0) icons_.erase(icon);
}

// --- Time and waiting ----------------------------------------------------------------------

void FakeDesktop::ScheduleAt(std::uint32_t at, std::function<void()> event) {
    // Both queues draw on one sequence counter, which settles the order of entries due at the same
    // time.
    events_.push_back({at, nextSequence_++, std::move(event)});
}

void FakeDesktop::ScheduleWorldChange(std::uint32_t at, std::function<void()> change) {
    worldChanges_.push_back({at, nextSequence_++, std::move(change)});
    // A change whose time has already come runs inside this call, before it returns.
    ApplyWorldChangesUpTo(now_);
}

void FakeDesktop::ApplyWorldChangesUpTo(std::uint32_t now) {
    // Searches afresh after each change, because a change may schedule further ones.
    for (;;) {
        auto due = worldChanges_.end();
        for (auto it = worldChanges_.begin(); it != worldChanges_.end(); ++it) {
            if (!Reached(now, it->at)) continue;
            // The signed difference orders times across the wrap: 0xFFFFFFF0 comes before 0x10, as
            // 0x10 minus 0xFFFFFFF0 is 32.
            if (due == worldChanges_.end() ||
                static_cast<std::int32_t>(it->at - due->at) < 0 ||
                (it->at == due->at && it->sequence < due->sequence))
                due = it;
        }
        if (due == worldChanges_.end()) return;
        // Taken out and erased before it runs, since the change may add to the vector and
        // invalidate the iterator.
        std::function<void()> change = std::move(due->run);
        worldChanges_.erase(due);
        change();
    }
}

int FakeDesktop::StartTimer(std::uint32_t interval, std::function<void()> tick) {
    // With a zero interval the timer would be due again right after each tick and a pump would not
    // end.
    if (interval == 0) throw std::invalid_argument("a timer needs an interval");
    const int id = nextTimerId_++;
    timers_[id] = Timer{interval, now_ + interval, std::move(tick)};
    return id;
}

void FakeDesktop::StopTimer(int timer) { timers_.erase(timer); }

std::optional<std::size_t> FakeDesktop::NextDueEvent(std::uint32_t now) const {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const Event& e = events_[i];
        if (!Reached(now, e.at)) continue;
        if (!best) {
            best = i;
            continue;
        }
        const Event& b = events_[*best];
        if (static_cast<std::int32_t>(e.at - b.at) < 0 || (e.at == b.at && e.sequence < b.sequence))
            best = i;
    }
    return best;
}

bool FakeDesktop::RunDueTimer(std::uint32_t now) {
    // Serves the due timer with the lowest id, not the one longest overdue. A 50 ms timer due at
    // 100 but pumped at 270 ticks once and is next due at 320.
    for (auto& [id, timer] : timers_) {
        if (!Reached(now, timer.nextAt)) continue;
        // Like WM_TIMER: one pending tick however late. A tick that pumps messages may see its
        // own timer fire again inside it, as on the real message loop.
        timer.nextAt = now + timer.interval;
        std::function<void()> tick = timer.tick;  // the tick may stop its own timer
        tick();
        // Returns at once because the tick may have erased the entry this loop stands on;
        // PumpMessages calls again for further timers.
        return true;
    }
    return false;
}

void FakeDesktop::PumpMessages() {
    for (int dispatched = 0;; ++dispatched) {
        if (dispatched > kRunawayPumpLimit) throw std::runtime_error("runaway event loop");
        ApplyWorldChangesUpTo(now_);
        if (const auto due = NextDueEvent(now_)) {
            // Removed before running, so an event that pumps again does not find itself still in
            // the queue.
            std::function<void()> run = std::move(events_[*due].run);
            events_.erase(events_.begin() + static_cast<std::ptrdiff_t>(*due));
            run();
            continue;
        }
        // Timer messages come after the other messages, as in a real queue.
        if (!RunDueTimer(now_)) return;
    }
}

void FakeDesktop::Sleep(std::uint32_t milliseconds) {
    // The clock jumps first, so changes due during the sleep run in time order but all see the end
    // time as now_.
    now_ += milliseconds;
    ApplyWorldChangesUpTo(now_);
}

// --- Message boxes and text ----------------------------------------------------------------

int FakeDesktop::ShowMessageBox(WindowHandle owner, const std::u16string& text,
                            const std::u16string& title, std::uint32_t flags) {
    shownMessages.push_back({owner, text, title, flags, false, now_});
    // The hook runs before the answer is picked and can still queue one for this box.
    if (onMessageBox) onMessageBox(shownMessages.back());
    // Without a queued answer the box is agreed to: Yes where the Yes/No flag is set, otherwise
    // OK.
    if (messageBoxAnswers.empty()) return (flags & mb::kYesNo) ? mb::kIdYes : mb::kIdOk;
    const int answer = messageBoxAnswers.front();
    messageBoxAnswers.pop_front();
    return answer;
}

void FakeDesktop::ShowPlainMessage(const std::u16string& text) {
    // Marked true to tell it from a full message box; it takes no queued answer.
    shownMessages.push_back({0, text, u"", 0, true, now_});
    if (onMessageBox) onMessageBox(shownMessages.back());
}

std::int32_t FakeDesktop::MeasureTextWidth(const FontSpec& font, const std::u16string& text) {
    // A deterministic metric: half an em for ASCII, a full em for anything wider.
    const std::int32_t em = font.pointSize * font.dpi / 72;
    std::int32_t width = 0;
    // At 9 points and 96 dpi an em is 12 pixels, so an ASCII letter takes 6 and a kana 12. The
    // minimum of 1 keeps ASCII text from measuring zero in tiny fonts, and a surrogate pair counts
    // as two ems.
    for (char16_t unit : text) width += unit < 0x80 ? std::max(1, em / 2) : em;
    return width;
}

}  // namespace quillmere::fakes
