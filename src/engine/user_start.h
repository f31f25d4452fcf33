#pragma once

#include <string>

#include "platform/desktop_dialogs.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_shell.h"

namespace quillmere {

using UserStartRoles = DesktopRoles<DesktopShell, DesktopDialogs>;

// Opens a document or an address for the user with the shell's "open", as a double click on it
// would, through the same start as a browser's: whatever the shell starts may come to the front,
// and no box of the system's comes up. When the shell cannot open it, the program's own message,
// owned by `owner`, names what could not be opened. True when it was opened.
bool OpenForUser(UserStartRoles desktop, WindowHandle owner, const std::u16string& target);

// The ReadMe of the language the program speaks, beside the exe.
bool OpenReadMe(UserStartRoles desktop, WindowHandle owner, const std::u16string& programFolder);

}  // namespace quillmere
