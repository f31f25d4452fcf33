#pragma once

#include <cstdint>
#include <optional>

#include "engine/settings_view.h"
#include "platform/desktop_clock.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_input.h"
#include "platform/desktop_roles.h"
#include "settings/settings_store.h"
#include "settings/slot_model.h"

namespace quillmere {

// The ten seconds in which a key pressed in a slot's hotkey edit becomes that slot's hotkey.
// One capture serves every slot: it does not remember which change button opened it.
class HotkeyCapture {
  public:
    using Roles = DesktopRoles<DesktopInput, DesktopClock, DesktopDialogs>;
    HotkeyCapture(Roles desktop, SlotModel& slots, SettingsStore& store,
                  SettingsView& settingsWindow)
        : input_(desktop),
          clock_(desktop),
          dialogs_(desktop),
          slots_(slots),
          store_(store),
          settingsWindow_(settingsWindow) {}

    // A slot's change button: the instruction box, and the ten seconds start when it is closed.
    void OnChangeButton(int slot);
    // A key pressed in a slot's hotkey edit. Ctrl and NonConvert are refused and the capture
    // stays open; a key an input method kept for itself is passed over, the capture open; any
    // other key closes it, taken, refused as a duplicate or without a name.
    void OnKey(int slot, std::int32_t virtualKey);

    void Open() { openedAt_ = clock_.TickCount(); }
    void Close() { openedAt_.reset(); }
    bool IsOpen() const { return openedAt_.has_value(); }
    // A tick's turn: the capture closes once its ten seconds are over.
    void CloseIfExpired();

  private:
    void Take(int slot, std::int32_t virtualKey, std::u16string label);

    DesktopInput& input_;
    DesktopClock& clock_;
    DesktopDialogs& dialogs_;
    SlotModel& slots_;
    SettingsStore& store_;
    SettingsView& settingsWindow_;
    std::optional<std::uint32_t> openedAt_;
};

}  // namespace quillmere
