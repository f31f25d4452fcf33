#pragma once

#include "engine/about_window_view.h"
#include "engine/settings_view.h"
#include "engine/window_views.h"

namespace quillmere {

// The windows that show the program, as the engine sees them. A part keeps references to the
// views it uses.
struct ProgramViews {
    SettingsView& settingsWindow;
    IconWindowView& iconWindow;
    ListWindowView& listWindow;
    AboutWindowView& aboutWindow;
};

}  // namespace quillmere
