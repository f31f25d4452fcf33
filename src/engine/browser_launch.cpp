#include "engine/browser_launch.h"

#include "core/browser_rules.h"
#include "core/launch_command.h"
#include "core/texts.h"

namespace quillmere {

namespace {

constexpr char16_t kCommandProcessor[] = u"Cmd.exe";
// The command processor only passes the address on to the shell: no console window shows.
constexpr ShowCommand kCommandProcessorShow = ShowCommand::Hide;
// A fixed text: nothing from outside reaches the command processor here.
constexpr char16_t kEdgeWithoutPage[] = u"/c \"start microsoft-edge:about:blank\"";

std::intptr_t StartEdge(DesktopShell& shell, DesktopDialogs& dialogs, WindowHandle owner,
                        const std::u16string& url) {
    if (url.empty())
        return shell.ShellOpen(owner, kCommandProcessor, kEdgeWithoutPage, u"",
                               kCommandProcessorShow);
    // The URL travels in the environment the command processor inherits, never in its command
    // line; the variable is put back as it was as soon as the process exists.
    const EdgeLaunch launch = EdgeStartParameters(url);
    const std::optional<std::u16string> previous = shell.ReadEnvironment(launch.environmentName);
    shell.WriteEnvironment(launch.environmentName, launch.environmentValue);
    // Checked with the variable in place, against exactly what the started processes inherit.
    const std::optional<std::u16string> expandable =
        EdgeExpandableReference(launch, [&shell](std::u16string_view name) {
            return shell.ReadEnvironment(std::u16string(name)).has_value();
        });
    const std::intptr_t result = expandable
                                     ? kLaunchRefused
                                     : shell.ShellOpen(owner, kCommandProcessor, launch.parameters,
                                                       u"", kCommandProcessorShow);
    shell.WriteEnvironment(launch.environmentName, previous);
    if (expandable)
        dialogs.ShowPlainMessage(texts::kEdgeUrlRefusedHead + *expandable +
                                 texts::kEdgeUrlRefusedTail);
    return result;
}

}  // namespace

std::intptr_t StartBrowser(DesktopRoles<DesktopShell, DesktopDialogs> desktop, WindowHandle owner,
                           const std::u16string& executable, const std::u16string& url) {
    DesktopShell& shell = desktop;
    // A browser that runs already is handed the address by the process started here and must
    // bring its window to the front itself, and its process id is not known beforehand: every
    // process may take the foreground until the user's next input. The system grants this only
    // while the program may take the foreground itself, i.e. after the user's click on one of
    // its windows.
    shell.AllowSetForegroundWindow(kAnyProcess);
    if (executable == kEdgeMarker) return StartEdge(shell, desktop, owner, url);
    return shell.ShellOpen(owner, executable, url.empty() ? u"" : BrowserUrlArgument(url), u"",
                           ShowCommand::ShowNormal);
}

}  // namespace quillmere
