#include "core/link_pattern.h"

#include "core/text_case.h"

namespace quillmere {

namespace {

std::u16string LowerAscii(std::u16string_view text) {
    std::u16string lower(text);
    for (char16_t& c : lower)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return lower;
}

}  // namespace

std::optional<RuleAddress> ReadRuleAddress(std::u16string_view address) {
    const std::size_t scheme = address.find(u"://");
    if (scheme == std::u16string_view::npos) return std::nullopt;
    const std::u16string_view rest = address.substr(scheme + 3);
    const std::size_t hostEnd = rest.find_first_of(u"/?#:");
    RuleAddress read;
    read.host = LowerAscii(rest.substr(0, hostEnd));
    if (read.host.empty()) return std::nullopt;
    if (hostEnd != std::u16string_view::npos && rest[hostEnd] == u'/') {
        const std::u16string_view path = rest.substr(hostEnd);
        read.path = std::u16string(path.substr(0, path.find_first_of(u"?#")));
    }
    return read;
}

std::optional<RulePattern> ParseRulePattern(std::u16string_view text) {
    const std::size_t hostEnd = text.find(u'/');
    RulePattern pattern;
    pattern.host = LowerAscii(text.substr(0, hostEnd));
    if (pattern.host.empty()) return std::nullopt;
    if (hostEnd != std::u16string_view::npos)
        pattern.pathPrefix = std::u16string(text.substr(hostEnd));
    return pattern;
}

bool Matches(const RulePattern& pattern, const RuleAddress& address) {
    const bool hostMatches =
        address.host == pattern.host ||
        (address.host.size() > pattern.host.size() && address.host.ends_with(pattern.host) &&
         address.host[address.host.size() - pattern.host.size() - 1] == u'.');
    return hostMatches && address.path.starts_with(pattern.pathPrefix);
}

bool IsProgramName(std::u16string_view name) {
    return !name.empty() && name.find_first_of(u"\\/:") == std::u16string_view::npos;
}

bool ProgramMatches(std::u16string_view ruleProgram, std::u16string_view programPath) {
    const std::size_t slash = programPath.find_last_of(u"\\/");
    const std::u16string_view name =
        slash == std::u16string_view::npos ? programPath : programPath.substr(slash + 1);
    return EqualsIgnoringCase(ruleProgram, name);
}

std::optional<std::u16string> RememberedPattern(std::u16string_view address) {
    const std::optional<RuleAddress> read = ReadRuleAddress(address);
    if (!read) return std::nullopt;
    return read->host;
}

}  // namespace quillmere
