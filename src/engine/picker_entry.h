#pragma once

#include <string>

#include "core/launch_options.h"
#include "core/open_command.h"

namespace quillmere {

// One line of the installed-browser picker: a browser, one of its profiles, or its private
// window, with everything a slot takes from it.
struct PickerEntry {
    std::u16string name;  // the list's text and the slot's name: the browser, and the profile
    std::u16string executable;
    IconLocation icon;
    LaunchOptions options;
    bool registered = false;  // a slot holds the same executable with the same options
};

}  // namespace quillmere
