#pragma once

#include <cstddef>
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
//
// Tracking parameters: in an http or https address, each parameter of the query (the text between
// the first '?' and the first '#', in pieces separated by '&') whose name, as written and in its
// case, is one of the table's is removed with its separator; everything else stays unit for unit,
// and the '?' goes only when nothing is left after it.
//
// Redirect wrappers: an address on a known wrapper's exact host and path opens the target its
// parameter names, percent-decoded once, when that target is itself an http or https address;
// otherwise the wrapper stays. Nested wrappers are opened up to kMaxNestedRedirects deep; deeper
// nesting is left as it came, so that cleaning again never opens one more.
std::u16string CleanAddress(std::u16string_view address, CleaningChoices choices);

// The parameter names that only tell a site where a visitor came from: `utm_` and what follows,
// and the click and mail identifiers of the large advertising and mailing services.
bool IsTrackingParameter(std::u16string_view name);

inline constexpr std::size_t kMaxNestedRedirects = 4;

}  // namespace quillmere
