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
// written back so, never made into something else. A readable one goes back as it was spelled
// while it still says the same; changed, it is written afresh, with the keys this version does
// not know.
struct StoredLinkRule {
    std::optional<LinkRule> rule;  // none: damaged
    // The rule's keys as its section spelled them, in order; empty for a rule made in the program.
    std::vector<std::pair<std::u16string, std::u16string>> asWritten;
};

}  // namespace quillmere
