#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/web_host.h"

namespace quillmere {

// A pattern's path, and an address the rules read, are bounded as addresses are elsewhere.
inline constexpr std::size_t kMaxRulePathUnits = 32766;
inline constexpr std::size_t kMaxRuleAddressUnits = 32766;

// An address as the rules read it, the way a browser reads an http or https address (so
// `https://example.com@evil.test/` and `https://evil.test\@example.com` are both evil.test).
struct RuleAddress {
    // As DNS spells it: lower case, percent-encoding decoded, internationalised labels in their
    // xn-- form, no trailing dot; IPv4 in dotted decimal, IPv6 shortest in brackets.
    std::u16string host;
    // The port the address reaches: the written one, else the scheme's own (80, 443).
    std::optional<int> port;
    // From the first '/' or '\' after the host, before '?' and '#', as a browser sends it:
    // "/" at the least, '\' as '/', dot segments resolved, characters beyond ASCII and spaces
    // percent-encoded in UTF-8, hex digits upper case, unreserved characters decoded, a stray
    // '%' as %25.
    std::u16string path;
    HostForm form = HostForm::Name;

    friend bool operator==(const RuleAddress&, const RuleAddress&) = default;
};

// None for text the rules do not read: a scheme other than http or https (file:, mailto:), no
// host, a host no browser could open (a forbidden character, an empty label, a label or host
// beyond DNS's bounds, a broken IPv4, IPv6 or xn-- form), or text over kMaxRuleAddressUnits.
std::optional<RuleAddress> ReadRuleAddress(std::u16string_view address);

// What a rule matches, as the user writes it: a host, then optionally `:port`, then optionally a
// path prefix.
// - The host is labels of letters, digits, '-', '_' and `*` (any run of characters inside one
//   label), or an IPv4 address, or an IPv6 address in brackets. Letters beyond ASCII are taken
//   in either form (`bücher.example` or `xn--bcher-kva.example`), case ignored everywhere.
// - `example.com` takes that host and its subdomains; `*.corp.example` only subdomains, since
//   the `*` needs a label of its own; `intranet` a bare host, and its subdomains like any other
//   name; `*` alone every host. An IP address takes only itself; a pattern with `*` takes an
//   IPv4 address only when it spells all four parts (`192.168.*.*`).
// - No port: any port. A port: only addresses that reach it, the scheme's own counted.
// - The path prefix goes by whole segments: `example.com/docs` takes /docs, /docs/ and
//   /docs/a but not /docsearch; `example.com/docs/` takes /docs/ and below but not /docs.
//   Paths are compared as browsers send them (see RuleAddress::path), case kept, since the
//   server decides what case means there.
struct RulePattern {
    std::u16string host;  // lower case ASCII, internationalised labels in their xn-- form
    std::optional<int> port;
    std::u16string pathPrefix;  // empty: any path
    HostForm form = HostForm::Name;
    bool wildcard = false;  // the host holds a `*`

    friend bool operator==(const RulePattern&, const RulePattern&) = default;
};

// None: the text is not a pattern (the user is told; a stored one is kept as it was). Spaces
// around the pattern are ignored; inside it, and a scheme, a query, a fragment, user info,
// percent-encoding in the host, an empty label, a `*` in a label beyond ASCII or in the path, a
// port outside 1..65535, a host beyond DNS's bounds or a path beyond kMaxRulePathUnits are not.
std::optional<RulePattern> ParseRulePattern(std::u16string_view text);

// Cheap enough for every rule against one read address: no allocation, no parsing.
bool Matches(const RulePattern& pattern, const RuleAddress& address);

// The longest file name Windows paths carry (MAX_PATH).
inline constexpr std::size_t kMaxProgramNameUnits = 260;

// A rule's program is an executable's file name (`outlook.exe`); it matches the program a link
// came from by that name alone, ignoring case, wherever the program lives. A name is bounded,
// holds no path separator, drive, reserved character or control, and does not end in a dot or a
// space (Windows drops those, so no file is named so).
bool IsProgramName(std::u16string_view name);
bool ProgramMatches(std::u16string_view ruleProgram, std::u16string_view programPath);

// The pattern a remembered pick writes for `address`: its host as the rules read it (the xn--
// form for an internationalised one), any port, any path. None when the address is not read or
// its host is not one a pattern can spell.
std::optional<std::u16string> RememberedPattern(std::u16string_view address);

}  // namespace quillmere
