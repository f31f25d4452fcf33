/*
 * Carries the two stored hand-off settings between memory and the configuration document; a
 * dropped link is neither loaded nor saved.
 */
#include "engine/hand_off_options.h"

namespace quillmere {

void HandOffOptions::Load(const IniDocument& ini, const SlotModel& slots) {
    fallbackSlot_ =
        ini.ReadInteger(config::kNoHotKeyBrowser, config::kId, config::kDefaultNoHotKeyBrowser);
    if (!slots.IsValid(fallbackSlot_)) fallbackSlot_ = config::kDefaultNoHotKeyBrowser;
    clearsClipboard_ = ini.ReadBool(config::kIsDeleteUrl, config::kValue, false);
}

// Changes the document only; writing it to disk is the caller's part.
void HandOffOptions::Save(IniDocument& ini) const {
    ini.WriteInteger(config::kNoHotKeyBrowser, config::kId, fallbackSlot_);
    ini.WriteBool(config::kIsDeleteUrl, config::kValue, clearsClipboard_);
}

}  // namespace quillmere
