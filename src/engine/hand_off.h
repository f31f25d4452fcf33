#pragma once

#include <string>

#include "engine/clipboard_viewer.h"
#include "engine/hand_off_options.h"
#include "engine/settings_view.h"
#include "engine/tracker.h"
#include "engine/window_views.h"
#include "platform/desktop.h"
#include "settings/slot_model.h"

namespace quillmere {

// Every road that sends a page to another browser ends here: the browser of the held hotkey,
// else the fallback browser, starts with the address; the browser it came from is minimised,
// and the hand-off lasts until the hotkey is let go.
class HandOff {
public:
    HandOff(Desktop& desktop, const SlotModel& slots, const HandOffOptions& options,
            const Tracker& tracker, IconWindowView& iconWindow, ClipboardViewer& clipboardViewer,
            const SettingsView& owner);

    void Open(const std::u16string& url);
    // The same with `fallbackSlot` in place of the stored fallback browser, as a pick in the
    // browser list does; the stored setting is never touched, even while the hand-off waits.
    void Open(const std::u16string& url, int fallbackSlot);

    // A second hand-off while one runs (nested in its wait for the hotkey) is dropped.
    bool IsRunning() const { return running_; }

private:
    void StartTarget(const std::u16string& url, int target, const std::u16string& executable);

    Desktop& desktop_;
    const SlotModel& slots_;
    const HandOffOptions& options_;
    const Tracker& tracker_;
    IconWindowView& iconWindow_;
    ClipboardViewer& clipboardViewer_;
    const SettingsView& owner_;
    bool running_ = false;
};

}  // namespace quillmere
