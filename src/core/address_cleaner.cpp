#include "core/address_cleaner.h"

#include <array>
#include <optional>

#include "core/launch_command.h"

namespace quillmere {

namespace {

// Names are compared as written: trackers write them in lower case, and a site's own parameter
// that merely resembles one in another case is left to the site.
constexpr std::u16string_view kTrackingPrefix = u"utm_";
constexpr std::array<std::u16string_view, 21> kTrackingNames = {
    // Google's advertising
    u"gclid",
    u"gclsrc",
    u"dclid",
    u"gbraid",
    u"wbraid",
    // Meta, Microsoft, X, TikTok, LinkedIn, Yandex
    u"fbclid",
    u"igshid",
    u"msclkid",
    u"twclid",
    u"ttclid",
    u"li_fat_id",
    u"yclid",
    u"_openstat",
    // the mails of Mailchimp, HubSpot and Marketo
    u"mc_cid",
    u"mc_eid",
    u"_hsenc",
    u"_hsmi",
    u"__hstc",
    u"__hssc",
    u"__hsfp",
    u"mkt_tok",
};

char16_t LowerAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool EqualsIgnoringAsciiCase(std::u16string_view text, std::u16string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (LowerAscii(text[i]) != lower[i]) return false;
    }
    return true;
}

bool StartsWithIgnoringAsciiCase(std::u16string_view text, std::u16string_view lower) {
    return text.size() >= lower.size() &&
           EqualsIgnoringAsciiCase(text.substr(0, lower.size()), lower);
}

bool EndsWithIgnoringAsciiCase(std::u16string_view text, std::u16string_view lower) {
    return text.size() >= lower.size() &&
           EqualsIgnoringAsciiCase(text.substr(text.size() - lower.size()), lower);
}

bool IsAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// "http://" or "https://" in any case: the length of that prefix, or 0.
std::size_t WebSchemeLength(std::u16string_view address) {
    if (StartsWithIgnoringAsciiCase(address, u"http://")) return 7;
    if (StartsWithIgnoringAsciiCase(address, u"https://")) return 8;
    return 0;
}

// An http or https address cut where RFC 3986 cuts it. The authority also ends at '\', which
// browsers read as '/' in these schemes, so that "host\@elsewhere" is never taken for a host.
struct WebAddress {
    std::u16string_view scheme;  // with its "://"
    std::u16string_view authority;
    std::u16string_view path;
    std::optional<std::u16string_view> query;     // after '?'
    std::optional<std::u16string_view> fragment;  // after '#'
};

std::optional<WebAddress> ReadWebAddress(std::u16string_view address) {
    const std::size_t schemeLength = WebSchemeLength(address);
    if (schemeLength == 0) return std::nullopt;
    WebAddress parts;
    parts.scheme = address.substr(0, schemeLength);
    std::u16string_view rest = address.substr(schemeLength);
    const std::size_t fragmentStart = rest.find(u'#');
    if (fragmentStart != std::u16string_view::npos) {
        parts.fragment = rest.substr(fragmentStart + 1);
        rest = rest.substr(0, fragmentStart);
    }
    const std::size_t queryStart = rest.find(u'?');
    if (queryStart != std::u16string_view::npos) {
        parts.query = rest.substr(queryStart + 1);
        rest = rest.substr(0, queryStart);
    }
    const std::size_t pathStart = rest.find_first_of(u"/\\");
    parts.authority = rest.substr(0, pathStart);
    if (pathStart != std::u16string_view::npos) parts.path = rest.substr(pathStart);
    return parts;
}

std::u16string_view ParameterName(std::u16string_view parameter) {
    return parameter.substr(0, parameter.find(u'='));
}

// Calls `visit` with each '&'-separated piece of the query, empty pieces included.
template <typename Visit>
void ForEachParameter(std::u16string_view query, Visit visit) {
    for (std::size_t start = 0;;) {
        const std::size_t end = query.find(u'&', start);
        visit(query.substr(start, end == std::u16string_view::npos ? end : end - start));
        if (end == std::u16string_view::npos) return;
        start = end + 1;
    }
}

std::optional<std::u16string_view> ParameterValue(std::u16string_view query,
                                                  std::u16string_view name) {
    std::optional<std::u16string_view> value;
    ForEachParameter(query, [&](std::u16string_view parameter) {
        if (value || ParameterName(parameter) != name) return;
        value = parameter.size() > name.size() ? parameter.substr(name.size() + 1)
                                               : std::u16string_view();
    });
    return value;
}

std::u16string WithoutTrackingParameters(std::u16string_view address) {
    const std::optional<WebAddress> parts = ReadWebAddress(address);
    if (!parts || !parts->query) return std::u16string(address);
    std::u16string kept;
    bool removed = false;
    bool first = true;
    ForEachParameter(*parts->query, [&](std::u16string_view parameter) {
        if (IsTrackingParameter(ParameterName(parameter))) {
            removed = true;
            return;
        }
        if (!first) kept += u'&';
        kept += parameter;
        first = false;
    });
    if (!removed) return std::u16string(address);
    const std::size_t queryStart = static_cast<std::size_t>(parts->query->data() - address.data());
    std::u16string cleaned(address.substr(0, queryStart - 1));
    if (!kept.empty()) cleaned += u'?' + kept;
    if (parts->fragment) cleaned += u'#' + std::u16string(*parts->fragment);
    return cleaned;
}

// ---- Redirect wrappers -------------------------------------------------------------------------

// <region>.safelinks.protection.outlook.com, the region one label such as nam12 or eur01.
bool IsSafeLinksHost(std::u16string_view host) {
    constexpr std::u16string_view kSuffix = u".safelinks.protection.outlook.com";
    if (!EndsWithIgnoringAsciiCase(host, kSuffix)) return false;
    const std::u16string_view region = host.substr(0, host.size() - kSuffix.size());
    if (region.empty() || region.size() > 63 || region.front() == u'-' || region.back() == u'-')
        return false;
    for (const char16_t c : region) {
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != u'-') return false;
    }
    return true;
}

bool IsCountryCode(std::u16string_view label) {
    return label.size() == 2 && IsAsciiLetter(label[0]) && IsAsciiLetter(label[1]);
}

// Google's search hosts: google.com and its country domains, in the shapes Google registers them
// (google.de, google.co.jp, google.com.au), with or without "www.".
bool IsGoogleSearchHost(std::u16string_view host) {
    if (StartsWithIgnoringAsciiCase(host, u"www.")) host.remove_prefix(4);
    if (!StartsWithIgnoringAsciiCase(host, u"google.")) return false;
    const std::u16string_view domain = host.substr(7);
    if (EqualsIgnoringAsciiCase(domain, u"com") || IsCountryCode(domain)) return true;
    if (StartsWithIgnoringAsciiCase(domain, u"com.")) return IsCountryCode(domain.substr(4));
    if (StartsWithIgnoringAsciiCase(domain, u"co.")) return IsCountryCode(domain.substr(3));
    return false;
}

bool IsFacebookLinkHost(std::u16string_view host) {
    return EqualsIgnoringAsciiCase(host, u"l.facebook.com") ||
           EqualsIgnoringAsciiCase(host, u"lm.facebook.com");
}

struct RedirectWrapper {
    bool (*isHost)(std::u16string_view host);
    std::u16string_view path;
    // The first of these the query holds carries the target; an empty name ends the list.
    std::array<std::u16string_view, 2> targetParameters;
};

constexpr std::array<RedirectWrapper, 4> kRedirectWrappers = {{
    {IsSafeLinksHost, u"/", {u"url"}},
    {IsSafeLinksHost, u"", {u"url"}},
    // Google puts the target in url= where q= is the search typed, and in q= otherwise.
    {IsGoogleSearchHost, u"/url", {u"url", u"q"}},
    {IsFacebookLinkHost, u"/l.php", {u"u"}},
}};

int HexDigitValue(char16_t c) {
    if (IsAsciiDigit(c)) return c - u'0';
    const char16_t lower = LowerAscii(c);
    if (lower >= u'a' && lower <= u'f') return lower - u'a' + 10;
    return -1;
}

// One round of percent-decoding. An escape of a control character, a space, DEL or a byte of a
// multi-byte character stays as it was written: the browser reads it the same, and nothing that
// could split or hide part of the address appears raw.
std::u16string DecodedOnce(std::u16string_view value) {
    std::u16string decoded;
    decoded.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const int high =
            value[i] == u'%' && i + 2 < value.size() ? HexDigitValue(value[i + 1]) : -1;
        const int low = high >= 0 ? HexDigitValue(value[i + 2]) : -1;
        const int byte = high >= 0 && low >= 0 ? high * 16 + low : -1;
        if (byte > 0x20 && byte < 0x7F) {
            decoded += static_cast<char16_t>(byte);
            i += 2;
        } else {
            decoded += value[i];
        }
    }
    return decoded;
}

// The wrapper's target as the wrapper would send the browser to it, or none when `address` is
// no wrapper or its target is no http or https address.
std::optional<std::u16string> RedirectTarget(std::u16string_view address) {
    const std::optional<WebAddress> wrapper = ReadWebAddress(address);
    if (!wrapper || !wrapper->query) return std::nullopt;
    for (const RedirectWrapper& known : kRedirectWrappers) {
        if (wrapper->path != known.path || !known.isHost(wrapper->authority)) continue;
        for (const std::u16string_view name : known.targetParameters) {
            if (name.empty()) break;
            const std::optional<std::u16string_view> value = ParameterValue(*wrapper->query, name);
            if (!value) continue;
            std::u16string target = DecodedOnce(*value);
            const std::optional<WebAddress> parts = ReadWebAddress(target);
            if (!parts || parts->authority.empty()) return std::nullopt;
            // The scheme in lower case, as the hand-off accepts it.
            for (std::size_t i = 0; i < parts->scheme.size(); ++i)
                target[i] = LowerAscii(target[i]);
            // A redirect to an address without a fragment keeps the one the link had.
            if (!parts->fragment && wrapper->fragment)
                target += u'#' + std::u16string(*wrapper->fragment);
            return target;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::u16string WithoutRedirectWrappers(std::u16string_view address) {
    std::u16string current(address);
    for (std::size_t opened = 0;; ++opened) {
        std::optional<std::u16string> target = RedirectTarget(current);
        if (!target) return current;
        if (opened == kMaxNestedRedirects) return std::u16string(address);
        current = std::move(*target);
    }
}

}  // namespace

bool IsTrackingParameter(std::u16string_view name) {
    if (name.starts_with(kTrackingPrefix)) return true;
    for (const std::u16string_view known : kTrackingNames) {
        if (name == known) return true;
    }
    return false;
}

std::u16string CleanAddress(std::u16string_view address, CleaningChoices choices) {
    std::u16string cleaned(address);
    if (choices.redirectWrappers) cleaned = WithoutRedirectWrappers(cleaned);
    if (choices.trackingParameters) cleaned = WithoutTrackingParameters(cleaned);
    if (IsHandOverUrl(address) && !IsHandOverUrl(cleaned)) return std::u16string(address);
    return cleaned;
}

}  // namespace quillmere
