#pragma once

#include <string>
#include <utility>

#include "core/ini_document.h"
#include "settings/config_keys.h"
#include "settings/slot_model.h"

namespace quillmere {

// What the icon window keeps for the hand-off: the browser that opens when no hotkey is held,
// whether the handed address is then removed from the clipboard, and a dropped link that waits
// for a pick in the browser list.
class HandOffOptions {
  public:
    int FallbackSlot() const { return fallbackSlot_; }
    void SetFallbackSlot(int slot) { fallbackSlot_ = slot; }

    bool ClearsClipboard() const { return clearsClipboard_; }
    void SetClearsClipboard(bool clears) { clearsClipboard_ = clears; }

    const std::u16string& DroppedUrl() const { return droppedUrl_; }
    void SetDroppedUrl(std::u16string url) { droppedUrl_ = std::move(url); }
    // The dropped link is used once.
    std::u16string TakeDroppedUrl() { return std::exchange(droppedUrl_, std::u16string{}); }

    // A stored fallback outside the slots is the default one.
    void Load(const IniDocument& ini, const SlotModel& slots);
    void Save(IniDocument& ini) const;

  private:
    int fallbackSlot_ = config::kDefaultNoHotKeyBrowser;
    bool clearsClipboard_ = false;
    std::u16string droppedUrl_;
};

}  // namespace quillmere
