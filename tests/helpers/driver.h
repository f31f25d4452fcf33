#pragma once

// What an end-to-end test does to the desktop as a user would: find windows, type, click, read
// the clipboard and files, start processes and take screenshots. Every call works on the real
// desktop (under Wine in CI); failures come back as false / std::nullopt, never as exceptions.

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/utf16.h"
#include "platform/win32/wide.h"
#include "png_writer.h"

namespace quillmere::testing {

using Milliseconds = std::chrono::milliseconds;

// ---- Windows -----------------------------------------------------------------------------

struct WindowInfo {
    HWND handle = nullptr;
    std::wstring title;
    std::wstring className;
    DWORD processId = 0;
    RECT rect{};
    bool visible = false;
};

std::optional<WindowInfo> DescribeWindow(HWND window);

// In Z order, front first.
std::vector<WindowInfo> ListTopLevelWindows();

// Polls every 50 ms until a top-level window matches or the timeout passes; a zero timeout
// looks once.
std::optional<WindowInfo> WaitForTopLevelWindow(
    const std::function<bool(const WindowInfo&)>& matches, Milliseconds timeout);

// A visible top-level window whose title contains titlePart (case-sensitive).
std::optional<WindowInfo> FindWindowByTitle(std::wstring_view titlePart,
                                            Milliseconds timeout = Milliseconds{0});

std::optional<RECT> WindowRect(HWND window);
// The first descendant of `parent` with control id `id` (0: any), of class `className` (empty:
// any, case ignored) and with text `text` (empty: any); nullptr when none.
HWND FindChildWindow(HWND parent, int id, std::wstring_view className = {},
                     std::wstring_view text = {});
// A control's text read across the process boundary, as GetWindowText cannot.
std::wstring ControlText(HWND control);
// Moves and sizes the window in screen pixels, e.g. so two browsers do not overlap. A browser
// the program under test starts gets only its URL, so it cannot be placed from its command line.
bool SetWindowRect(HWND window, const RECT& rect);
POINT CenterOf(const RECT& rect);

// Restores, raises and activates the window; true once it is the foreground window.
bool BringToFront(HWND window, Milliseconds timeout = Milliseconds{2000});

// Posts WM_CLOSE, as the close button would.
bool RequestClose(HWND window);

// ---- Keyboard (SendInput) ------------------------------------------------------------------

bool KeyDown(WORD virtualKey);
bool KeyUp(WORD virtualKey);
bool PressKey(WORD virtualKey);
// Presses the keys in order and releases them in reverse, e.g. {VK_CONTROL, 'A'}.
bool PressChord(std::span<const WORD> virtualKeys);
bool PressChord(std::initializer_list<WORD> virtualKeys);
// Types each UTF-16 unit as a character (KEYEVENTF_UNICODE), whatever the keyboard layout.
bool TypeText(std::wstring_view text);

// ---- Keyboard through the X server ---------------------------------------------------------

// Wine brings its key state back in line with the X server's whenever a mouse button goes down,
// so a key held only through SendInput counts as released as soon as a click comes. A key that
// must stay down across a click is pressed here instead, where a keyboard would press it: xdotool
// over XTEST, on the display Wine draws to. keysym names the X key ("Muhenkan" is NonConvert),
// virtualKey the key Wine makes of it; the calls return once Wine's key state shows the change.
// On Windows itself the key is pressed with SendInput (see driver_windows_hand.h).
class HeldXKey {
  public:
    HeldXKey(std::wstring keysym, WORD virtualKey);
    ~HeldXKey();  // a test that fails midway must not leave the key down for the next one
    HeldXKey(const HeldXKey&) = delete;
    HeldXKey& operator=(const HeldXKey&) = delete;
    bool IsDown() const { return down_; }
    bool Release();

  private:
    std::wstring keysym_;
    WORD virtualKey_;
    bool down_ = false;
};

// ---- Mouse (SendInput, absolute over the virtual screen) -----------------------------------

bool MovePointer(POINT screenPoint);
std::optional<POINT> PointerPosition();
bool LeftButtonDown();
bool LeftButtonUp();
// Clicks where the pointer is.
bool LeftClick();
// Moves, presses and releases at one point in a single batch, so nothing moves in between.
bool LeftClickAt(POINT screenPoint);
// One turn of the wheel at a point, in one batch with the move there, so the turn goes where the
// pointer is seen; a positive delta turns it away from the user.
bool TurnWheelAt(POINT screenPoint, int delta);

// ---- Mouse through the X server -----------------------------------------------------------

// The pointer as a user's hand moves it: xdotool over XTEST on the display Wine draws to. Wine's
// own window-move loop and OLE's drag loop follow the X pointer and buttons, and a window sees
// the pointer enter and leave it. Each call returns once Wine's own state shows the change. On
// Windows itself the same calls go through SendInput (see driver_windows_hand.h).
bool XMovePointer(POINT screenPoint);
// Moves from where the pointer is to `to` in `steps` even steps about 20 ms apart.
bool XGlidePointer(POINT to, int steps);
bool XLeftButtonDown();
bool XLeftButtonUp();
bool XRightButtonDown();
bool XRightButtonUp();
bool XLeftClickAt(POINT screenPoint);

// ---- Clipboard ---------------------------------------------------------------------------

// std::nullopt when the clipboard cannot be opened or holds no text.
std::optional<std::wstring> ReadClipboardText();
bool WriteClipboardText(std::wstring_view text);

// ---- Files, text and waiting ---------------------------------------------------------------

// Opened with full sharing, so a file another process still writes can be read.
std::optional<std::vector<std::byte>> ReadFileBytes(const std::filesystem::path& path);
// Replaces the file; false when it cannot be created or not every byte was written.
bool WriteFileBytes(const std::filesystem::path& path, std::span<const std::byte> bytes);
// UTF-8 lines without their CR/LF; a leading UTF-8 byte order mark is dropped.
std::optional<std::vector<std::string>> ReadFileLines(const std::filesystem::path& path);

inline std::wstring Utf8ToWide(std::string_view text) {
    return win32::ToWide(Utf8ToUtf16(text));
}
inline std::string WideToUtf8(std::wstring_view text) {
    return Utf16ToUtf8(win32::FromWide(text));
}

// Polls the condition until it holds or the timeout passes; it is always checked at least once.
bool WaitUntil(const std::function<bool()>& condition, Milliseconds timeout,
               Milliseconds interval = Milliseconds{50});
// For what must not happen, which no wait can see come: polls the condition for the whole period
// and is false at the first check it fails. The period is the number of the program's ticks
// (200 ms each) the condition must outlast.
bool HoldsThroughout(const std::function<bool()>& condition, Milliseconds period,
                     Milliseconds interval = Milliseconds{50});
// The last time the file was written, read without opening it (an open would stand in the way
// of the program's replacement of the file under Wine); std::nullopt when there is no file.
std::optional<FILETIME> LastWriteTime(const std::filesystem::path& path);
// Waits until the file's last write time is another than `before` (a file that was not there
// counts as written once it is).
bool WaitForRewrite(const std::filesystem::path& path, const std::optional<FILETIME>& before,
                    Milliseconds timeout);

// ---- The fake browser's launch log ---------------------------------------------------------

struct LaunchRecord {
    std::wstring commandLine;
    int argc = 0;
    std::vector<std::wstring> args;  // args[0] is the program as CommandLineToArgvW gave it
};

// Every complete "[start] ... [end]" block, oldest first; a missing file reads as none.
std::vector<LaunchRecord> ReadLaunchLog(const std::filesystem::path& path);

// The log a copy of the fake browser writes when started without --log=.
std::filesystem::path LaunchLogOf(const std::filesystem::path& exe);

// Polls the log until a record matches; the newest match, or std::nullopt once the timeout passes.
std::optional<LaunchRecord> WaitForLaunchRecord(
    const std::filesystem::path& log, const std::function<bool(const LaunchRecord&)>& matches,
    Milliseconds timeout);

// ---- Processes -----------------------------------------------------------------------------

class Process {
  public:
    // commandLine is passed to CreateProcessW as it stands (quote the program path yourself);
    // an empty workingDirectory keeps the caller's.
    static std::optional<Process> Launch(std::wstring_view commandLine,
                                         const std::filesystem::path& workingDirectory = {});

    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    // Terminates a process that is still running unless Detach() was called: a failed test
    // must not leave a resident program behind for the next one.
    ~Process();

    DWORD Id() const noexcept { return id_; }
    HANDLE Handle() const noexcept { return handle_; }

    bool IsRunning() const;
    // True once the process has ended within the timeout.
    bool WaitForExit(Milliseconds timeout) const;
    // True once the process waits for input with an empty queue (a GUI process is up).
    bool WaitForInputIdle(Milliseconds timeout) const;
    // std::nullopt while it still runs.
    std::optional<DWORD> ExitCode() const;
    // Ends the process and waits for it to be gone.
    bool Terminate(UINT exitCode = 1);
    // Lets the process outlive this object.
    void Detach() noexcept;

  private:
    Process(HANDLE handle, DWORD id) noexcept : handle_(handle), id_(id) {}
    void Close() noexcept;

    HANDLE handle_ = nullptr;
    DWORD id_ = 0;
    bool terminateOnClose_ = true;
};

// For processes the test did not start itself, e.g. a browser the program under test launched.
// True once the process has ended (also when it had ended already); false when it cannot be
// opened or does not end.
bool TerminateProcessById(DWORD processId, UINT exitCode = 1);
// Every running process started from exactly this executable (full path, any case).
std::vector<DWORD> ProcessesRunning(const std::filesystem::path& executable);

// ---- Screenshots ---------------------------------------------------------------------------

std::optional<BgraImage> CaptureVirtualScreen();
// Waits until two captures a tenth of a second apart are the same: what was just shown has been
// painted (and the X server's shape of a window has caught up) before a picture is taken.
bool WaitUntilTheScreenSettles(Milliseconds timeout = Milliseconds{5000});
bool SaveScreenshotPng(const std::filesystem::path& path);
// Only `area` of the screen, in screen pixels.
bool SaveScreenshotPng(const std::filesystem::path& path, const RECT& area);

}  // namespace quillmere::testing
