#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/hand_off_options.h"
#include "settings/link_rule.h"

namespace quillmere::testing {

// The wrapper the stand-in cleaner unwraps, and the mark it leaves for tracking parameters.
inline constexpr char16_t kWrapper[] = u"https://wrap.test/?to=";
inline constexpr char16_t kTrackingRemoved[] = u"#tracking-removed";

// Stands in for the cleaner, so that the tests of the roads hold whatever the cleaner's tables
// hold: it unwraps kWrapper while redirect wrappers are chosen, and marks the address while
// tracking parameters are. A test sees which choices reached it, that the rules were asked with
// its answer, and that it ran once (a second run would mark twice).
inline std::u16string StandInCleaner(std::u16string_view address, CleaningChoices choices) {
    std::u16string cleaned(address);
    const std::u16string_view wrapper(kWrapper);
    if (choices.redirectWrappers && cleaned.starts_with(wrapper)) cleaned.erase(0, wrapper.size());
    if (choices.trackingParameters) cleaned += kTrackingRemoved;
    return cleaned;
}

// The program's options with the stand-in cleaner and `choices`; the rest as they were.
inline void UseStandInCleaner(HandOffOptions& options, CleaningChoices choices) {
    HandOffOptions standIn(&StandInCleaner);
    standIn.SetFallbackSlot(options.FallbackSlot());
    standIn.SetClearsClipboard(options.ClearsClipboard());
    standIn.SetCleaning(choices);
    options = standIn;
}

// A rule for `pattern` from `program` (empty: any) to the browser started as `browser`.
inline LinkRule RuleTo(std::u16string pattern, std::u16string program, std::u16string browser) {
    return LinkRule{std::move(pattern), std::move(program), std::move(browser), {}};
}

}  // namespace quillmere::testing
