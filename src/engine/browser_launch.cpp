#include "engine/browser_launch.h"

#include "core/own_executable.h"
#include "core/texts.h"

namespace quillmere {

EnvironmentQuery InheritedEnvironment(DesktopShell& shell) {
    return [&shell](std::u16string_view name) {
        return shell.ReadEnvironment(std::u16string(name)).has_value();
    };
}

LaunchPlan PlanSlotStart(DesktopShell& shell, const SlotModel& slots, int slot,
                         std::u16string_view url) {
    const BrowserSlot& target = slots.At(slot);
    if (IsOwnExecutable(target.exeName, shell.ExecutablePath()))
        return LaunchPlan{{}, {}, Text(TextId::SlotHoldsProgramItself, slots.Caption(slot))};
    return PlanBrowserStart(target.exeName, target.options, url, InheritedEnvironment(shell));
}

std::intptr_t StartPlanned(DesktopRoles<DesktopShell, DesktopDialogs> desktop, WindowHandle owner,
                           const LaunchPlan& plan) {
    if (plan.IsRefused()) {
        static_cast<DesktopDialogs&>(desktop).ShowPlainMessage(*plan.refusal);
        return kLaunchRefused;
    }
    DesktopShell& shell = desktop;
    // A browser that runs already is handed the address by the process started here and must
    // bring its window to the front itself, and its process id is not known beforehand: every
    // process may take the foreground until the user's next input. The system grants this only
    // while the program may take the foreground itself, i.e. after the user's click on one of
    // its windows.
    // Refused while the program may not take the foreground: the browser then opens behind,
    // which nothing here can change.
    (void)shell.AllowSetForegroundWindow(kAnyProcess);
    return shell.ShellOpen(owner, plan.file, plan.parameters, u"", ShowCommand::ShowNormal);
}

}  // namespace quillmere
