#pragma once

#include <optional>
#include <string>

#include "platform/win32/scoped_win.h"

namespace quillmere {

// The start's first step, before anything of the program is loaded: it lies on the road of
// every link clicked while Quillmere is Windows' browser.
struct StartLink {
    // The address went to the running Quillmere, or to the clipboard with the user told: this
    // process has nothing more to do.
    bool handled = false;
    // The address this start opens once its windows exist.
    std::optional<std::u16string> address;
    // Held from the hand-over on, so a second link started at the same moment finds this
    // process starting and waits for its pipe.
    win32::UniqueHandle instance;
};

StartLink HandOverArrivingLink();

}  // namespace quillmere
