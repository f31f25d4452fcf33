#pragma once

#include "engine/hand_off.h"
#include "engine/hand_off_options.h"
#include "engine/slot_image_list.h"
#include "engine/tracker.h"
#include "engine/window_views.h"
#include "platform/desktop.h"
#include "settings/slot_model.h"

namespace quillmere {

// The browser list window's behaviour: a pick hands the waiting address (a dropped link, else
// the clipboard's) to the picked browser, or starts that browser without a page.
class BrowserList {
public:
    BrowserList(Desktop& desktop, const SlotModel& slots, HandOffOptions& options,
                HandOff& handOff, const Tracker& tracker, ListWindowView& window,
                SlotImageList& images);

    // The list's start: every slot's picture goes into the icon window's image list.
    void FillImageList() { images_.Fill(slots_); }
    void Pick(int slot);

private:
    Desktop& desktop_;
    const SlotModel& slots_;
    HandOffOptions& options_;
    HandOff& handOff_;
    const Tracker& tracker_;
    ListWindowView& window_;
    SlotImageList& images_;
};

}  // namespace quillmere
