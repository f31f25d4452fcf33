#pragma once

#include <string>

namespace quillmere {

// How a browser's command line is spoken: the families share their switches for a profile and a
// private window.
enum class BrowserFamily { Other, Chromium, Edge, Firefox };

// What a slot adds to its executable's command line, before the address. Two slots may hold the
// same executable when these differ (a work and a personal profile of one browser).
struct LaunchOptions {
    std::u16string profile;         // Chromium: a profile directory; Firefox: a profile name
    bool privateWindow = false;     // incognito, InPrivate or a private window
    std::u16string extraArguments;  // typed by the user, for a browser of no known family

    bool Empty() const { return profile.empty() && !privateWindow && extraArguments.empty(); }
    friend bool operator==(const LaunchOptions&, const LaunchOptions&) = default;
};

}  // namespace quillmere
