/*
 * Loads and saves the hand-off's settings through the config helpers and applies the cleaning
 * choices to addresses. The setters change memory alone; storing is a separate step.
 */
#include "engine/hand_off_options.h"

#include "core/launch_command.h"
#include "settings/config_schema.h"

namespace quillmere {

std::u16string HandOffOptions::Cleaned(std::u16string_view address) const {
    // With no choice switched on the cleaner is not called at all, and the caller gets a plain
    // copy.
    if (!cleaning_.Any() || !IsHandOverUrl(address)) return std::u16string(address);
    return cleaner_(address, cleaning_);
}

void HandOffOptions::Load(const IniDocument& ini, const SlotModel& slots) {
    fallbackSlot_ = config::ReadNoHotKeyBrowser(ini, slots);
    clearsClipboard_ = config::ReadClearsClipboard(ini);
    cleaning_ = config::ReadCleaningChoices(ini);
}

void HandOffOptions::Save(IniDocument& ini) const {
    config::WriteNoHotKeyBrowser(ini, fallbackSlot_);
    config::WriteClearsClipboard(ini, clearsClipboard_);
    config::WriteCleaningChoices(ini, cleaning_);
}

}  // namespace quillmere
