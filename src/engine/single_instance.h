#pragma once

#include "platform/desktop_dialogs.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_shell.h"

namespace quillmere {

inline constexpr char16_t kSingleInstanceMutex[] = u"QuillmereMutex";

// Takes the single-instance token. When another instance holds it, tells the user where the
// running one is and returns false: this process must end without a window. An abandoned token
// (a crashed instance) or one that could not be made lets the start go on.
bool ContinueAsOnlyInstance(DesktopRoles<DesktopShell, DesktopDialogs> desktop);

}  // namespace quillmere
