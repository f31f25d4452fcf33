#include "engine/browser_launch.h"

#include <optional>

#include "core/browser_rules.h"
#include "core/launch_command.h"
#include "core/texts.h"

namespace quillmere {

namespace {

constexpr char16_t kCommandProcessor[] = u"Cmd.exe";
// ShellExecuteW's "file not found", for a system folder that cannot be told.
constexpr std::intptr_t kFileNotFound = 2;
// The command processor only passes the address on to the shell: no console window shows.
constexpr ShowCommand kCommandProcessorShow = ShowCommand::Hide;
// A fixed text: nothing from outside reaches the command processor here.
constexpr char16_t kEdgeWithoutPage[] = u"/c \"start microsoft-edge:about:blank\"";

// Checked with the carrying variable in place, against exactly what the started processes
// inherit; the variable is put back as it was before the check returns.
std::optional<std::u16string> ExpandableReference(DesktopShell& shell, const EdgeLaunch& launch) {
    const std::optional<std::u16string> previous = shell.ReadEnvironment(launch.environmentName);
    shell.WriteEnvironment(launch.environmentName, launch.environmentValue);
    std::optional<std::u16string> expandable =
        EdgeExpandableReference(launch, [&shell](std::u16string_view name) {
            return shell.ReadEnvironment(std::u16string(name)).has_value();
        });
    shell.WriteEnvironment(launch.environmentName, previous);
    return expandable;
}

// By its full name in the system folder: a bare name is looked for in the current folder first,
// where any file of that name would run in its place.
std::u16string CommandProcessorPath(DesktopShell& shell) {
    const std::u16string folder = shell.SystemFolder();
    return folder.empty() ? std::u16string{} : folder + u"\\" + kCommandProcessor;
}

bool TellIfRefused(DesktopShell& shell, DesktopDialogs& dialogs, const EdgeLaunch& launch) {
    // An environment value holds at most as much as a command line.
    if (launch.environmentValue.size() > kMaxCommandLineUnits) {
        dialogs.ShowPlainMessage(Text(TextId::CommandLineTooLong));
        return true;
    }
    const std::optional<std::u16string> expandable = ExpandableReference(shell, launch);
    if (!expandable) return false;
    dialogs.ShowPlainMessage(Text(TextId::EdgeUrlRefusedHead) + *expandable +
                             Text(TextId::EdgeUrlRefusedTail));
    return true;
}

std::intptr_t StartEdge(DesktopShell& shell, DesktopDialogs& dialogs, WindowHandle owner,
                        const std::u16string& url) {
    const std::u16string processor = CommandProcessorPath(shell);
    if (url.empty()) {
        if (processor.empty()) return kFileNotFound;
        return shell.ShellOpen(owner, processor, kEdgeWithoutPage, u"", kCommandProcessorShow);
    }
    // The URL travels in the environment the command processor inherits, never in its command
    // line; the variable is put back as it was as soon as the process exists.
    const EdgeLaunch launch = EdgeStartParameters(url);
    if (TellIfRefused(shell, dialogs, launch)) return kLaunchRefused;
    if (processor.empty()) return kFileNotFound;
    const std::optional<std::u16string> previous = shell.ReadEnvironment(launch.environmentName);
    shell.WriteEnvironment(launch.environmentName, launch.environmentValue);
    const std::intptr_t result =
        shell.ShellOpen(owner, processor, launch.parameters, u"", kCommandProcessorShow);
    shell.WriteEnvironment(launch.environmentName, previous);
    return result;
}

// The parameters of a start, or none when it must not be made (the user has then been told):
// a batch file's command processor would change an argument or run what it holds, or the
// command line would pass the system's limit, which cuts it without a word.
std::optional<std::u16string> ParametersOrTell(DesktopDialogs& dialogs,
                                               const std::u16string& executable,
                                               const LaunchOptions& options,
                                               const std::u16string& url) {
    std::u16string parameters;
    if (IsBatchFile(executable)) {
        std::optional<std::u16string> batch = BatchFileParameters(BatchFileArguments(options, url));
        if (!batch) {
            dialogs.ShowPlainMessage(Text(TextId::BatchFileArgumentsRefused));
            return std::nullopt;
        }
        parameters = std::move(*batch);
    } else {
        parameters = BrowserParameters(BrowserFamilyOf(executable), options, url);
    }
    if (!FitsCommandLine(executable, parameters)) {
        dialogs.ShowPlainMessage(Text(TextId::CommandLineTooLong));
        return std::nullopt;
    }
    return parameters;
}

}  // namespace

std::intptr_t StartBrowser(DesktopRoles<DesktopShell, DesktopDialogs> desktop, WindowHandle owner,
                           const std::u16string& executable, const LaunchOptions& options,
                           const std::u16string& url) {
    DesktopShell& shell = desktop;
    // A browser that runs already is handed the address by the process started here and must
    // bring its window to the front itself, and its process id is not known beforehand: every
    // process may take the foreground until the user's next input. The system grants this only
    // while the program may take the foreground itself, i.e. after the user's click on one of
    // its windows.
    shell.AllowSetForegroundWindow(kAnyProcess);
    if (executable == kEdgeMarker) return StartEdge(shell, desktop, owner, url);
    const std::optional<std::u16string> parameters =
        ParametersOrTell(desktop, executable, options, url);
    if (!parameters) return kLaunchRefused;
    return shell.ShellOpen(owner, executable, *parameters, u"", ShowCommand::ShowNormal);
}

bool RefuseUnlaunchableUrl(DesktopRoles<DesktopShell, DesktopDialogs> desktop,
                           const std::u16string& executable, const LaunchOptions& options,
                           const std::u16string& url) {
    if (executable != kEdgeMarker) return !ParametersOrTell(desktop, executable, options, url);
    if (url.empty()) return false;
    return TellIfRefused(desktop, desktop, EdgeStartParameters(url));
}

}  // namespace quillmere
