#pragma once

#include <string>

#include "platform/desktop_dialogs.h"

namespace quillmere {

// The program's ordinary message: a modal box titled with the product name and the
// information icon, owned by the window that asks.
void ShowInformation(DesktopDialogs& dialogs, WindowHandle owner, const std::u16string& text);

}  // namespace quillmere
