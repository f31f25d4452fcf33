#pragma once

#include "platform/desktop.h"
#include "platform/win32/scoped_win.h"

namespace quillmere::win32 {

// The real desktop. Its definitions are split by role: windows, input, clipboard, shell,
// icons, files, time and dialogs, text metrics and the locale each have their own source file.
class Win32Desktop final : public Desktop {
  public:
    Win32Desktop() = default;

    // The program's hidden window, which exists on every road: an open of the clipboard without
    // an owner of its own opens it for this window, so what the program writes has an owner
    // (EmptyClipboard takes it from the open), and the plain message is owned by it, so the
    // message comes up with the program rather than behind whatever window is active.
    void SetProgramWindow(WindowHandle window) { programWindow_ = window; }

    WindowHandle GetForegroundWindow() override;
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
    WindowHandle GetDesktopWindow() override;
    bool ShowWindow(WindowHandle window, ShowCommand command) override;
    bool SetTopmost(WindowHandle window, bool topmost, std::uint32_t swpFlags) override;
    bool PlaceWindow(WindowHandle window, const Rect& bounds) override;
    bool SetForegroundWindow(WindowHandle window) override;
    std::vector<MonitorInfo> Monitors() override;
    Rect WorkAreaNearest(const Rect& area) override;
    Rect WorkAreaNearest(Point point) override;
    std::intptr_t SendWindowMessage(WindowHandle window, std::uint32_t message,
                                    std::uintptr_t wParam, std::intptr_t lParam) override;
    void MoveWindowWithPointer(WindowHandle window) override;
    void BlockSessionEnd(WindowHandle window, const std::u16string& reason) override;
    void UnblockSessionEnd(WindowHandle window) override;

    KeyState GetKeyState(std::int32_t virtualKey) override;
    KeyState GetAsyncKeyState(std::int32_t virtualKey) override;
    Point GetCursorPos() override;
    bool SetCursorPos(Point point) override;
    std::uint32_t MapVirtualKeyToScanCode(std::uint32_t virtualKey) override;
    std::u16string KeyNameText(std::int32_t keyLParam) override;
    std::uint32_t SendInput(const std::vector<InputRecord>& records) override;

    bool OpenClipboard(WindowHandle owner) override;
    void CloseClipboard() override;
    bool ClipboardHasText() override;
    std::u16string GetClipboardText() override;
    bool SetClipboardText(const std::u16string& text) override;
    bool EmptyClipboard() override;
    bool AddClipboardFormatListener(WindowHandle listener) override;
    bool RemoveClipboardFormatListener(WindowHandle listener) override;

    std::u16string ExecutablePath() override;
    std::u16string QueryProcessImagePath(ProcessId process) override;
    std::intptr_t ShellOpen(WindowHandle owner, const std::u16string& file,
                            const std::u16string& parameters, const std::u16string& directory,
                            ShowCommand show) override;
    bool AllowSetForegroundWindow(ProcessId process) override;
    std::optional<bool> RunsAtHigherIntegrity(ProcessId process) override;
    bool RunsElevated() override;
    std::u16string AssociatedExecutable(const std::u16string& extension) override;
    std::u16string StartupFolder() override;
    std::optional<std::u16string> ReadEnvironment(const std::u16string& name) override;
    bool WriteEnvironment(const std::u16string& name,
                          const std::optional<std::u16string>& value) override;
    bool CreateShellLink(const std::u16string& linkPath, const ShellLinkInfo& link) override;
    std::optional<ShellLinkInfo> ReadShellLink(const std::u16string& linkPath) override;
    std::uint32_t CreateAndTestMutex(const std::u16string& name) override;

    IconHandle ExtractExecutableIcon(const std::u16string& executable,
                                     std::uint32_t index) override;
    IconHandle GetWindowIcon(WindowHandle window, IconSize size, std::uint32_t timeoutMs) override;
    IconHandle GetClassSmallIcon(WindowHandle window) override;
    std::optional<IconImage> ReadIconImage(IconHandle icon) override;
    void DestroyIcon(IconHandle icon) override;

    bool FileExists(const std::u16string& path) override;
    // Looks at a link itself rather than its target, unlike FileExists. A folder gives false even
    // when its read-only attribute is set.
    bool IsFileReadOnly(const std::u16string& path) override;
    bool DirectoryExists(const std::u16string& path) override;
    // True also when the folder was already there. For "C:\a\b\" the trailing separator is
    // dropped, then "C:", "C:\a" and "C:\a\b" are tried in that order.
    bool CreateDirectories(const std::u16string& path) override;
    bool RemoveFile(const std::u16string& path) override;
    // Gives bare names without the folder, hidden files included. A missing folder and an empty
    // one both give an empty list.
    std::vector<std::u16string> ListFiles(const std::u16string& directory) override;
    // No value covers a missing file, an unreadable one and one over 256 MiB; an empty file gives
    // an empty string.
    std::optional<std::string> ReadFileBytes(const std::u16string& path) override;
    // With maxBytes at 4096, a file of 10 bytes gives 10 and a longer one gives its first 4096.
    // Nothing in the result tells that the file went on, so a caller who cares must ask for one
    // byte more than it accepts.
    FileRead ReadFilePrefix(const std::u16string& path, std::size_t maxBytes) override;
    // Writes and flushes a temporary file beside the target, then renames it over the target, so a
    // failed write leaves the old contents in place. While the target is held by others, 20
    // attempts with 19 pauses of 50 ms block the caller for about 950 ms before it gives up.
    bool WriteFileAtomically(const std::u16string& path, const std::string& bytes) override;
    // Uses the system's ANSI code page, so the same bytes can decode differently on another
    // machine.
    std::u16string DecodeAnsi(const std::string& bytes) override;

    std::uint32_t TickCount() override;
    void Sleep(std::uint32_t milliseconds) override;

    int ShowMessageBox(WindowHandle owner, const std::u16string& text, const std::u16string& title,
                       std::uint32_t flags) override;
    void ShowPlainMessage(const std::u16string& text) override;

    std::int32_t MeasureTextWidth(const FontSpec& font, const std::u16string& text) override;
    std::uint16_t UserUiLanguage() override;

    std::vector<std::u16string> ListUnhiddenFiles(const std::u16string& directory) override;
    std::optional<std::u16string> LongPathName(const std::u16string& path) override;

    std::vector<std::u16string> RegistrySubkeys(RegistryRoot root, const std::u16string& key,
                                                std::size_t maxCount) override;
    std::optional<std::u16string> RegistryString(RegistryRoot root, const std::u16string& key,
                                                 const std::u16string& name,
                                                 std::size_t maxChars) override;
    std::optional<std::string> RegistryBinary(RegistryRoot root, const std::u16string& key,
                                              const std::u16string& name,
                                              std::size_t maxBytes) override;
    std::optional<std::uint32_t> RegistryNumber(RegistryRoot root, const std::u16string& key,
                                                const std::u16string& name) override;
    bool WriteUserRegistryBinary(const std::u16string& key, const std::u16string& name,
                                 const std::string& bytes) override;
    bool WriteUserRegistryString(const std::u16string& key, const std::u16string& name,
                                 const std::u16string& value) override;
    bool DeleteUserRegistryValue(const std::u16string& key, const std::u16string& name) override;
    bool DeleteUserRegistryKeyIfEmpty(const std::u16string& key) override;
    std::u16string ExpandEnvironment(const std::u16string& text) override;

  private:
    ScopedComInit com_;
    UniqueHandle singleInstanceMutex_;  // held, never released, until the process ends
    // Opens not yet closed. It is a plain int without a lock, so clipboard calls must not run on
    // two threads at once.
    int clipboardOpenCount_ = 0;
    // While this is zero, an open without an owner passes null to Windows, and emptying the
    // clipboard then leaves it with no owner.
    WindowHandle programWindow_ = 0;
};

}  // namespace quillmere::win32
