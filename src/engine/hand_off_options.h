#pragma once

#include "core/ini_document.h"
#include "settings/config_keys.h"
#include "settings/slot_model.h"

namespace quillmere {

// The hand-off's two settings: the browser that opens when no hotkey is held, and whether the
// handed address is then removed from the clipboard.
class HandOffOptions {
  public:
    int FallbackSlot() const { return fallbackSlot_; }
    void SetFallbackSlot(int slot) { fallbackSlot_ = slot; }

    bool ClearsClipboard() const { return clearsClipboard_; }
    void SetClearsClipboard(bool clears) { clearsClipboard_ = clears; }

    // A stored fallback outside the slots is the default one.
    void Load(const IniDocument& ini, const SlotModel& slots);
    void Save(IniDocument& ini) const;

  private:
    int fallbackSlot_ = config::kDefaultNoHotKeyBrowser;
    bool clearsClipboard_ = false;
};

}  // namespace quillmere
