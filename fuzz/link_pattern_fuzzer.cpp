/*
 * Puts one input, cut into a pattern and an address, through the rule parser, the address reader,
 * the matcher and the Punycode coder, and hands what must hold to Require. No expected results are
 * stored: what was read is spelled out again, read back and compared. The spelling helpers must
 * therefore write text the readers take, or the round trips fail on good input. Each half is first
 * checked alone; matching is checked when both halves can be read.
 */
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/link_pattern.h"
#include "core/punycode.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"

namespace quillmere::fuzz {

namespace {

bool IsLowerAsciiHost(std::u16string_view host) {
    // The two extra units leave room for the brackets of an IPv6 host; CheckAddress holds the
    // other forms to the plain limit.
    if (host.empty() || host.size() > kMaxRuleHostUnits + 2) return false;
    for (const char16_t c : host)
        if (c >= 0x80 || c <= u' ' || (c >= u'A' && c <= u'Z')) return false;
    return true;
}

// Appended piece by piece: GCC 12 warns (-Wrestrict, a false alarm) on a literal + a string.
std::u16string Joined(std::initializer_list<std::u16string_view> parts) {
    std::u16string text;
    for (const std::u16string_view part : parts) text.append(part);
    return text;
}

// Takes zero or more: digits come off the low end and go in front, so 443 grows as 3, 43, 443. The
// loop body runs before its test, so 0 gives "0" and not an empty text.
std::u16string Number(int value) {
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value > 0);
    return digits;
}

// The address spelled the way it was read: read again, it must be read the same.
std::u16string CanonicalAddress(const RuleAddress& address) {
    // The port is written even when it is the scheme's usual one, so an address that came with
    // another scheme still reads back with the same port.
    return Joined(
        {u"http://", address.host, u":", Number(address.port.value_or(80)), address.path});
}

std::u16string CanonicalPattern(const RulePattern& pattern) {
    std::u16string text = pattern.host;
    // Joined builds a new text before the assignment, so its views of the old text and of Number's
    // temporary stay valid.
    if (pattern.port) text = Joined({text, u":", Number(*pattern.port)});
    return Joined({text, pattern.pathPrefix});
}

// Works on its own copy and puts one unit for each `*`, so with u'a' the host `*.b.c` becomes
// `a.b.c`.
std::u16string Filled(std::u16string host, char16_t fill) {
    for (char16_t& c : host)
        if (c == u'*') c = fill;
    return host;
}

// An address the pattern names by its own words, `*` filled with `fill`.
std::u16string AddressSpelledBy(const RulePattern& pattern, char16_t fill) {
    std::u16string address = Joined({u"https://", Filled(pattern.host, fill)});
    if (pattern.port) address = Joined({address, u":", Number(*pattern.port)});
    return Joined({address, pattern.pathPrefix.empty() ? u"/" : pattern.pathPrefix});
}

void CheckAddress(std::u16string_view text) {
    const std::optional<RuleAddress> read = ReadRuleAddress(text);
    Require(read == ReadRuleAddress(text), "an address is read the same twice");
    if (!read) return;
    Require(IsLowerAsciiHost(read->host), "a read host is lower-case ASCII");
    Require(read->form == HostForm::Ipv6 ? read->host.front() == u'[' && read->host.back() == u']'
                                         : read->host.size() <= kMaxRuleHostUnits,
            "a read host is bounded, IPv6 in brackets");
    Require(read->port && *read->port >= 0 && *read->port <= 65535, "a read port is a port");
    Require(!read->path.empty() && read->path.front() == u'/', "a read path starts with '/'");
    for (const char16_t c : read->path)
        Require(c > u' ' && c < 0x7F && c != u'?' && c != u'#' && c != u'\\',
                "a read path is what goes on the wire");
    Require(ReadRuleAddress(CanonicalAddress(*read)) == read, "a read address reads as itself");

    // Made from the raw text rather than the parsed address, so this ties two readings of the same
    // text together: the pattern must parse and match what ReadRuleAddress found.
    if (const std::optional<std::u16string> remembered = RememberedPattern(text)) {
        const std::optional<RulePattern> pattern = ParseRulePattern(*remembered);
        Require(pattern.has_value(), "a remembered pattern is a pattern");
        Require(Matches(*pattern, *read), "a remembered pattern matches its address");
    }
}

void CheckPattern(std::u16string_view text) {
    const std::optional<RulePattern> pattern = ParseRulePattern(text);
    Require(pattern == ParseRulePattern(text), "a pattern is read the same twice");
    if (!pattern) return;
    Require(IsLowerAsciiHost(pattern->host), "a pattern's host is lower-case ASCII");
    Require(pattern->wildcard == (pattern->host.find(u'*') != std::u16string::npos),
            "a pattern knows its wildcard");
    // Zero is refused here, although CheckAddress lets an address carry port 0.
    Require(!pattern->port || (*pattern->port > 0 && *pattern->port <= 65535),
            "a pattern's port is a port");
    Require(pattern->pathPrefix.empty() ||
                (pattern->pathPrefix.front() == u'/' && pattern->pathPrefix != u"/"),
            "a pattern's path starts with '/' and says more than any path");
    Require(ParseRulePattern(CanonicalPattern(*pattern)) == pattern,
            "a pattern spelled as read is read as itself");

    // A letter and a digit are both tried, since the fill can change how the host is read. Without
    // a wildcard both fills spell the same address, so one pass is enough.
    for (const char16_t fill : {u'a', u'0'}) {
        const std::optional<RuleAddress> named = ReadRuleAddress(AddressSpelledBy(*pattern, fill));
        // Filled in, a host may read as another (`1.*` as the IPv4 address 1.0.0.0).
        const bool spelled = named && named->host == Filled(pattern->host, fill);
        Require(!spelled || Matches(*pattern, *named), "a pattern matches the address it spells");
        if (!pattern->wildcard) {
            Require(spelled, "a pattern without `*` spells an address");
            break;
        }
    }
}

// What one pattern says of one address, and how it says less when it is written shorter.
void CheckMatch(std::u16string_view patternText, std::u16string_view addressText) {
    const std::optional<RulePattern> pattern = ParseRulePattern(patternText);
    const std::optional<RuleAddress> address = ReadRuleAddress(addressText);
    if (!pattern || !address) return;
    const bool matches = Matches(*pattern, *address);
    Require(matches == Matches(*pattern, *address), "a match is decided the same twice");
    if (!matches) return;
    RulePattern wider = *pattern;
    wider.pathPrefix.clear();
    Require(Matches(wider, *address), "a match with a path prefix holds without it");
    // Starts again from the full pattern, so the path prefix is back and the port alone is
    // dropped.
    wider = *pattern;
    wider.port.reset();
    Require(Matches(wider, *address), "a match with a port holds without it");
    Require(Matches(*ParseRulePattern(u"*"), *address), "`*` matches every read address");
}

void CheckPunycode(std::u16string_view text) {
    std::u32string codePoints;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A surrogate pair becomes one code point: D83D DE00 gives 10000 + (3D << 10) + 200 =
        // 1F600, in hex. The length is tested before the next unit is read, and a half without its
        // partner goes on as itself.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            codePoints +=
                0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else {
            codePoints += unit;
        }
    }
    if (const std::optional<std::u16string> encoded = EncodePunycode(codePoints)) {
        for (const char16_t c : *encoded) Require(c < 0x80, "Punycode is ASCII");
        Require(DecodePunycode(*encoded) == codePoints, "Punycode decodes what it encodes");
    }
    if (const std::optional<std::u32string> decoded = DecodePunycode(text)) {
        // The digits after the delimiter say one thing one way: written in small letters, the
        // text is what encoding its meaning gives.
        const std::size_t delimiter = text.rfind(u'-');
        const std::u16string_view digits = text.substr(delimiter == text.npos ? 0 : delimiter + 1);
        bool lower = true;
        // Capital digits mean the same as small ones, so encoding could not give their spelling
        // back. Capitals before the last `-` do not count: `A-b` is checked, `a-B` is not.
        for (const char16_t c : digits) lower = lower && !(c >= u'A' && c <= u'Z');
        if (lower) Require(EncodePunycode(*decoded) == text, "decoded Punycode encodes back");
    }
}

}  // namespace

// The rule language meets text from anywhere: addresses from other programs and the clipboard,
// patterns from Config.ini. The input is a pattern and an address split at the first line
// break (both the whole text when there is none), as UTF-16LE units.
void LinkPatternOnce(const std::uint8_t* data, std::size_t size) {
    const std::u16string text =
        Utf16Le(std::string_view(reinterpret_cast<const char*>(data), size));
    // Without a line break the position is npos, which substr takes as the whole text. Both halves
    // are views into `text`, and a second line break stays in the address.
    const std::size_t lineBreak = text.find(u'\n');
    const std::u16string_view patternText = std::u16string_view(text).substr(0, lineBreak);
    const std::u16string_view addressText = lineBreak == text.npos
                                                ? std::u16string_view(text)
                                                : std::u16string_view(text).substr(lineBreak + 1);
    CheckPattern(patternText);
    CheckAddress(addressText);
    CheckMatch(patternText, addressText);
    CheckPunycode(patternText);

    if (IsProgramName(patternText)) {
        Require(patternText.size() <= kMaxProgramNameUnits, "a program name is bounded");
        // The folder in front makes a full path, so the match must hold on the file name alone.
        Require(ProgramMatches(patternText, Joined({u"C:\\Programs\\", patternText})),
                "a program name matches the program of that name");
    }
}

}  // namespace quillmere::fuzz
