#include "engine/browser_launch.h"

#include "core/browser_rules.h"
#include "core/launch_command.h"
#include "core/texts.h"

namespace quillmere {

namespace {

constexpr char16_t kCommandProcessor[] = u"Cmd.exe";
// A fixed text: nothing from outside reaches the command processor here.
constexpr char16_t kEdgeWithoutPage[] = u"/c \"start microsoft-edge:about:blank\"";

std::intptr_t StartEdge(Desktop& desktop, WindowHandle owner, const std::u16string& url) {
    if (url.empty())
        return desktop.ShellOpen(owner, kCommandProcessor, kEdgeWithoutPage, u"",
                                 ShowCommand::ShowNormal);
    // The URL travels in the environment the command processor inherits, never in its command
    // line; the variable is put back as it was as soon as the process exists.
    const EdgeLaunch launch = EdgeStartParameters(url);
    const std::optional<std::u16string> previous = desktop.ReadEnvironment(launch.environmentName);
    desktop.WriteEnvironment(launch.environmentName, launch.environmentValue);
    // Checked with the variable in place, against exactly what the started processes inherit.
    const std::optional<std::u16string> expandable =
        EdgeExpandableReference(launch, [&desktop](std::u16string_view name) {
            return desktop.ReadEnvironment(std::u16string(name)).has_value();
        });
    const std::intptr_t result =
        expandable ? kLaunchRefused
                   : desktop.ShellOpen(owner, kCommandProcessor, launch.parameters, u"",
                                       ShowCommand::ShowNormal);
    desktop.WriteEnvironment(launch.environmentName, previous);
    if (expandable)
        desktop.ShowPlainMessage(texts::kEdgeUrlRefusedHead + *expandable +
                                 texts::kEdgeUrlRefusedTail);
    return result;
}

}  // namespace

std::intptr_t StartBrowser(Desktop& desktop, WindowHandle owner, const std::u16string& executable,
                           const std::u16string& url) {
    if (executable == kEdgeMarker) return StartEdge(desktop, owner, url);
    return desktop.ShellOpen(owner, executable, url.empty() ? u"" : BrowserUrlArgument(url), u"",
                             ShowCommand::ShowNormal);
}

}  // namespace quillmere
