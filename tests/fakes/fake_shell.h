#pragma once

// The fake's processes and shell: processes with image paths and integrity levels, shell launches
// (recorded, with scripted results), the foreground rule, associations, this process's
// environment, shell links kept as files of the fake file system, and the single-instance mutex.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fakes/fake_files.h"
#include "fakes/fake_windows.h"
#include "platform/desktop_shell.h"

namespace quillmere::fakes {

struct ShellLaunch {
    WindowHandle owner;
    std::u16string file;
    std::u16string parameters;
    std::u16string directory;
    ShowCommand show;
    std::map<std::u16string, std::u16string> environment;  // what the started program inherits
    // Whether the program started here, and a running browser it hands the address to, may
    // bring a window to the front (the foreground rule, as it stood at the launch).
    bool startedMayTakeForeground;
};

// A successful AllowSetForegroundWindow: who allowed whom.
struct ForegroundAllowance {
    ProcessId allowedBy;
    ProcessId process;  // kAnyProcess: every process
    friend bool operator==(const ForegroundAllowance&, const ForegroundAllowance&) = default;
};

struct FakeProcess {
    std::u16string imagePath;
    bool ended = false;
    bool protectedProcess = false;  // cannot be opened by this program
    bool elevated = false;          // runs at a higher integrity level than this program
};

class FakeShell : public virtual DesktopShell {
  public:
    FakeShell(FakeFiles& files, FakeWindows& windows) : files_(files), windows_(windows) {}

    // The program's own process: its windows in the fake name no process.
    static constexpr ProcessId kThisProgram = 0;

    ProcessId AddProcess(FakeProcess process);
    FakeProcess& Process(ProcessId process) { return processes_.at(process); }
    void SetAssociation(std::u16string extension, std::u16string executable) {
        associations_[std::move(extension)] = std::move(executable);
    }
    void SetMutexHeldByOtherInstance(std::u16string name) { heldMutexes_.insert(std::move(name)); }
    void SetMutexAbandoned(std::u16string name) { abandonedMutexes_.insert(std::move(name)); }
    bool IsElevated(ProcessId process) const {
        const auto it = processes_.find(process);
        return it != processes_.end() && it->second.elevated;
    }

    // The foreground rule: a process may take the foreground while it is the foreground process,
    // while there is no foreground window, when it received the last input, or when a process
    // that could allowed it; the allowance ends with the next input directed elsewhere.
    bool MayTakeForeground(ProcessId process) const;
    // Input the user (or SendInput) directed at a window of `process`.
    void InputDirectedAt(ProcessId process);
    // AllowSetForegroundWindow called by another process, as the process a clicked link starts
    // calls it for the program it hands the link to; granted only while `by` may take the
    // foreground itself (the link's process, started by the program in front, may).
    bool AllowForegroundBy(ProcessId by, ProcessId process);
    std::optional<ProcessId> LastInputProcess() const { return lastInput_; }
    std::vector<ForegroundAllowance> foregroundAllowances;

    std::u16string ProgramFolder() const { return u"C:\\Quillmere\\"; }
    const std::map<std::u16string, std::u16string>& Environment() const { return environment_; }

    // Shell launches: results come from the script (42 when it is empty).
    std::deque<std::intptr_t> shellResults;
    std::function<void(const ShellLaunch&)> onShellLaunch;
    std::vector<ShellLaunch> shellLaunches;
    int processImagePathQueries = 0;
    bool runsElevated = false;  // started with "Run as administrator"

    // --- DesktopShell ------------------------------------------------------------------------
    std::u16string ExecutablePath() override { return ProgramFolder() + u"Quillmere.exe"; }
    std::u16string QueryProcessImagePath(ProcessId process) override;
    std::intptr_t ShellOpen(WindowHandle owner, const std::u16string& file,
                            const std::u16string& parameters, const std::u16string& directory,
                            ShowCommand show) override;
    bool AllowSetForegroundWindow(ProcessId process) override;
    std::optional<bool> RunsAtHigherIntegrity(ProcessId process) override;
    bool RunsElevated() override { return runsElevated; }
    std::u16string AssociatedExecutable(const std::u16string& extension) override;
    std::u16string StartupFolder() override;
    std::optional<std::u16string> ReadEnvironment(const std::u16string& name) override;
    bool WriteEnvironment(const std::u16string& name,
                          const std::optional<std::u16string>& value) override;
    bool CreateShellLink(const std::u16string& linkPath, const ShellLinkInfo& link) override;
    std::optional<ShellLinkInfo> ReadShellLink(const std::u16string& linkPath) override;
    std::uint32_t CreateAndTestMutex(const std::u16string& name) override;
    std::u16string ExpandEnvironment(const std::u16string& text) override;

  private:
    std::optional<ProcessId> ForegroundProcess() const;

    FakeFiles& files_;
    FakeWindows& windows_;
    std::optional<ProcessId> lastInput_;  // nothing before the first input
    std::set<ProcessId> allowedForeground_;
    std::map<ProcessId, FakeProcess> processes_;
    ProcessId nextProcess_ = 4000;
    std::map<std::u16string, std::u16string> associations_;
    std::map<std::u16string, std::u16string> environment_;
    std::set<std::u16string> heldMutexes_;
    std::set<std::u16string> abandonedMutexes_;
};

}  // namespace quillmere::fakes
