#include "engine/hand_off_options.h"

#include "settings/config_schema.h"

namespace quillmere {

void HandOffOptions::Load(const IniDocument& ini, const SlotModel& slots) {
    fallbackSlot_ = config::ReadNoHotKeyBrowser(ini, slots);
    clearsClipboard_ = config::ReadClearsClipboard(ini);
}

void HandOffOptions::Save(IniDocument& ini) const {
    config::WriteNoHotKeyBrowser(ini, fallbackSlot_);
    config::WriteClearsClipboard(ini, clearsClipboard_);
}

}  // namespace quillmere
