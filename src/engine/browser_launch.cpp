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
// ShellExecuteW's "out of memory or resources", for an environment that takes no new variable.
constexpr std::intptr_t kOutOfResources = 0;
// The command processor only passes the address on to the shell: no console window shows.
constexpr ShowCommand kCommandProcessorShow = ShowCommand::Hide;
// A fixed text: nothing from outside reaches the command processor here.
constexpr char16_t kEdgeWithoutPage[] = u"/c \"start microsoft-edge:about:blank\"";

// Checked with the carrying variable in place, against exactly what the started processes
// inherit; the variable is put back as it was before the check returns.
std::optional<std::u16string> ExpandableReference(DesktopShell& shell, const EdgeLaunch& launch) {
    const std::optional<std::u16string> previous = shell.ReadEnvironment(launch.environmentName);
    // Without the variable nothing can be checked, and the start that follows fails the same way.
    if (!shell.WriteEnvironment(launch.environmentName, launch.environmentValue))
        return std::nullopt;
    std::optional<std::u16string> expandable =
        EdgeExpandableReference(launch, [&shell](std::u16string_view name) {
            return shell.ReadEnvironment(std::u16string(name)).has_value();
        });
    // Left set, the variable reaches only the processes this program starts, and the next
    // launch writes it again.
    (void)shell.WriteEnvironment(launch.environmentName, previous);
    return expandable;
}

// By its full name in the system folder: a bare name is looked for in the current folder first,
// where any file of that name would run in its place.
std::u16string CommandProcessorPath(DesktopShell& shell) {
    const std::u16string folder = shell.SystemFolder();
    return folder.empty() ? std::u16string{} : folder + u"\\" + kCommandProcessor;
}

bool TellIfRefused(DesktopShell& shell, DesktopDialogs& dialogs, const EdgeLaunch& launch) {
    const std::optional<std::u16string> expandable = ExpandableReference(shell, launch);
    if (!expandable) return false;
    dialogs.ShowPlainMessage(Text(TextId::EdgeUrlRefused, *expandable));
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
    // The command names the variable: without it the command processor would be handed nothing.
    if (!shell.WriteEnvironment(launch.environmentName, launch.environmentValue))
        return kOutOfResources;
    const std::intptr_t result =
        shell.ShellOpen(owner, processor, launch.parameters, u"", kCommandProcessorShow);
    // Left set, the variable reaches only the processes this program starts, and the next
    // launch writes it again.
    (void)shell.WriteEnvironment(launch.environmentName, previous);
    return result;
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
    // Refused while the program may not take the foreground: the browser then opens behind,
    // which nothing here can change.
    (void)shell.AllowSetForegroundWindow(kAnyProcess);
    if (executable == kEdgeMarker) return StartEdge(shell, desktop, owner, url);
    return shell.ShellOpen(owner, executable,
                           BrowserParameters(BrowserFamilyOf(executable), options, url), u"",
                           ShowCommand::ShowNormal);
}

bool RefuseUnlaunchableUrl(DesktopRoles<DesktopShell, DesktopDialogs> desktop,
                           const std::u16string& executable, const std::u16string& url) {
    if (executable != kEdgeMarker || url.empty()) return false;
    return TellIfRefused(desktop, desktop, EdgeStartParameters(url));
}

}  // namespace quillmere
