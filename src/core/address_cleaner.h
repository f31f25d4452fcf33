#pragma once

#include <string>
#include <string_view>

namespace quillmere {

// The two ways an address is cleaned before the rules see it, each a choice of the user's.
struct CleaningChoices {
    bool trackingParameters = false;  // utm_*, fbclid, gclid and the like are removed
    bool redirectWrappers = false;    // Safe Links and search redirects open their target
    bool Any() const { return trackingParameters || redirectWrappers; }
};

// The address with what `choices` names taken out. Cleaning twice changes nothing more, and an
// address the hand-off accepts never becomes one it refuses: the address comes back as it was.
std::u16string CleanAddress(std::u16string_view address, CleaningChoices choices);

}  // namespace quillmere
