#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere {

// How a host is written once read: a DNS name, or an address literal, which names one machine
// and so has no subdomains.
enum class HostForm { Name, Ipv4, Ipv6 };

// The longest host DNS can carry, and the longest label inside it.
inline constexpr std::size_t kMaxRuleHostUnits = 253;
inline constexpr std::size_t kMaxRuleLabelUnits = 63;

namespace web {

// Who wrote the host: an address comes from anywhere and is read as a browser reads it; a
// pattern is typed by the user, in the narrow alphabet DNS names use, with `*`.
enum class Writer { Address, Pattern };

// A host in the one spelling DNS uses: lower case ASCII, internationalised labels in their xn--
// form, no trailing dot; IPv4 in dotted decimal, IPv6 shortest in brackets.
struct Host {
    std::u16string text;
    HostForm form = HostForm::Name;
    bool wildcard = false;  // a pattern's host that holds a `*`
};

// None for a host no browser could open: a forbidden character, an empty label, a label or host
// beyond DNS's bounds, a broken IPv4, IPv6 or xn-- form.
std::optional<Host> CanonicalHost(std::u16string_view written, Writer writer);

}  // namespace web
}  // namespace quillmere
