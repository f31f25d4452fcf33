/*
 * Feeds arbitrary text to the address cleaner and checks rules that must hold for any input, so no
 * expected outputs are stored. The bytes are decoded to UTF-16 once, and the same address is then
 * cleaned under different choices. The results are compared with the input, with each other, with
 * the hand-off's own test and with a separate scan of the query. Nothing is kept from one input to
 * the next.
 */
#include <string>
#include <string_view>

#include "core/address_cleaner.h"
#include "core/launch_command.h"
#include "core/utf16.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"

namespace quillmere::fuzz {

namespace {

constexpr CleaningChoices kOff{};
constexpr CleaningChoices kTracking{.trackingParameters = true, .redirectWrappers = false};
constexpr CleaningChoices kRedirects{.trackingParameters = false, .redirectWrappers = true};
constexpr CleaningChoices kBoth{.trackingParameters = true, .redirectWrappers = true};

// Only `text` is folded, and only A to Z, so `lower` must already be in lower case. The length
// test keeps text[i] in range.
bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view lower) {
    if (text.size() < lower.size()) return false;
    for (std::size_t i = 0; i < lower.size(); ++i) {
        const char16_t c = text[i] >= u'A' && text[i] <= u'Z' ? text[i] + (u'a' - u'A') : text[i];
        if (c != lower[i]) return false;
    }
    return true;
}

bool IsWebAddress(std::u16string_view text) {
    return StartsWithIgnoringCase(text, u"http://") || StartsWithIgnoringCase(text, u"https://");
}

// Read here on its own terms rather than by the cleaner's reading, so that both must agree.
bool QueryHoldsATrackingParameter(std::u16string_view address) {
    const std::u16string_view beforeFragment = address.substr(0, address.find(u'#'));
    const std::size_t queryStart = beforeFragment.find(u'?');
    if (queryStart == std::u16string_view::npos) return false;
    std::u16string_view query = beforeFragment.substr(queryStart + 1);
    while (true) {
        const std::size_t end = query.find(u'&');
        const std::u16string_view parameter = query.substr(0, end);
        // A parameter without '=' is taken whole as its name, so "a=1&b" tests "a" and then "b".
        if (IsTrackingParameter(parameter.substr(0, parameter.find(u'=')))) return true;
        if (end == std::u16string_view::npos) return false;
        // After a trailing '&' this leaves an empty query, which is tested once more before the
        // loop ends.
        query.remove_prefix(end + 1);
    }
}

void CheckEveryChoice(const std::u16string& address, CleaningChoices choices) {
    const std::u16string cleaned = CleanAddress(address, choices);
    Require(CleanAddress(cleaned, choices) == cleaned, "cleaning again changes nothing");
    Require(!IsHandOverUrl(address) || IsHandOverUrl(cleaned),
            "an accepted address stays accepted");
    Require(cleaned.size() <= address.size(), "cleaning never lengthens an address");
    // Tests the cleaned text, not the input, since opening a wrapper can put a different address
    // in its place.
    if (choices.trackingParameters && IsWebAddress(cleaned))
        Require(!QueryHoldsATrackingParameter(cleaned), "no tracking parameter is left");
}

}  // namespace

// An address from the clipboard, a drop or another program, as UTF-8 text: cleaned with each
// choice, every result checked against what cleaning promises.
void AddressCleanerOnce(const std::uint8_t* data, std::size_t size) {
    const std::u16string address = Utf8ToUtf16({reinterpret_cast<const char*>(data), size});
    Require(CleanAddress(address, kOff) == address, "with both choices off the address stays");
    CheckEveryChoice(address, kTracking);
    CheckEveryChoice(address, kRedirects);
    CheckEveryChoice(address, kBoth);

    // Removing parameters touches the query alone: what comes before it and the fragment stay.
    const std::u16string withoutTracking = CleanAddress(address, kTracking);
    if (withoutTracking != address) {
        const std::size_t fragmentStart = address.find(u'#');
        const std::size_t queryStart = address.substr(0, fragmentStart).find(u'?');
        Require(queryStart != std::u16string::npos, "only a query loses parameters");
        const std::u16string_view cleaned = withoutTracking;
        // The prefix stops before the '?', so the cleaner may drop the question mark along with
        // the last parameter.
        Require(cleaned.starts_with(std::u16string_view(address).substr(0, queryStart)),
                "what comes before the query stays");
        if (fragmentStart != std::u16string::npos)
            Require(cleaned.ends_with(std::u16string_view(address).substr(fragmentStart)),
                    "the fragment stays");
    }

    // Opening a wrapper leads only to a web address the hand-off accepts.
    const std::u16string opened = CleanAddress(address, kRedirects);
    // Case matters here, unlike in IsWebAddress: an opened address must begin with a lower-case
    // scheme.
    if (opened != address)
        Require(opened.starts_with(u"http://") || opened.starts_with(u"https://"),
                "a wrapper opens only to a web address");
    // When no wrapper was opened, `opened` equals the address, and this compares both choices with
    // tracking removal alone.
    Require(CleanAddress(address, kBoth) == CleanAddress(opened, kTracking),
            "both choices open the wrapper, then remove the parameters");
}

}  // namespace quillmere::fuzz
