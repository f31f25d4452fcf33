/*
 * Simulates processes, shell launches, environment variables, shell links and the single-instance
 * mutex in memory. A test seeds the state, the program calls the DesktopShell methods, and
 * launches and foreground allowances are recorded for the test to inspect. Foreground decisions
 * combine the window fake's foreground window with the last input and the allowance set kept here.
 * Shell links are stored through the file fake, so its directories and its write failures decide
 * whether a link can be made.
 */
#include "fakes/fake_shell.h"

#include "core/utf16.h"

namespace quillmere::fakes {

namespace {

// A link file of the fake keeps its four fields as UTF-8 lines.
std::string SerializeLink(const ShellLinkInfo& link) {
    // ReadShellLink expects this header and exactly four newline-terminated fields. An empty field
    // still gives a line of its own, but a newline inside a field adds a line and makes the link
    // unreadable.
    return "[fake shell link]\n" + Utf16ToUtf8(link.target) + "\n" + Utf16ToUtf8(link.arguments) +
           "\n" + Utf16ToUtf8(link.workingDirectory) + "\n" + Utf16ToUtf8(link.description) + "\n";
}

}  // namespace

ProcessId FakeShell::AddProcess(FakeProcess process) {
    // The first process gets 4004 and later ones count up by four, so none shares the 0 of
    // kThisProgram.
    const ProcessId id = (nextProcess_ += 4);
    processes_.emplace(id, std::move(process));
    return id;
}

std::u16string FakeShell::QueryProcessImagePath(ProcessId process) {
    // Counted before the lookup, so queries that find nothing count too.
    ++processImagePathQueries;
    const auto it = processes_.find(process);
    // Unknown, ended and protected processes all give the same empty path; a caller cannot tell
    // them apart.
    if (it == processes_.end() || it->second.ended || it->second.protectedProcess) return {};
    return it->second.imagePath;
}

std::optional<ProcessId> FakeShell::ForegroundProcess() const {
    const WindowHandle foreground = windows_.GetForegroundWindow();
    // GetWindowProcessId answers 0 for a window that is gone, and 0 is also kThisProgram. Without
    // this check the program would seem to be in front when nothing is.
    if (foreground == 0 || !windows_.LiveWindow(foreground)) return std::nullopt;
    return windows_.GetWindowProcessId(foreground);
}

bool FakeShell::MayTakeForeground(ProcessId process) const {
    const std::optional<ProcessId> foreground = ForegroundProcess();
    // Before the first input lastInput_ is empty and equals no process, so that clause grants
    // nothing.
    return !foreground || *foreground == process || lastInput_ == process ||
           allowedForeground_.contains(process) || allowedForeground_.contains(kAnyProcess);
}

void FakeShell::InputDirectedAt(ProcessId process) {
    lastInput_ = process;
    const bool keeps = MayTakeForeground(process);
    // Allowances given to other processes end here, one for kAnyProcess among them.
    allowedForeground_.clear();
    if (keeps) allowedForeground_.insert(process);
}

bool FakeShell::AllowSetForegroundWindow(ProcessId process) {
    // The program can pass on only a right it holds at this moment. A refused call records nothing
    // and leaves the earlier allowance standing.
    if (!MayTakeForeground(kThisProgram)) return false;
    // A later call replaces the earlier allowance.
    allowedForeground_ = {process};
    foregroundAllowances.push_back({kThisProgram, process});
    return true;
}

bool FakeShell::AllowForegroundBy(ProcessId by, ProcessId process) {
    if (!MayTakeForeground(by)) return false;
    // This replaces the whole set, so `by` loses a right it held only through an earlier
    // allowance.
    allowedForeground_ = {process};
    foregroundAllowances.push_back({by, process});
    return true;
}

std::optional<bool> FakeShell::RunsAtHigherIntegrity(ProcessId process) {
    const auto it = processes_.find(process);
    // No value means the level cannot be told, which differs from false, a known process that is
    // not elevated.
    if (it == processes_.end() || it->second.ended || it->second.protectedProcess)
        return std::nullopt;
    return it->second.elevated;
}

std::intptr_t FakeShell::ShellOpen(WindowHandle owner, const std::u16string& file,
                                   const std::u16string& parameters,
                                   const std::u16string& directory, ShowCommand show) {
    // The started process may take the foreground when the program is the foreground process
    // (its child may), or when every process was allowed: the browser that already runs and is
    // handed the address is a process whose id the program never learnt.
    const bool mayTakeForeground =
        ForegroundProcess() == kThisProgram || allowedForeground_.contains(kAnyProcess);
    // The environment is copied into the record, so a later WriteEnvironment does not change what
    // this launch inherited.
    shellLaunches.push_back(
        {owner, file, parameters, directory, show, environment_, mayTakeForeground});
    // The hook runs before a result is taken, so it can still push the result of this very launch
    // onto shellResults.
    if (onShellLaunch) onShellLaunch(shellLaunches.back());
    if (shellResults.empty()) return 42;
    const std::intptr_t result = shellResults.front();
    shellResults.pop_front();
    return result;
}

std::u16string FakeShell::AssociatedExecutable(const std::u16string& extension) {
    const auto it = associations_.find(extension);
    return it == associations_.end() ? std::u16string{} : it->second;
}

std::u16string FakeShell::StartupFolder() {
    // The folder is only named here; CreateShellLink into it succeeds only if the file fake has
    // that directory.
    return u"C:\\Users\\tester\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\"
           u"Startup";
}

std::optional<std::u16string> FakeShell::ReadEnvironment(const std::u16string& name) {
    const auto it = environment_.find(name);
    if (it == environment_.end()) return std::nullopt;
    return it->second;
}

bool FakeShell::WriteEnvironment(const std::u16string& name,
                                 const std::optional<std::u16string>& value) {
    // No value deletes the variable, while an empty string keeps it set, and ReadEnvironment
    // reports the two differently.
    if (value)
        environment_[name] = *value;
    else
        environment_.erase(name);
    return true;
}

std::uint32_t FakeShell::CreateAndTestMutex(const std::u16string& name) {
    // A name taken by an earlier call times out as well, so a second call plays a second instance.
    if (heldMutexes_.contains(name)) return kWaitTimeout;
    // Erasing consumes the mark, so the abandoned state is reported once.
    if (abandonedMutexes_.erase(name) > 0) return 0x80;  // WAIT_ABANDONED
    heldMutexes_.insert(name);                           // this instance owns it now
    return 0;
}

bool FakeShell::CreateShellLink(const std::u16string& linkPath, const ShellLinkInfo& link) {
    if (files_.writesFail ||
        !files_.DirectoryExists(linkPath.substr(0, linkPath.find_last_of(u'\\'))))
        return false;
    return files_.WriteFileAtomically(linkPath, SerializeLink(link));
}

std::optional<ShellLinkInfo> FakeShell::ReadShellLink(const std::u16string& linkPath) {
    const auto bytes = files_.ReadFileBytes(linkPath);
    if (!bytes) return std::nullopt;
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    // Only text closed by a newline becomes a line, so the last newline of SerializeLink ends the
    // fifth line and does not open a sixth.
    for (std::size_t end; (end = bytes->find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(Utf8ToUtf16(bytes->substr(start, end - start)));
    if (lines.size() != 5 || lines[0] != u"[fake shell link]") return std::nullopt;
    return ShellLinkInfo{lines[1], lines[2], lines[3], lines[4]};
}

std::u16string FakeShell::ExpandEnvironment(const std::u16string& text) {
    // As ExpandEnvironmentStringsW: a %NAME% of no variable stays as it is.
    std::u16string result;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find(u'%', at);
        // Without an opening percent sign the closing position is npos too, so one test below ends
        // the loop for both cases.
        const std::size_t close = open == std::u16string::npos ? open : text.find(u'%', open + 1);
        if (close == std::u16string::npos) break;
        result += text.substr(at, open - at);
        const auto value = ReadEnvironment(text.substr(open + 1, close - open - 1));
        if (value) {
            result += *value;
            at = close + 1;
        } else {
            // Only the opening sign is passed over, so the closing one may open the next name:
            // with B set to x and A unset, %A%B% becomes %Ax.
            result += u'%';
            at = open + 1;
        }
    }
    // What follows the last complete name is copied unchanged, an unpaired percent sign included.
    return result + text.substr(std::min(at, text.size()));
}

}  // namespace quillmere::fakes
