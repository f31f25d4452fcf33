#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// The family from the executable's file name, else from the two folders nearest to it (an
// Opera launcher.exe sits in a folder named Opera). Letter case does not count. The Edge app's
// marker and anything unknown are Other.
BrowserFamily BrowserFamilyOf(std::u16string_view executable);

// What of `options` reaches the command line of a browser of `family`: the profile and the
// private window for a known family, the free arguments for any other. The rest is kept in the
// slot but means nothing to this browser.
LaunchOptions EffectiveLaunchOptions(BrowserFamily family, const LaunchOptions& options);

// Two slots start the same thing: the same executable (as Windows compares paths) with the same
// effective options. Registering a browser again is refused only then.
bool SameLaunchTarget(std::u16string_view executableA, const LaunchOptions& optionsA,
                      std::u16string_view executableB, const LaunchOptions& optionsB);

// The arguments the options put before the address, each one argument as the browser will read
// it. Free arguments are split as Windows splits a command line (CommandLineToArgvW), the text
// read on its own: an unclosed quote ends with the text.
std::vector<std::u16string> LaunchOptionArguments(BrowserFamily family,
                                                  const LaunchOptions& options);

// What a slot's options field edits for the executable it holds: the profile for a browser of a
// known family and for a slot still empty (options may be given before registering), the free
// arguments for any other browser, nothing for the Edge app, whose road takes no options.
enum class OptionsField { Profile, Arguments, None };
OptionsField OptionsFieldOf(std::u16string_view executable);

// Text split into arguments by CommandLineToArgvW's rules for the arguments after the program
// name.
std::vector<std::u16string> SplitCommandLineArguments(std::u16string_view text);

// One argument written so that CommandLineToArgvW and the C runtime read it back unchanged: bare
// when it holds no blank or quote, else in quotes with each quote and the backslashes before it
// escaped.
std::u16string QuoteCommandLineArgument(std::u16string_view argument);

}  // namespace quillmere
