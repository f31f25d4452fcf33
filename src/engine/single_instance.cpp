/*
 * Decides whether this process may go on, by one test of a named mutex: only a timed-out wait
 * counts as another running instance.
 */
#include "engine/single_instance.h"

#include "core/texts.h"

namespace quillmere {

bool ContinueAsOnlyInstance(DesktopRoles<DesktopShell, DesktopDialogs> desktop) {
    DesktopShell& shell = desktop;
    DesktopDialogs& dialogs = desktop;
    if (shell.CreateAndTestMutex(kSingleInstanceMutex) != kWaitTimeout) return true;
    dialogs.ShowMessageBox(0, Text(TextId::AlreadyRunning), Text(TextId::ProductName),
                           mb::kTopmost | mb::kIconInformation);
    return false;
}

}  // namespace quillmere
