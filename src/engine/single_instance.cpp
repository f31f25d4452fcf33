#include "engine/single_instance.h"

#include "core/texts.h"

namespace quillmere {

bool ContinueAsOnlyInstance(DesktopRoles<DesktopShell, DesktopDialogs> desktop) {
    DesktopShell& shell = desktop;
    DesktopDialogs& dialogs = desktop;
    if (shell.CreateAndTestMutex(kSingleInstanceMutex) != kWaitTimeout) return true;
    dialogs.ShowMessageBox(0, texts::kAlreadyRunning, texts::kProductName,
                           mb::kTopmost | mb::kIconInformation);
    return false;
}

}  // namespace quillmere
