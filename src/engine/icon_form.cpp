/*
 * Completes the icon window's start after the settings window's own: it pumps messages until that
 * is done, reads two settings, then fills the settings window's combo box.
 */
#include "engine/icon_form.h"

#include "engine/settings_controller.h"
#include "platform/waiting.h"
#include "settings/config_keys.h"

namespace quillmere {

void TIconForm::FormCreate() {
    PumpWhile(desktop_, [this] { return !form1_.IsStartConfigComplete; });

    NoHotKeyBrowserID = config::kDefaultNoHotKeyBrowser;
    const ConfigFile file = form1_.Config();
    // Without a file the default browser stands and the combo box is left as it is.
    if (!file.Exists()) return;
    const IniDocument ini = file.Read();
    NoHotKeyBrowserID = ini.ReadInteger(config::kNoHotKeyBrowser, config::kId,
                                        config::kDefaultNoHotKeyBrowser);
    // A stored slot that does not exist would index past the slots.
    if (!form1_.Slots().IsValid(NoHotKeyBrowserID))
        NoHotKeyBrowserID = config::kDefaultNoHotKeyBrowser;
    MenuDeleteURLOnSwitchChecked = ini.ReadBool(config::kIsDeleteUrl, config::kValue, false);

    std::vector<std::u16string> captions;
    for (int slot = 0; slot < form1_.BrowserCount(); ++slot)
        captions.push_back(form1_.Slots().Caption(slot));
    form1_.View().SetComboItems(captions);
    // The items must be in first: the selection is an index into them, equal to the slot index.
    form1_.View().SelectComboItem(NoHotKeyBrowserID);
}

}  // namespace quillmere
