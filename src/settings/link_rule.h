#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/launch_options.h"

namespace quillmere {

// A site, and optionally the program a link came from, with the browser it opens in. The
// browser is known by what it starts, not by its slot, so the rule keeps it while slots change.
struct LinkRule {
    std::u16string pattern;        // as the user wrote it
    std::u16string program;        // an executable's file name; empty: any program
    std::u16string browserExe;     // the target browser's executable...
    LaunchOptions browserOptions;  // ...and its launch options
    friend bool operator==(const LinkRule&, const LinkRule&) = default;
};

// A rule as Config.ini holds it. One the program cannot read is kept as the file spells it and
// written back so, never made into something else.
struct StoredLinkRule {
    std::optional<LinkRule> rule;                                      // none: damaged
    std::vector<std::pair<std::u16string, std::u16string>> asWritten;  // a damaged rule's keys
};

}  // namespace quillmere
