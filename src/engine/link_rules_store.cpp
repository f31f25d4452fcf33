/*
 * Passes the rules' own save to UpdateConfig as the change to make, so refusals are reported
 * there.
 */
#include "engine/link_rules_store.h"

#include "engine/messages.h"

namespace quillmere {

bool SaveLinkRules(DesktopDialogs& dialogs, SettingsStore& store, WindowHandle owner,
                   const LinkRules& rules) {
    return UpdateConfig(dialogs, store, owner, [&rules](IniDocument& ini) { rules.Save(ini); });
}

}  // namespace quillmere
