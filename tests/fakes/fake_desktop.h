#pragma once

// A simulated desktop for unit tests. Time is virtual: Sleep advances the clock and lets the
// world change (keys released, another program writing the clipboard), while PumpMessages runs
// the events that are due, in time order. Events may sleep and pump again, so nested re-entry
// (a timer tick inside a wait inside a tick) behaves as it does on the real message loop.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop.h"

namespace quillmere::fakes {

using MessageHandler =
    std::function<std::intptr_t(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam)>;

struct FakeWindow {
    std::u16string title;
    Rect rect;
    ProcessId process = 0;
    bool visible = true;
    bool minimized = false;
    bool maximized = false;
    bool topmost = false;
    // Icons the window answers with; a hung window answers nothing and costs the caller's wait.
    IconHandle bigIcon = 0;
    IconHandle small2Icon = 0;
    IconHandle classSmallIcon = 0;
    bool hung = false;
    MessageHandler handler;  // receives SendWindowMessage, including clipboard-chain messages
};

struct SentMessage {
    WindowHandle window;
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    friend bool operator==(const SentMessage&, const SentMessage&) = default;
};

struct ShellLaunch {
    WindowHandle owner;
    std::u16string file;
    std::u16string parameters;
    std::u16string directory;
    ShowCommand show;
    std::map<std::u16string, std::u16string> environment;  // what the started program inherits
};

struct ShownMessage {
    WindowHandle owner;
    std::u16string text;
    std::u16string title;
    std::uint32_t flags;
    bool plain;  // the plain message dialog rather than a titled box
    std::uint32_t shownAt;
};

struct ShowWindowCall {
    WindowHandle window;
    ShowCommand command;
};

struct FakeProcess {
    std::u16string imagePath;
    bool ended = false;
    bool protectedProcess = false;  // cannot be opened by this program
};

class FakeDesktop final : public Desktop {
public:
    FakeDesktop();
    ~FakeDesktop() override;

    // Where the system keeps a minimised top-level window.
    static constexpr Rect kMinimizedRect{-32000, -32000, -31840, -31972};

    // --- Scripting the world -------------------------------------------------------------
    // Windows: a new window goes to the top of the z-order.
    WindowHandle AddWindow(FakeWindow window);
    FakeWindow& Window(WindowHandle window);
    void DestroyWindow(WindowHandle window);
    void SetForeground(WindowHandle window);  // the user brings a window to the front
    std::vector<WindowHandle> ZOrder() const;  // top first
    void SetMonitors(std::vector<MonitorInfo> monitors) { monitors_ = std::move(monitors); }

    // Keys: a change at time `at` is seen by GetAsyncKeyState from then on, and by GetKeyState
    // once the program pumps its messages.
    void SetKeyDown(std::int32_t virtualKey, bool down) { ScheduleKey(now_, virtualKey, down); }
    void ScheduleKey(std::uint32_t at, std::int32_t virtualKey, bool down);
    void SetCursor(Point point) { cursor_ = point; }
    void SetKeyName(std::int32_t keyLParam, std::u16string name) { keyNames_[keyLParam] = name; }

    // Clipboard: another program's change at time `at`; viewers hear of it at the next pump.
    void ScheduleClipboardText(std::uint32_t at, std::u16string text);
    void ScheduleClipboardPicture(std::uint32_t at);  // content without text
    void SetClipboardHeldByOtherProgram(bool held) { clipboardHeldByOther_ = held; }
    int ClipboardOpenCount() const { return clipboardOpenCount_; }
    WindowHandle ClipboardViewerHead() const { return clipboardViewer_; }

    // Processes and shell.
    ProcessId AddProcess(FakeProcess process);
    FakeProcess& Process(ProcessId process) { return processes_.at(process); }
    void SetAssociation(std::u16string extension, std::u16string executable) {
        associations_[std::move(extension)] = std::move(executable);
    }
    void SetMutexHeldByOtherInstance(std::u16string name) { heldMutexes_.insert(std::move(name)); }
    void SetMutexAbandoned(std::u16string name) { abandonedMutexes_.insert(std::move(name)); }

    // Icons: images known by handle; executables list their icons.
    IconHandle AddIcon(IconImage image);
    void SetExecutableIcons(std::u16string executable, std::vector<IconImage> icons) {
        executableIcons_[std::move(executable)] = std::move(icons);
    }
    std::size_t LiveExtractedIcons() const { return extractedIcons_.size(); }

    // Time.
    std::uint32_t Now() const { return now_; }
    void SetNow(std::uint32_t now) { now_ = now; }  // the clock may start anywhere, even near wrap
    void AdvanceTime(std::uint32_t milliseconds) { Sleep(milliseconds); }
    // Runs `event` in the first PumpMessages at or after `at`.
    void ScheduleAt(std::uint32_t at, std::function<void()> event);
    void ScheduleAfter(std::uint32_t delay, std::function<void()> event) {
        ScheduleAt(now_ + delay, std::move(event));
    }
    // A window timer: runs every `interval` ms while messages are pumped. A tick that waits
    // (pumping) sees later ticks run nested inside it, as WM_TIMER does.
    int StartTimer(std::uint32_t interval, std::function<void()> tick);
    void StopTimer(int timer);

    // Message boxes: answers come from the script (OK when it is empty); `onMessageBox` runs
    // while the box is up, where a real box keeps dispatching messages.
    std::deque<int> messageBoxAnswers;
    std::function<void(const ShownMessage&)> onMessageBox;
    std::vector<ShownMessage> shownMessages;

    // Shell launches: results come from the script (42 when it is empty).
    std::deque<std::intptr_t> shellResults;
    std::function<void(const ShellLaunch&)> onShellLaunch;
    std::vector<ShellLaunch> shellLaunches;

    // What the program did. `onSendInput` plays the window that receives the keys.
    std::vector<InputRecord> sentInput;
    std::function<void(const std::vector<InputRecord>&)> onSendInput;
    std::vector<SentMessage> sentMessages;
    std::vector<ShowWindowCall> showWindowCalls;
    int processImagePathQueries = 0;
    int minimizedQueries = 0;  // IsIconic calls
    std::vector<std::u16string> filesRead;  // every read, whole or prefix, in order
    std::vector<WindowHandle> deletedTaskbarTabs;
    std::vector<std::u16string> sessionEndBlocks;  // "block: <reason>" and "unblock", in order
    std::vector<WindowHandle> windowMovesByPointer;
    // Plays the user who drags the window while the system moves it (the pointer's path).
    std::function<void(WindowHandle)> onMoveWindowWithPointer;
    std::vector<IconHandle> destroyedIcons;

    // Files: Windows paths map into a private temporary folder ("C:\x" -> <root>/C/x).
    std::filesystem::path HostPath(const std::u16string& windowsPath) const;
    bool writesFail = false;  // a full disk: every write fails
    // Another program holds the file open without sharing it: reads find it there but
    // unreadable, and it can be neither replaced nor removed. With `until` the hold ends at that
    // time of the clock, so a read that tries again after sleeping may get through.
    void LockFile(const std::u16string& windowsPath,
                  std::optional<std::uint32_t> until = std::nullopt);
    // The read-only attribute: the file reads as usual but is neither replaced nor removed.
    void SetReadOnly(const std::u16string& windowsPath, bool readOnly);
    std::u16string ProgramFolder() const { return u"C:\\Quillmere\\"; }
    void WriteHostFile(const std::u16string& windowsPath, const std::string& bytes);

    // --- Desktop ---------------------------------------------------------------------------
    WindowHandle GetForegroundWindow() override { return foreground_; }
    std::u16string GetWindowTitle(WindowHandle window) override;
    ProcessId GetWindowProcessId(WindowHandle window) override;
    std::optional<Rect> GetWindowRect(WindowHandle window) override;
    bool IsIconic(WindowHandle window) override;
    bool IsZoomed(WindowHandle window) override;
    bool IsWindowVisible(WindowHandle window) override;
    WindowHandle GetDesktopWindow() override { return kDesktopWindow; }
    bool ShowWindow(WindowHandle window, ShowCommand command) override;
    bool SetTopmost(WindowHandle window, bool topmost, std::uint32_t swpFlags) override;
    bool SetForegroundWindow(WindowHandle window) override;
    std::vector<MonitorInfo> Monitors() override { return monitors_; }
    Rect WorkAreaNearest(const Rect& area) override;
    Rect WorkAreaNearest(Point point) override;
    std::intptr_t SendWindowMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) override;
    void MoveWindowWithPointer(WindowHandle window) override;
    bool DeleteTaskbarTab(WindowHandle window) override;
    void BlockSessionEnd(WindowHandle, const std::u16string& reason) override {
        sessionEndBlocks.push_back(u"block: " + reason);
    }
    void UnblockSessionEnd(WindowHandle) override { sessionEndBlocks.push_back(u"unblock"); }

    std::int16_t GetKeyState(std::int32_t virtualKey) override;
    std::int16_t GetAsyncKeyState(std::int32_t virtualKey) override;
    Point GetCursorPos() override { return cursor_; }
    bool SetCursorPos(Point point) override;
    std::uint32_t MapVirtualKeyToScanCode(std::uint32_t virtualKey) override;
    std::u16string KeyNameText(std::int32_t keyLParam) override;
    void SendInput(const std::vector<InputRecord>& records) override;

    bool OpenClipboard(WindowHandle owner) override;
    void CloseClipboard() override;
    bool ClipboardHasText() override { return clipboardHasText_; }
    std::u16string GetClipboardText() override;
    bool SetClipboardText(const std::u16string& text) override;
    bool EmptyClipboard() override;
    WindowHandle SetClipboardViewer(WindowHandle viewer) override;
    bool ChangeClipboardChain(WindowHandle leaving, WindowHandle next) override;

    std::u16string ExecutablePath() override { return ProgramFolder() + u"Quillmere.exe"; }
    std::u16string QueryProcessImagePath(ProcessId process) override;
    std::intptr_t ShellOpen(WindowHandle owner, const std::u16string& file,
                            const std::u16string& parameters, const std::u16string& directory,
                            ShowCommand show) override;
    std::u16string AssociatedExecutable(const std::u16string& extension) override;
    std::u16string StartupFolder() override;
    std::optional<std::u16string> ReadEnvironment(const std::u16string& name) override;
    bool WriteEnvironment(const std::u16string& name,
                          const std::optional<std::u16string>& value) override;
    const std::map<std::u16string, std::u16string>& Environment() const { return environment_; }
    bool CreateShellLink(const std::u16string& linkPath, const ShellLinkInfo& link) override;
    std::optional<ShellLinkInfo> ReadShellLink(const std::u16string& linkPath) override;
    std::uint32_t CreateAndTestMutex(const std::u16string& name) override;

    IconHandle ExtractExecutableIcon(const std::u16string& executable, std::uint32_t index) override;
    IconHandle GetWindowIcon(WindowHandle window, IconSize size, std::uint32_t timeoutMs) override;
    IconHandle GetClassSmallIcon(WindowHandle window) override;
    std::optional<IconImage> ReadIconImage(IconHandle icon) override;
    void DestroyIcon(IconHandle icon) override;

    bool FileExists(const std::u16string& path) override;
    bool IsFileReadOnly(const std::u16string& path) override { return IsReadOnly(HostPath(path)); }
    bool DirectoryExists(const std::u16string& path) override;
    bool CreateDirectories(const std::u16string& path) override;
    bool RemoveFile(const std::u16string& path) override;
    std::vector<std::u16string> ListFiles(const std::u16string& directory) override;
    std::optional<std::string> ReadFileBytes(const std::u16string& path) override;
    FileRead ReadFilePrefix(const std::u16string& path, std::size_t maxBytes) override;
    bool WriteFileAtomically(const std::u16string& path, const std::string& bytes) override;
    std::u16string DecodeAnsi(const std::string& bytes) override;

    std::uint32_t TickCount() override { return now_; }
    void Sleep(std::uint32_t milliseconds) override;
    void PumpMessages() override;

    int ShowMessageBox(WindowHandle owner, const std::u16string& text, const std::u16string& title,
                   std::uint32_t flags) override;
    void ShowPlainMessage(const std::u16string& text) override;

    std::int32_t MeasureTextWidth(const FontSpec& font, const std::u16string& text) override;

    std::vector<std::u16string> ListUnhiddenFiles(const std::u16string& directory) override;
    std::u16string ExpandEnvironment(const std::u16string& text) override;
    // The hidden or system attribute: the file is there, but a search for ordinary files passes
    // it over.
    void SetHiddenOrSystem(const std::u16string& windowsPath) {
        hiddenFiles_.insert(HostPath(windowsPath));
    }

    static constexpr WindowHandle kDesktopWindow = 0x10010;

private:
    struct Event {
        std::uint32_t at;
        std::uint64_t sequence;
        std::function<void()> run;
    };
    struct Timer {
        std::uint32_t interval;
        std::uint32_t nextAt;
        std::function<void()> tick;
    };

    static std::filesystem::path MakeTemporaryRoot();
    FakeWindow* Find(WindowHandle window);
    void RaiseToTop(WindowHandle window);
    void ActivateNextAfterMinimize(WindowHandle window);
    void ScheduleWorldChange(std::uint32_t at, std::function<void()> change);
    void ApplyWorldChangesUpTo(std::uint32_t now);
    void NotifyClipboardViewers();
    std::optional<std::size_t> NextDueEvent(std::uint32_t now) const;
    bool RunDueTimer(std::uint32_t now);
    static bool Reached(std::uint32_t now, std::uint32_t at) {
        return static_cast<std::int32_t>(now - at) >= 0;  // the clock wraps
    }

    std::uint32_t now_ = 1'000'000;
    std::uint64_t nextSequence_ = 0;
    std::vector<Event> events_;        // run by PumpMessages when due
    std::vector<Event> worldChanges_;  // happen as time passes, pumped or not
    std::map<int, Timer> timers_;
    int nextTimerId_ = 1;

    std::map<WindowHandle, FakeWindow> windows_;
    std::vector<WindowHandle> zOrder_;  // top first
    WindowHandle nextWindow_ = 0x20000;
    WindowHandle foreground_ = 0;
    std::vector<MonitorInfo> monitors_;

    bool asyncKeys_[256] = {};
    bool queuedKeys_[256] = {};
    Point cursor_;
    std::map<std::int32_t, std::u16string> keyNames_;

    std::u16string clipboardText_;
    bool clipboardHasText_ = false;
    bool clipboardChangedWhileOpen_ = false;
    bool clipboardHeldByOther_ = false;
    int clipboardOpenCount_ = 0;
    WindowHandle clipboardViewer_ = 0;

    std::map<ProcessId, FakeProcess> processes_;
    ProcessId nextProcess_ = 4000;
    std::map<std::u16string, std::u16string> associations_;
    std::map<std::u16string, std::u16string> environment_;
    std::set<std::u16string> heldMutexes_;
    std::set<std::u16string> abandonedMutexes_;

    std::map<IconHandle, IconImage> icons_;
    std::set<IconHandle> extractedIcons_;
    std::map<std::u16string, std::vector<IconImage>> executableIcons_;
    IconHandle nextIcon_ = 0x30000;

    bool IsLocked(const std::filesystem::path& host) const;
    bool IsReadOnly(const std::filesystem::path& host) const {
        return readOnlyFiles_.count(host) != 0;
    }

    std::filesystem::path root_;
    std::map<std::filesystem::path, std::optional<std::uint32_t>> lockedFiles_;  // held until
    std::set<std::filesystem::path> readOnlyFiles_;
    std::set<std::filesystem::path> hiddenFiles_;
};

}  // namespace quillmere::fakes
