#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillmere {

// An address as the rules read it: the host in the form DNS spells it (lower case, an
// internationalised label as its xn-- form), its port when one is written, and its path.
struct RuleAddress {
    std::u16string host;
    std::optional<int> port;
    std::u16string path;  // from the first '/' after the host, before '?' and '#'; may be empty
};

// None for text the rules do not read as an address with a host (file: addresses, no host).
std::optional<RuleAddress> ReadRuleAddress(std::u16string_view address);

// What a rule matches, as the user writes it: a host, `*` for any run of characters inside a
// label, then optionally a path prefix. `example.com` takes that host and its subdomains,
// `*.corp.example` only subdomains, `intranet` a bare host.
struct RulePattern {
    std::u16string host;  // lower case, internationalised labels in their xn-- form
    std::optional<int> port;
    std::u16string pathPrefix;  // empty: any path
};

// None: the text is not a pattern (the user is told; a stored one is kept as it was).
std::optional<RulePattern> ParseRulePattern(std::u16string_view text);

bool Matches(const RulePattern& pattern, const RuleAddress& address);

// A rule's program is an executable's file name (`outlook.exe`); it matches the program a link
// came from by that name alone, ignoring case, wherever the program lives.
bool IsProgramName(std::u16string_view name);
bool ProgramMatches(std::u16string_view ruleProgram, std::u16string_view programPath);

// The pattern a remembered pick writes for `address`: its host as the address spells it.
std::optional<std::u16string> RememberedPattern(std::u16string_view address);

}  // namespace quillmere
