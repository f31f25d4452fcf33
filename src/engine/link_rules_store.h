#pragma once

#include "engine/link_rules.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_types.h"
#include "settings/settings_store.h"

namespace quillmere {

// Writes the rules to Config.ini at once, as every change of them is kept: the rules window's and
// the list's remembered pick. A refusal is told in a box owned by `owner`. True when written.
bool SaveLinkRules(DesktopDialogs& dialogs, SettingsStore& store, WindowHandle owner,
                   const LinkRules& rules);

}  // namespace quillmere
