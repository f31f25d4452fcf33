/*
 * Decides whether an address falls under a rule's pattern of host, port and path, and whether a
 * program's path ends in a rule's program name. ReadRuleAddress takes an address as loosely as a
 * browser does, ParseRulePattern takes a pattern strictly, and both bring host and path into one
 * canonical form through CanonicalHost and CanonicalPath. Matches then compares the texts as they
 * stand, so it needs values that came from those two. Text that cannot be read gives nullopt.
 */
#include "core/link_pattern.h"

#include "core/text_case.h"
#include "core/web_path.h"
#include "core/web_text.h"

namespace quillmere {

using web::CanonicalHost;
using web::CanonicalPath;
using web::Host;
using web::IsAsciiAlpha;
using web::IsAsciiDigit;
using web::LowerCase;
using web::Writer;

namespace {

// A host and the digits after its port's colon, if it has one. An IPv6 literal holds colons of
// its own, so only one after its closing bracket starts a port. None: a bracket left open, or
// something other than a port after it.
struct HostAndPort {
    // Both fields are views into the text that was split and are valid only as long as it is.
    std::u16string_view host;
    // Empty for a colon with nothing after it, which an address may have and a pattern may not.
    std::optional<std::u16string_view> port;
};

std::optional<HostAndPort> SplitPort(std::u16string_view written) {
    std::size_t colon = written.npos;
    if (!written.empty() && written.front() == u'[') {
        const std::size_t close = written.find(u']');
        if (close == written.npos) return std::nullopt;
        // For `[::1]:8080` the bracket closes at 4 and the port's colon is at 5, so the host keeps
        // its brackets.
        if (close + 1 < written.size()) {
            if (written[close + 1] != u':') return std::nullopt;
            colon = close + 1;
        }
    } else {
        colon = written.find(u':');
    }
    if (colon == written.npos) return HostAndPort{written, std::nullopt};
    return HostAndPort{written.substr(0, colon), written.substr(colon + 1)};
}

// Decimal digits only; None for anything else or a value past 65535.
std::optional<int> PortNumber(std::u16string_view digits) {
    // No digits at all give 0, so callers test for an empty port themselves.
    int value = 0;
    for (const char16_t c : digits) {
        if (!IsAsciiDigit(c)) return std::nullopt;
        value = value * 10 + (c - u'0');
        // Tested after each digit, so the value never passes 655359 and cannot overflow, however
        // many digits follow.
        if (value > 65535) return std::nullopt;
    }
    return value;
}

// Only `text` is lowered here; `lower` must be in lower case already.
bool EqualsAsciiLowered(std::u16string_view text, std::u16string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (LowerCase(text[i]) != lower[i]) return false;
    return true;
}

// `*` for any run of characters, within one label.
bool LabelMatches(std::u16string_view pattern, std::u16string_view label) {
    // `star` is the last `*` passed and `resume` the place in the label up to which it has taken
    // characters. On a mismatch that star takes one more and the match goes on from there. `*ab`
    // against `aab`: the star takes nothing, `a` fits, `b` meets the second `a`, so the star takes
    // the first `a` and `ab` fits the rest. Going back to an earlier star is not needed, as the
    // last one can take whatever it would have.
    std::size_t p = 0;
    std::size_t l = 0;
    std::size_t star = std::u16string_view::npos;
    std::size_t resume = 0;
    while (l < label.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = l;
        } else if (p < pattern.size() && pattern[p] == label[l]) {
            ++p;
            ++l;
        } else if (star != std::u16string_view::npos) {
            p = star + 1;
            l = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    return p == pattern.size();
}

// Label by label from the right; with `wholeHost` the host may have no labels beyond the
// pattern's.
bool WildcardHostMatches(std::u16string_view pattern, std::u16string_view host, bool wholeHost) {
    // Neither text may be empty or begin with a dot, since an end of 0 would wrap in the `- 1`
    // below.
    std::size_t patternEnd = pattern.size();
    std::size_t hostEnd = host.size();
    while (true) {
        const std::size_t patternDot = pattern.rfind(u'.', patternEnd - 1);
        const std::size_t hostDot = host.rfind(u'.', hostEnd - 1);
        const std::size_t patternStart = patternDot == pattern.npos ? 0 : patternDot + 1;
        const std::size_t hostStart = hostDot == host.npos ? 0 : hostDot + 1;
        if (!LabelMatches(pattern.substr(patternStart, patternEnd - patternStart),
                          host.substr(hostStart, hostEnd - hostStart)))
            return false;
        // The pattern is used up. Labels left in the host are subdomains, which a name may have,
        // but not an IPv4 address: `10.*` would otherwise match the end of 192.168.10.5.
        if (patternStart == 0) return !wholeHost || hostStart == 0;
        // The host ran out first: `*.example.com` does not take `example.com` itself.
        if (hostStart == 0) return false;
        patternEnd = patternStart - 1;
        hostEnd = hostStart - 1;
    }
}

bool HostMatches(const RulePattern& pattern, const RuleAddress& address) {
    if (pattern.form != HostForm::Name)
        return pattern.form == address.form && pattern.host == address.host;
    // Has to come before the next test, which turns IPv6 away: a lone `*` takes any host.
    if (pattern.host == u"*") return true;
    if (address.form == HostForm::Ipv6 || address.host.empty() || pattern.host.empty())
        return false;
    if (pattern.wildcard)
        return WildcardHostMatches(pattern.host, address.host, address.form == HostForm::Ipv4);
    if (address.form != HostForm::Name) return false;
    const std::u16string_view host = address.host;
    if (host.size() == pattern.host.size()) return host == pattern.host;
    return host.size() > pattern.host.size() && host.ends_with(pattern.host) &&
           host[host.size() - pattern.host.size() - 1] == u'.';
}

// A prefix ends at a whole segment: `/docs` takes `/docs` and `/docs/a` but not `/docs2`. An empty
// prefix takes any path.
bool PathMatches(std::u16string_view prefix, std::u16string_view path) {
    if (prefix.empty()) return true;
    if (!path.starts_with(prefix)) return false;
    return path.size() == prefix.size() || prefix.back() == u'/' || path[prefix.size()] == u'/';
}

bool IsReservedDeviceName(std::u16string_view name) {
    // Windows reserves these names with an extension too, so `nul.txt` is judged by `nul`.
    const std::u16string_view stem = name.substr(0, name.find(u'.'));
    for (const std::u16string_view device : {u"con", u"prn", u"aux", u"nul"})
        if (EqualsIgnoringCase(stem, device)) return true;
    if (stem.size() == 4 && stem[3] >= u'1' && stem[3] <= u'9')
        return EqualsIgnoringCase(stem.substr(0, 3), u"com") ||
               EqualsIgnoringCase(stem.substr(0, 3), u"lpt");
    return false;
}

}  // namespace

std::optional<RuleAddress> ReadRuleAddress(std::u16string_view address) {
    // Measured before anything is trimmed, so blanks around the address count.
    if (address.size() > kMaxRuleAddressUnits) return std::nullopt;
    // As a browser takes typed or pasted text: spaces and controls around it dropped, tabs and
    // line breaks inside it too.
    while (!address.empty() && address.front() <= u' ') address.remove_prefix(1);
    while (!address.empty() && address.back() <= u' ') address.remove_suffix(1);
    // A copy, because characters inside are dropped. The views below point into it, while the
    // result holds strings of its own.
    std::u16string text;
    text.reserve(address.size());
    for (const char16_t c : address)
        if (c != u'\t' && c != u'\n' && c != u'\r') text += c;

    if (text.empty() || !IsAsciiAlpha(text[0])) return std::nullopt;
    std::size_t colon = 1;
    while (colon < text.size() &&
           (IsAsciiAlpha(text[colon]) || IsAsciiDigit(text[colon]) || text[colon] == u'+' ||
            text[colon] == u'-' || text[colon] == u'.'))
        ++colon;
    if (colon >= text.size() || text[colon] != u':') return std::nullopt;
    const std::u16string_view scheme = std::u16string_view(text).substr(0, colon);
    int defaultPort = 0;
    if (EqualsAsciiLowered(scheme, u"http")) {
        defaultPort = 80;
    } else if (EqualsAsciiLowered(scheme, u"https")) {
        defaultPort = 443;
    } else {
        return std::nullopt;
    }

    std::u16string_view rest = std::u16string_view(text).substr(colon + 1);
    // Any run of slashes of either kind starts the authority (`https:\\example.com`).
    while (!rest.empty() && (rest.front() == u'/' || rest.front() == u'\\')) rest.remove_prefix(1);
    const std::size_t authorityEnd = rest.find_first_of(u"/\\?#");
    std::u16string_view hostAndPort = rest.substr(0, authorityEnd);
    // Everything up to the last '@' is user info, not the host.
    if (const std::size_t at = hostAndPort.rfind(u'@'); at != hostAndPort.npos)
        hostAndPort.remove_prefix(at + 1);

    const std::optional<HostAndPort> split = SplitPort(hostAndPort);
    if (!split) return std::nullopt;
    RuleAddress read;
    read.port = defaultPort;
    if (split->port) {
        const std::optional<int> port = PortNumber(*split->port);
        if (!port) return std::nullopt;
        if (!split->port->empty()) read.port = *port;
    }
    std::optional<Host> host = CanonicalHost(split->host, Writer::Address);
    if (!host) return std::nullopt;
    read.host = std::move(host->text);
    read.form = host->form;

    // An address with no path has the path `/`, also when a query follows the host directly.
    if (authorityEnd == rest.npos || rest[authorityEnd] == u'?' || rest[authorityEnd] == u'#') {
        read.path.assign(1, u'/');
    } else {
        const std::u16string_view path = rest.substr(authorityEnd);
        read.path = CanonicalPath(path.substr(0, path.find_first_of(u"?#")));
    }
    return read;
}

std::optional<RulePattern> ParseRulePattern(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);

    const std::size_t hostEnd = text.find_first_of(u"/\\");
    std::u16string_view hostAndPort = text.substr(0, hostEnd);
    // Room for the brackets of IPv6 and a port beside the longest host.
    if (hostAndPort.empty() || hostAndPort.size() > kMaxRuleHostUnits + 8) return std::nullopt;

    const std::optional<HostAndPort> split = SplitPort(hostAndPort);
    if (!split) return std::nullopt;
    RulePattern pattern;
    if (split->port) {
        const std::u16string_view digits = *split->port;
        const std::optional<int> port = PortNumber(digits);
        // PortNumber lets an empty text and leading zeros through, so those are bounded here:
        // `00080` is 80, `000080` is refused. Port 0 is refused as well.
        if (digits.empty() || digits.size() > 5 || !port || *port == 0) return std::nullopt;
        pattern.port = *port;
    }
    std::optional<Host> host = CanonicalHost(split->host, Writer::Pattern);
    if (!host) return std::nullopt;
    pattern.host = std::move(host->text);
    pattern.form = host->form;
    pattern.wildcard = host->wildcard;

    if (hostEnd != text.npos) {
        const std::u16string_view path = text.substr(hostEnd);
        if (path.size() > kMaxRulePathUnits) return std::nullopt;
        // `*` works in hosts only. A query or fragment could never match, as ReadRuleAddress cuts
        // both from the address.
        for (const char16_t c : path)
            if (c <= u' ' || c == 0x7F || c == u'?' || c == u'#' || c == u'*') return std::nullopt;
        pattern.pathPrefix = CanonicalPath(path);
        // `example.com/` means the same as `example.com`: any path.
        if (pattern.pathPrefix == u"/") pattern.pathPrefix.clear();
    }
    return pattern;
}

// A pattern without a port takes every port.
bool Matches(const RulePattern& pattern, const RuleAddress& address) {
    return HostMatches(pattern, address) && (!pattern.port || pattern.port == address.port) &&
           PathMatches(pattern.pathPrefix, address.path);
}

bool IsProgramName(std::u16string_view name) {
    if (name.empty() || name.size() > kMaxProgramNameUnits) return false;
    for (const char16_t c : name)
        if (c < 0x20 || std::u16string_view(u"<>:\"/\\|?*").find(c) != std::u16string_view::npos)
            return false;
    // Windows drops a dot or blank at the end of a file name, so such a name is no file's own.
    if (name.back() == u'.' || name.back() == u' ') return false;
    return !IsReservedDeviceName(name);
}

bool ProgramMatches(std::u16string_view ruleProgram, std::u16string_view programPath) {
    const std::size_t slash = programPath.find_last_of(u"\\/");
    const std::u16string_view name =
        slash == std::u16string_view::npos ? programPath : programPath.substr(slash + 1);
    // A path that ends in a slash has no name and matches no rule.
    return !name.empty() && EqualsIgnoringCase(ruleProgram, name);
}

std::optional<std::u16string> RememberedPattern(std::u16string_view address) {
    std::optional<RuleAddress> read = ReadRuleAddress(address);
    if (!read || !ParseRulePattern(read->host)) return std::nullopt;
    return std::move(read->host);
}

}  // namespace quillmere
