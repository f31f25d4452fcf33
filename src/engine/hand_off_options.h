#pragma once

#include <string>
#include <string_view>

#include "core/address_cleaner.h"
#include "core/ini_document.h"
#include "settings/config_keys.h"
#include "settings/slot_model.h"

namespace quillmere {

// What cleans an address: the cleaner itself, or a stand-in that shows which address and which
// choices reached it.
using AddressCleaner = std::u16string (*)(std::u16string_view address, CleaningChoices choices);

// The hand-off's settings: the browser that opens when no hotkey is held, whether the handed
// address is then removed from the clipboard, and how addresses are cleaned on every road.
class HandOffOptions {
  public:
    explicit HandOffOptions(AddressCleaner cleaner = &CleanAddress) : cleaner_(cleaner) {}

    int FallbackSlot() const { return fallbackSlot_; }
    void SetFallbackSlot(int slot) { fallbackSlot_ = slot; }

    bool ClearsClipboard() const { return clearsClipboard_; }
    void SetClearsClipboard(bool clears) { clearsClipboard_ = clears; }

    CleaningChoices Cleaning() const { return cleaning_; }
    void SetCleaning(CleaningChoices choices) { cleaning_ = choices; }
    // The address as every road hands it over: cleaned as the user chose. One the hand-off
    // refuses is not touched, so that it is refused, and told, as it came.
    std::u16string Cleaned(std::u16string_view address) const;

    // A stored fallback outside the slots is the default one.
    void Load(const IniDocument& ini, const SlotModel& slots);
    void Save(IniDocument& ini) const;

  private:
    AddressCleaner cleaner_;
    int fallbackSlot_ = config::kDefaultNoHotKeyBrowser;
    bool clearsClipboard_ = false;
    CleaningChoices cleaning_;
};

}  // namespace quillmere
