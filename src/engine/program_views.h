#pragma once

#include "engine/about_window_view.h"
#include "engine/settings_view.h"
#include "engine/window_views.h"

namespace quillmere {

// The windows the program shows itself through (and its own hidden window), as the engine sees
// them. A part keeps references to the views it uses.
struct ProgramViews {
    ProgramWindowView& programWindow;
    SettingsView& settingsWindow;
    IconWindowView& iconWindow;
    ListWindowView& listWindow;
    AboutWindowView& aboutWindow;
};

}  // namespace quillmere
