#pragma once

#include <string>

#include "core/texts.h"
#include "platform/desktop_clipboard.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_roles.h"

namespace quillmere {

// A link that cannot be opened is still the user's: it goes on the clipboard, and one plain
// message (`told`, with the address in its place) says so. When the clipboard will not take it
// either (another program holds it), the message shows the address instead, so it is not lost.
void LeaveLinkOnClipboard(DesktopRoles<DesktopClipboard, DesktopDialogs> desktop,
                          const std::u16string& address, TextId told);

// The address as a message shows it: one of any length would push the box's buttons off the
// screen, so a long one is cut and ends in "...".
std::u16string AddressForMessage(const std::u16string& address);

}  // namespace quillmere
