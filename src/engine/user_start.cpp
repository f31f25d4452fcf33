#include "engine/user_start.h"

#include "core/launch_plan.h"
#include "core/texts.h"
#include "engine/browser_launch.h"

namespace quillmere {

bool OpenForUser(UserStartRoles desktop, WindowHandle owner, const std::u16string& target) {
    if (ShellSucceeded(StartPlanned(desktop, owner, LaunchPlan{target, u"", std::nullopt})))
        return true;
    static_cast<DesktopDialogs&>(desktop).ShowMessageBox(owner, Text(TextId::OpenFailed) + target,
                                                         Text(TextId::ProductName), mb::kIconError);
    return false;
}

bool OpenReadMe(UserStartRoles desktop, WindowHandle owner, const std::u16string& programFolder) {
    return OpenForUser(desktop, owner, programFolder + Text(TextId::ReadMe));
}

}  // namespace quillmere
