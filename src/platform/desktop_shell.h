#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/desktop_types.h"

namespace quillmere {

// AllowSetForegroundWindow's ASFW_ANY: every process, the ones not known beforehand too.
inline constexpr ProcessId kAnyProcess = 0xFFFFFFFF;

// This process and the programs it starts: its own image, other processes' images, shell
// launches and associations, the environment programs inherit, shell links, the Startup folder
// and the single-instance mutex.
class DesktopShell {
  public:
    virtual ~DesktopShell() = default;

    [[nodiscard]] virtual std::u16string ExecutablePath() = 0;  // this program's own image
    // QueryFullProcessImageNameW in Win32 form; empty when the process cannot be opened.
    [[nodiscard]] virtual std::u16string QueryProcessImagePath(ProcessId process) = 0;
    // ShellExecuteExW with the verb "open" and without the system's own failure box (the program
    // tells the user itself); the result is ShellExecuteW's: greater than 32 is success.
    [[nodiscard]] virtual std::intptr_t ShellOpen(WindowHandle owner, const std::u16string& file,
                                                  const std::u16string& parameters,
                                                  const std::u16string& directory,
                                                  ShowCommand show) = 0;
    // AllowSetForegroundWindow: `process` (kAnyProcess: every process) may take the foreground
    // until the user's next input that goes elsewhere. Fails unless this program may take it.
    [[nodiscard]] virtual bool AllowSetForegroundWindow(ProcessId process) = 0;
    // Whether `process` runs at a higher integrity level than this program (elevated, say), so
    // that the system drops input this program types into it; nothing when it cannot be told.
    [[nodiscard]] virtual std::optional<bool> RunsAtHigherIntegrity(ProcessId process) = 0;
    // Whether this program runs at a higher integrity level than the shell ("Run as
    // administrator"), whose level the user's other programs share: the system then keeps their
    // drops and messages from it.
    [[nodiscard]] virtual bool RunsElevated() = 0;
    // Executable associated with a file extension such as u".html"; empty when none.
    [[nodiscard]] virtual std::u16string AssociatedExecutable(const std::u16string& extension) = 0;
    [[nodiscard]] virtual std::u16string StartupFolder() = 0;
    // This process's environment, which programs it starts inherit; nothing for a variable
    // that is not set, and writing nothing removes it.
    [[nodiscard]] virtual std::optional<std::u16string> ReadEnvironment(
        const std::u16string& name) = 0;
    [[nodiscard]] virtual bool WriteEnvironment(const std::u16string& name,
                                                const std::optional<std::u16string>& value) = 0;
    [[nodiscard]] virtual bool CreateShellLink(const std::u16string& linkPath,
                                               const ShellLinkInfo& link) = 0;
    [[nodiscard]] virtual std::optional<ShellLinkInfo> ReadShellLink(
        const std::u16string& linkPath) = 0;
    // CreateMutexW without initial owner, then a zero wait; returns the wait result
    // (kWaitTimeout when another instance owns it). The mutex lives as long as the process.
    [[nodiscard]] virtual std::uint32_t CreateAndTestMutex(const std::u16string& name) = 0;
    // ExpandEnvironmentStringsW: each %NAME% of a variable this process has becomes its value.
    [[nodiscard]] virtual std::u16string ExpandEnvironment(const std::u16string& text) = 0;
};

}  // namespace quillmere
