#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/icon_image.h"
#include "core/launch_options.h"

namespace quillmere {

struct BrowserSlot {
    std::u16string name;
    std::u16string exeName;         // a full path, the Edge marker, or empty
    std::int32_t hotkey = -1;       // virtual-key code; -1 none
    std::u16string hotkeyLabel;     // such as "[F1]"
    std::optional<IconImage> icon;  // none: the application's icon
    LaunchOptions options;          // before the address on the command line
};

// Told of every change, so each view (panels, combo box, list rows, image list) shows the
// same slots at once.
class SlotObserver {
  public:
    virtual void SlotCountChanged(int oldCount, int newCount) = 0;
    virtual void SlotChanged(int slot) = 0;

  protected:
    ~SlotObserver() = default;
};

// The browser slots. Indexes are stable: slots never move, and only the end grows or shrinks.
class SlotModel {
  public:
    int Count() const { return static_cast<int>(slots_.size()); }
    bool IsValid(int slot) const { return slot >= 0 && slot < Count(); }
    const BrowserSlot& At(int slot) const { return slots_.at(static_cast<std::size_t>(slot)); }
    bool IsRegistered(int slot) const { return IsValid(slot) && !At(slot).exeName.empty(); }
    int RegisteredCount() const;

    // Keeps the slots below the new count; new slots are empty, without a hotkey.
    void Resize(int count);
    void SetName(int slot, std::u16string name);
    void SetExeName(int slot, std::u16string exeName);
    void SetHotkey(int slot, std::int32_t hotkey, std::u16string label);
    void SetIcon(int slot, std::optional<IconImage> icon);
    void SetOptions(int slot, LaunchOptions options);

    // The first slot that starts the same thing as `executable` with `options` (SameLaunchTarget):
    // a browser is registered once for each set of options.
    std::optional<int> SlotStarting(std::u16string_view executable,
                                    const LaunchOptions& options) const;

    // Group-box caption: the name, or "ブラウザ" + number when the name is empty; then, in
    // parentheses, the profile (unless the name holds it) and the private window.
    std::u16string Caption(int slot) const;

    void AddObserver(SlotObserver* observer) { observers_.push_back(observer); }

  private:
    BrowserSlot& Mutable(int slot) { return slots_.at(static_cast<std::size_t>(slot)); }
    void NotifyChanged(int slot);

    std::vector<BrowserSlot> slots_;
    std::vector<SlotObserver*> observers_;
};

}  // namespace quillmere
