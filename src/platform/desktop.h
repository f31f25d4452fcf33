#pragma once

// The only door from the program's logic to the operating system. The real implementation
// calls Win32 (platform/win32); unit tests drive FakeDesktop (tests/fakes). Every operation is
// called on the one user-interface thread; pumping messages, modal boxes and the system window
// move may run timer ticks and window messages nested inside the caller.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/icon_image.h"

namespace quillmere {

// Opaque operating-system handles; 0 means none.
using WindowHandle = std::uintptr_t;
using IconHandle = std::uintptr_t;
using ProcessId = std::uint32_t;

enum class ShowCommand : std::int32_t {
    ShowNormal = 1,               // SW_SHOWNORMAL
    MinimizeNoActivate = 7,       // SW_SHOWMINNOACTIVE
    Hide = 0,                     // SW_HIDE
    ShowNoActivate = 4,           // SW_SHOWNOACTIVATE
};

struct MonitorInfo {
    Rect bounds;
    Rect workArea;
};

// One record of synthetic input, in the order SendInput receives it.
struct InputRecord {
    enum class Kind { Keyboard, Mouse };
    Kind kind = Kind::Keyboard;
    std::uint16_t virtualKey = 0;  // keyboard
    std::uint16_t scanCode = 0;    // keyboard
    std::uint32_t flags = 0;       // KEYEVENTF_* or MOUSEEVENTF_*
    std::int32_t dx = 0;           // mouse
    std::int32_t dy = 0;           // mouse
    std::uint32_t mouseData = 0;   // mouse
    friend bool operator==(const InputRecord&, const InputRecord&) = default;
};

enum class IconSize : std::int32_t { Small = 0, Big = 1, Small2 = 2 };  // ICON_* of WM_GETICON

struct ShellLinkInfo {
    std::u16string target;
    std::u16string arguments;
    std::u16string workingDirectory;
    std::u16string description;
    friend bool operator==(const ShellLinkInfo&, const ShellLinkInfo&) = default;
};

// What reading a file found. Missing: nothing at the path, or no folder for it. Unreadable:
// something is there that could not be read (a file another program holds open without sharing
// it, an I/O error, a folder in its place), so it must not be taken for missing and replaced.
struct FileRead {
    enum class Status { Read, Missing, Unreadable };
    Status status = Status::Missing;
    std::string bytes;  // Read: the bytes from the start of the file, at most the limit asked for
};

struct FontSpec {
    std::u16string face = u"Yu Gothic UI";
    std::int32_t pointSize = 9;
    bool bold = false;
    std::int32_t dpi = 96;
};

// MessageBoxW flags and results the program uses.
namespace mb {
inline constexpr std::uint32_t kOk = 0x0;
inline constexpr std::uint32_t kYesNo = 0x4;
inline constexpr std::uint32_t kIconError = 0x10;
inline constexpr std::uint32_t kIconQuestion = 0x20;
inline constexpr std::uint32_t kIconInformation = 0x40;
inline constexpr std::uint32_t kTopmost = 0x40000;
inline constexpr int kIdOk = 1;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;
}  // namespace mb

inline constexpr std::uint32_t kWaitTimeout = 258;  // WAIT_TIMEOUT

// Virtual-key codes the program looks at or types.
namespace vk {
inline constexpr std::int32_t kLeftButton = 0x01;
inline constexpr std::int32_t kControl = 0x11;
inline constexpr std::int32_t kNonConvert = 0x1D;  // [無変換]
inline constexpr std::int32_t kF1 = 0x70;
}  // namespace vk

// Window messages of the clipboard-viewer chain.
namespace wm {
inline constexpr std::uint32_t kDrawClipboard = 0x0308;
inline constexpr std::uint32_t kChangeCbChain = 0x030D;
}  // namespace wm

// Flags of a keyboard input record.
namespace keyeventf {
inline constexpr std::uint32_t kExtendedKey = 0x1;
inline constexpr std::uint32_t kKeyUp = 0x2;
}  // namespace keyeventf

// Flags of a mouse input record.
namespace mouseeventf {
inline constexpr std::uint32_t kLeftDown = 0x2;
inline constexpr std::uint32_t kLeftUp = 0x4;
}  // namespace mouseeventf

namespace swp {
inline constexpr std::uint32_t kNoSize = 0x1;
inline constexpr std::uint32_t kNoMove = 0x2;
inline constexpr std::uint32_t kNoActivate = 0x10;
inline constexpr std::uint32_t kNoOwnerZOrder = 0x200;
}  // namespace swp

class Desktop {
public:
    virtual ~Desktop() = default;

    // --- Windows -------------------------------------------------------------------------
    virtual WindowHandle GetForegroundWindow() = 0;
    virtual std::u16string GetWindowTitle(WindowHandle window) = 0;  // at most 1023 units
    virtual ProcessId GetWindowProcessId(WindowHandle window) = 0;  // 0 when unknown
    virtual std::optional<Rect> GetWindowRect(WindowHandle window) = 0;
    virtual bool IsIconic(WindowHandle window) = 0;
    virtual bool IsZoomed(WindowHandle window) = 0;
    virtual bool IsWindowVisible(WindowHandle window) = 0;  // false once destroyed
    virtual WindowHandle GetDesktopWindow() = 0;
    virtual bool ShowWindow(WindowHandle window, ShowCommand command) = 0;
    // SetWindowPos with HWND_TOPMOST or HWND_NOTOPMOST; swpFlags are the caller's SWP_* bits
    // (SWP_NOMOVE | SWP_NOSIZE are always added: z-order only).
    virtual bool SetTopmost(WindowHandle window, bool topmost, std::uint32_t swpFlags) = 0;
    virtual bool SetForegroundWindow(WindowHandle window) = 0;
    virtual std::vector<MonitorInfo> Monitors() = 0;
    virtual Rect WorkAreaNearest(const Rect& area) = 0;
    virtual Rect WorkAreaNearest(Point point) = 0;
    virtual std::intptr_t SendWindowMessage(WindowHandle window, std::uint32_t message,
                                      std::uintptr_t wParam, std::intptr_t lParam) = 0;
    // ReleaseCapture, then WM_SYSCOMMAND SC_MOVE|HTCAPTION: the system moves the window with the
    // pointer and returns when the button is released.
    virtual void MoveWindowWithPointer(WindowHandle window) = 0;
    // Removes the window's taskbar button (ITaskbarList::DeleteTab).
    virtual bool DeleteTaskbarTab(WindowHandle window) = 0;
    // ShutdownBlockReasonCreate / Destroy: while blocked, the end of the Windows session names
    // the reason instead of calling the program unresponsive.
    virtual void BlockSessionEnd(WindowHandle window, const std::u16string& reason) = 0;
    virtual void UnblockSessionEnd(WindowHandle window) = 0;

    // --- Keyboard and mouse --------------------------------------------------------------
    virtual std::int16_t GetKeyState(std::int32_t virtualKey) = 0;       // queued input state
    virtual std::int16_t GetAsyncKeyState(std::int32_t virtualKey) = 0;  // state right now
    virtual Point GetCursorPos() = 0;
    virtual bool SetCursorPos(Point point) = 0;
    virtual std::uint32_t MapVirtualKeyToScanCode(std::uint32_t virtualKey) = 0;
    // Name of a key given as GetKeyNameTextW's lParam; empty on failure.
    virtual std::u16string KeyNameText(std::int32_t keyLParam) = 0;
    virtual void SendInput(const std::vector<InputRecord>& records) = 0;

    // --- Clipboard and viewer chain ------------------------------------------------------
    // Opens nest: each successful open needs one close, and the program may open again while
    // it holds the clipboard.
    virtual bool OpenClipboard(WindowHandle owner) = 0;
    virtual void CloseClipboard() = 0;
    virtual bool ClipboardHasText() = 0;
    virtual std::u16string GetClipboardText() = 0;  // empty when there is none
    virtual bool SetClipboardText(const std::u16string& text) = 0;
    virtual bool EmptyClipboard() = 0;
    virtual WindowHandle SetClipboardViewer(WindowHandle viewer) = 0;  // returns the next viewer
    virtual bool ChangeClipboardChain(WindowHandle leaving, WindowHandle next) = 0;

    // --- Processes and shell -------------------------------------------------------------
    virtual std::u16string ExecutablePath() = 0;  // this program's own image
    // QueryFullProcessImageNameW in Win32 form; empty when the process cannot be opened.
    virtual std::u16string QueryProcessImagePath(ProcessId process) = 0;
    // ShellExecuteW with the verb "open"; a result greater than 32 is success.
    virtual std::intptr_t ShellOpen(WindowHandle owner, const std::u16string& file,
                                    const std::u16string& parameters,
                                    const std::u16string& directory, ShowCommand show) = 0;
    // Executable associated with a file extension such as u".html"; empty when none.
    virtual std::u16string AssociatedExecutable(const std::u16string& extension) = 0;
    virtual std::u16string StartupFolder() = 0;
    // This process's environment, which programs it starts inherit; nothing for a variable
    // that is not set, and writing nothing removes it.
    virtual std::optional<std::u16string> ReadEnvironment(const std::u16string& name) = 0;
    virtual bool WriteEnvironment(const std::u16string& name,
                                  const std::optional<std::u16string>& value) = 0;
    virtual bool CreateShellLink(const std::u16string& linkPath, const ShellLinkInfo& link) = 0;
    virtual std::optional<ShellLinkInfo> ReadShellLink(const std::u16string& linkPath) = 0;
    // CreateMutexW without initial owner, then a zero wait; returns the wait result
    // (kWaitTimeout when another instance owns it). The mutex lives as long as the process.
    virtual std::uint32_t CreateAndTestMutex(const std::u16string& name) = 0;

    // --- Icons -----------------------------------------------------------------------------
    virtual IconHandle ExtractExecutableIcon(const std::u16string& executable, std::uint32_t index) = 0;
    // WM_GETICON with a bounded wait, so a window that stops answering cannot hold the program.
    virtual IconHandle GetWindowIcon(WindowHandle window, IconSize size,
                                     std::uint32_t timeoutMs) = 0;
    virtual IconHandle GetClassSmallIcon(WindowHandle window) = 0;  // GCL_HICONSM
    virtual std::optional<IconImage> ReadIconImage(IconHandle icon) = 0;
    // Releases an icon this program owns (from ExtractExecutableIcon); never one a window lent.
    virtual void DestroyIcon(IconHandle icon) = 0;

    // --- Files (paths in Windows form) -------------------------------------------------------
    virtual bool FileExists(const std::u16string& path) = 0;  // links followed
    virtual bool IsFileReadOnly(const std::u16string& path) = 0;  // FILE_ATTRIBUTE_READONLY
    virtual bool DirectoryExists(const std::u16string& path) = 0;
    virtual bool CreateDirectories(const std::u16string& path) = 0;
    virtual bool RemoveFile(const std::u16string& path) = 0;
    virtual std::vector<std::u16string> ListFiles(const std::u16string& directory) = 0;  // names
    virtual std::optional<std::string> ReadFileBytes(const std::u16string& path) = 0;
    // At most the first maxBytes of the file, and no more than that in memory however large the
    // file is.
    virtual FileRead ReadFilePrefix(const std::u16string& path, std::size_t maxBytes) = 0;
    // The temporary file "<path>.tmp" in the same folder, flushed, renamed over: never a
    // half-written file, and a write killed midway leaves that one name for the next write to
    // replace. A file marked read-only is not replaced.
    virtual bool WriteFileAtomically(const std::u16string& path, const std::string& bytes) = 0;
    // Text in the system's ANSI code page (932 on Japanese Windows), as older files hold it.
    virtual std::u16string DecodeAnsi(const std::string& bytes) = 0;

    // --- Time and waiting ------------------------------------------------------------------
    virtual std::uint32_t TickCount() = 0;  // timeGetTime: milliseconds, wrapping
    virtual void Sleep(std::uint32_t milliseconds) = 0;  // pumps no messages
    virtual void PumpMessages() = 0;  // dispatches every pending window message once

    // --- Message boxes ---------------------------------------------------------------------
    // Modal; window messages keep running behind it.
    virtual int ShowMessageBox(WindowHandle owner, const std::u16string& text,
                           const std::u16string& title, std::uint32_t flags) = 0;
    // The plain message dialog with one OK button and no icon.
    virtual void ShowPlainMessage(const std::u16string& text) = 0;

    // --- Text measuring --------------------------------------------------------------------
    virtual std::int32_t MeasureTextWidth(const FontSpec& font, const std::u16string& text) = 0;

    // --- Startup shortcut --------------------------------------------------------------------
    // Names of the folder's files that are neither hidden nor system files, in the order the
    // file system lists them.
    virtual std::vector<std::u16string> ListUnhiddenFiles(const std::u16string& directory) = 0;
    // ExpandEnvironmentStringsW: each %NAME% of a variable this process has becomes its value.
    virtual std::u16string ExpandEnvironment(const std::u16string& text) = 0;
};

}  // namespace quillmere
