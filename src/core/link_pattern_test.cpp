#include "core/link_pattern.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "core/utf16.h"

namespace quillmere {
namespace {

std::string Narrow(std::u16string_view text) {
    return Utf16ToUtf8(text);
}

// Appended piece by piece: GCC 12 warns (-Wrestrict, a false alarm) on a literal + a string.
std::u16string Joined(std::initializer_list<std::u16string_view> parts) {
    std::u16string text;
    for (const std::u16string_view part : parts) text.append(part);
    return text;
}

std::u16string Repeated(std::size_t count, char16_t c) {
    return std::u16string(count, c);
}

struct ReadCase {
    std::u16string_view address;
    std::u16string_view host;
    int port;
    std::u16string_view path;
    HostForm form = HostForm::Name;
};

// What a browser would open, host first: the tricks that make an address look like one host
// while it goes to another are read the way the browser reads them.
const ReadCase kReadCases[] = {
    {u"https://example.com/", u"example.com", 443, u"/"},
    {u"HTTP://EXAMPLE.COM", u"example.com", 80, u"/"},
    {u"https://Example.COM:8443/A/b?q=1#f", u"example.com", 8443, u"/A/b"},
    {u"https://example.com:443/", u"example.com", 443, u"/"},
    {u"http://example.com:0080/", u"example.com", 80, u"/"},
    {u"https://example.com:/x", u"example.com", 443, u"/x"},
    {u"https://example.com#x/y", u"example.com", 443, u"/"},
    // User info: everything before the last '@' of the authority.
    {u"https://example.com@evil.test/", u"evil.test", 443, u"/"},
    {u"https://user:pass@evil.test:8080/", u"evil.test", 8080, u"/"},
    {u"https://a@b@evil.test/", u"evil.test", 443, u"/"},
    // A backslash ends the authority as '/' does, so the '@' after it is in the path.
    {u"https://evil.test\\@example.com", u"evil.test", 443, u"/@example.com"},
    {u"https:\\\\example.com\\docs\\a", u"example.com", 443, u"/docs/a"},
    {u"https:example.com/x", u"example.com", 443, u"/x"},
    {u"https:////example.com/x", u"example.com", 443, u"/x"},
    {u"https:///example.com/x", u"example.com", 443, u"/x"},
    {u"  https://example.com/\r\n", u"example.com", 443, u"/"},
    {u"https://exa\tmp\nle.com/", u"example.com", 443, u"/"},
    // Percent-encoding in the host is decoded as UTF-8.
    {u"https://%65xample.com/", u"example.com", 443, u"/"},
    {u"https://example%2Ecom/", u"example.com", 443, u"/"},
    {u"https://b%C3%BCcher.example/", u"xn--bcher-kva.example", 443, u"/"},
    // Internationalised hosts in either form, any case, East Asian full stops and fullwidth.
    {u"https://bücher.example/", u"xn--bcher-kva.example", 443, u"/"},
    {u"https://BÜCHER.Example/", u"xn--bcher-kva.example", 443, u"/"},
    {u"https://xn--bcher-kva.example/", u"xn--bcher-kva.example", 443, u"/"},
    {u"https://XN--BCHER-KVA.example/", u"xn--bcher-kva.example", 443, u"/"},
    {u"https://日本語。jp/", u"xn--wgv71a119e.jp", 443, u"/"},
    {u"https://ПРИМЕР.испытание/", u"xn--e1afmkfd.xn--80akhbyknj4f", 443, u"/"},
    {u"https://ｅｘａｍｐｌｅ．ｃｏｍ/", u"example.com", 443, u"/"},
    {u"https://exa\u00ADmple.com/", u"example.com", 443, u"/"},
    {u"https://example.com./", u"example.com", 443, u"/"},
    // Address literals.
    {u"https://[2001:DB8::1]:8080/", u"[2001:db8::1]", 8080, u"/", HostForm::Ipv6},
    {u"https://[0:0:0:0:0:0:0:1]/", u"[::1]", 443, u"/", HostForm::Ipv6},
    {u"https://[1:0:0:2:0:0:0:3]/", u"[1:0:0:2::3]", 443, u"/", HostForm::Ipv6},
    {u"https://[::ffff:192.0.2.1]/", u"[::ffff:c000:201]", 443, u"/", HostForm::Ipv6},
    {u"http://127.0.0.1/", u"127.0.0.1", 80, u"/", HostForm::Ipv4},
    {u"http://0x7f.1/", u"127.0.0.1", 80, u"/", HostForm::Ipv4},
    {u"http://2130706433/", u"127.0.0.1", 80, u"/", HostForm::Ipv4},
    {u"http://0177.0.0.1./", u"127.0.0.1", 80, u"/", HostForm::Ipv4},
    // The path as it goes on the wire.
    {u"https://example.com/docs/../admin", u"example.com", 443, u"/admin"},
    {u"https://example.com/a/%2e%2E/b", u"example.com", 443, u"/b"},
    {u"https://example.com/a/./b/.", u"example.com", 443, u"/a/b/"},
    {u"https://example.com/..", u"example.com", 443, u"/"},
    {u"https://example.com/caf\u00e9 x", u"example.com", 443, u"/caf%C3%A9%20x"},
    {u"https://example.com/%7euser/%2f%c3%a9", u"example.com", 443, u"/~user/%2F%C3%A9"},
    {u"https://example.com/a//b", u"example.com", 443, u"/a//b"},
    {u"https://example.com/100%/%%44", u"example.com", 443, u"/100%25/%25D"},
};

TEST(LinkPatternAddress, ReadsTheHostAsABrowserDoes) {
    for (const ReadCase& c : kReadCases) {
        const std::optional<RuleAddress> read = ReadRuleAddress(c.address);
        ASSERT_TRUE(read) << Narrow(c.address);
        EXPECT_EQ(read->host, c.host) << Narrow(c.address);
        EXPECT_EQ(read->port, c.port) << Narrow(c.address);
        EXPECT_EQ(read->path, c.path) << Narrow(c.address);
        EXPECT_EQ(read->form, c.form) << Narrow(c.address);
    }
}

// Four labels, the longest host DNS carries.
std::u16string LongestHost() {
    return Joined({Repeated(63, u'a'), u".", Repeated(63, u'b'), u".", Repeated(63, u'c'), u".",
                   Repeated(61, u'd')});
}

TEST(LinkPatternAddress, ReadsNoHostWhereNoBrowserWouldGo) {
    ASSERT_TRUE(ReadRuleAddress(Joined({u"https://", LongestHost(), u"/"})));
    const std::u16string tooLongLabel = Joined({u"https://", Repeated(64, u'a'), u".com/"});
    const std::u16string tooLongHost = Joined({u"https://", LongestHost(), u"d/"});
    const std::u16string tooLong =
        Joined({u"https://example.com/", Repeated(kMaxRuleAddressUnits, u'a')});
    const std::u16string loneSurrogate =
        Joined({u"https://a", Repeated(1, char16_t{0xD800}), u"b.example/"});
    const std::u16string_view unread[] = {
        u"file:///C:/Users/a.html",
        u"mailto:someone@example.com",
        u"ftp://example.com/",
        u"javascript:alert(1)",
        u"example.com",
        u"://example.com",
        u"https://",
        u"https://user@/",
        u"https://exa mple.com/",
        u"https://example.com:80a/",
        u"https://example.com:65536/",
        u"https://[::1/",
        u"https://[::1]x/",
        u"https://[1:2:3]/",
        u"https://[::1::2]/",
        u"https://a..b/",
        u"https://.example.com/",
        u"https://exa%zzmple.com/",
        u"https://%C3.example/",       // broken UTF-8
        u"https://a%2Fb.example/",     // a decoded '/'
        u"https://a%40b.example/",     // a decoded '@'
        u"https://xn--abc-.example/",  // an xn-- label that hides plain letters
        u"https://xn--a!.example/",    // not Punycode
        u"https://256.0.0.1/",
        u"https://1.2.3.4.5/",
        u"https://example.123/",
        u"https://a\u202Eb.example/",  // a direction override
        u"https://a\u3000b.example/",
        loneSurrogate,
        tooLongLabel,
        tooLongHost,
        tooLong,
    };
    for (const std::u16string_view address : unread)
        EXPECT_EQ(ReadRuleAddress(address), std::nullopt) << Narrow(address);
}

struct PatternCase {
    std::u16string_view text;
    std::u16string_view host;
    std::optional<int> port;
    std::u16string_view pathPrefix;
    HostForm form = HostForm::Name;
    bool wildcard = false;
};

const PatternCase kPatternCases[] = {
    {u"example.com", u"example.com", {}, u""},
    {u"Example.COM", u"example.com", {}, u""},
    {u"  example.com\t", u"example.com", {}, u""},
    {u"example.com.", u"example.com", {}, u""},
    {u"intranet", u"intranet", {}, u""},
    {u"a_b-c.example", u"a_b-c.example", {}, u""},
    {u"*.corp.example", u"*.corp.example", {}, u"", HostForm::Name, true},
    {u"ex*le.com", u"ex*le.com", {}, u"", HostForm::Name, true},
    {u"*", u"*", {}, u"", HostForm::Name, true},
    {u"example.com:8080", u"example.com", 8080, u""},
    {u"example.com/docs", u"example.com", {}, u"/docs"},
    {u"example.com:8080/docs/", u"example.com", 8080, u"/docs/"},
    {u"example.com/", u"example.com", {}, u""},
    {u"example.com\\docs", u"example.com", {}, u"/docs"},
    {u"example.com/caf\u00e9", u"example.com", {}, u"/caf%C3%A9"},
    {u"example.com/a/../b/%7e", u"example.com", {}, u"/b/~"},
    {u"bücher.example", u"xn--bcher-kva.example", {}, u""},
    {u"XN--BCHER-KVA.example", u"xn--bcher-kva.example", {}, u""},
    {u"日本語。JP", u"xn--wgv71a119e.jp", {}, u""},
    {u"*.日本語.jp", u"*.xn--wgv71a119e.jp", {}, u"", HostForm::Name, true},
    {u"127.0.0.1", u"127.0.0.1", {}, u"", HostForm::Ipv4},
    {u"192.168.*.*", u"192.168.*.*", {}, u"", HostForm::Name, true},
    {u"[::1]", u"[::1]", {}, u"", HostForm::Ipv6},
    {u"[0::1]:8080/x", u"[::1]", 8080, u"/x", HostForm::Ipv6},
};

TEST(LinkPatternParse, ReadsThePatternLanguage) {
    for (const PatternCase& c : kPatternCases) {
        const std::optional<RulePattern> pattern = ParseRulePattern(c.text);
        ASSERT_TRUE(pattern) << Narrow(c.text);
        EXPECT_EQ(pattern->host, c.host) << Narrow(c.text);
        EXPECT_EQ(pattern->port, c.port) << Narrow(c.text);
        EXPECT_EQ(pattern->pathPrefix, c.pathPrefix) << Narrow(c.text);
        EXPECT_EQ(pattern->form, c.form) << Narrow(c.text);
        EXPECT_EQ(pattern->wildcard, c.wildcard) << Narrow(c.text);
    }
}

TEST(LinkPatternParse, RefusesWhatIsNoPattern) {
    const std::u16string longestLabel = Joined({Repeated(63, u'a'), u".com"});
    ASSERT_TRUE(ParseRulePattern(longestLabel));
    ASSERT_TRUE(ParseRulePattern(LongestHost()));
    const std::u16string tooLongLabel = Joined({Repeated(64, u'a'), u".com"});
    const std::u16string tooLongHost = Joined({LongestHost(), u"d"});
    const std::u16string tooLongPath = Joined({u"example.com/", Repeated(kMaxRulePathUnits, u'a')});
    const std::u16string_view refused[] = {
        u"",
        u"   ",
        u"https://example.com",
        u"user@example.com",
        u"exa mple.com",
        u"example.com/a b",
        u"example.com/a?b=1",
        u"example.com/a#b",
        u"example.com/docs*",
        u"example..com",
        u".example.com",
        u"/docs",
        u"example.com:",
        u"example.com:0",
        u"example.com:65536",
        u"example.com:008080",
        u"example.com:8a",
        u"%65xample.com",
        u"ex!ample.com",
        u"bü*.example",
        u"*.1",
        u"example.123",
        u"256.1.1.1",
        u"[::1",
        u"[::1]x",
        u"[1:2]",
        u"[*::1]",
        u"a\u200Fb.example",
        u"xn--abc-.example",
        tooLongLabel,
        tooLongHost,
        tooLongPath,
    };
    for (const std::u16string_view text : refused)
        EXPECT_EQ(ParseRulePattern(text), std::nullopt) << Narrow(text);
}

struct MatchCase {
    std::u16string_view pattern;
    std::u16string_view address;
    bool matches;
};

const MatchCase kMatchCases[] = {
    // A name takes itself and its subdomains, no other host that ends in its letters.
    {u"example.com", u"https://example.com/", true},
    {u"example.com", u"https://www.example.com/a", true},
    {u"example.com", u"https://a.b.example.com/", true},
    {u"example.com", u"https://notexample.com/", false},
    {u"example.com", u"https://example.com.evil.test/", false},
    {u"example.com", u"https://example.co/", false},
    {u"intranet", u"http://intranet/", true},
    {u"intranet", u"http://wiki.intranet/", true},
    {u"intranet", u"http://intranet.example.com/", false},
    // `*` inside a label; a label of its own means "only subdomains".
    {u"*.corp.example", u"https://corp.example/", false},
    {u"*.corp.example", u"https://a.corp.example/", true},
    {u"*.corp.example", u"https://a.b.corp.example/", true},
    {u"ex*le.com", u"https://example.com/", true},
    {u"ex*le.com", u"https://exle.com/", true},
    {u"ex*le.com", u"https://ex.le.com/", false},
    {u"*-docs.example", u"https://team-docs.example/", true},
    {u"*-docs.example", u"https://docs.example/", false},
    {u"a*b*c.example", u"https://axxbyybzc.example/", true},
    {u"a*b*c.example", u"https://axxcyyb.example/", false},
    {u"*", u"https://anything.test/", true},
    {u"*", u"http://[::1]/", true},
    {u"*", u"http://10.0.0.1/", true},
    // Ports: none written takes any; one written takes that one, the scheme's own counted.
    {u"example.com", u"https://example.com:8443/", true},
    {u"example.com:8080", u"https://example.com:8080/", true},
    {u"example.com:8080", u"https://example.com/", false},
    {u"example.com:443", u"https://example.com/", true},
    {u"example.com:443", u"http://example.com/", false},
    // Path prefixes by whole segments, compared as the browser sends the path.
    {u"example.com/docs", u"https://example.com/docs", true},
    {u"example.com/docs", u"https://example.com/docs/", true},
    {u"example.com/docs", u"https://www.example.com/docs/a?b#c", true},
    {u"example.com/docs", u"https://example.com/docsearch", false},
    {u"example.com/docs", u"https://example.com/doc", false},
    {u"example.com/docs", u"https://example.com/Docs", false},
    {u"example.com/docs", u"https://example.com/", false},
    {u"example.com/docs", u"https://example.com/a/../docs/x", true},
    {u"example.com/docs", u"https://example.com/docs/../admin", false},
    {u"example.com/docs", u"https://example.com\\docs\\a", true},
    {u"example.com/docs", u"https://example.com/%64ocs", true},
    {u"example.com/docs", u"https://example.com/x?/docs", false},
    {u"example.com/docs/", u"https://example.com/docs", false},
    {u"example.com/docs/", u"https://example.com/docs/a", true},
    {u"example.com/caf\u00e9", u"https://example.com/caf%c3%a9/menu", true},
    // User info and backslashes: the host the browser goes to decides.
    {u"example.com", u"https://example.com@evil.test/", false},
    {u"evil.test", u"https://example.com@evil.test/", true},
    {u"example.com", u"https://evil.test\\@example.com", false},
    {u"evil.test", u"https://evil.test\\@example.com", true},
    {u"example.com", u"https://%65xample.com/", true},
    // Case in the scheme and the host; internationalised hosts written either way.
    {u"example.com", u"HTTPS://EXAMPLE.COM/", true},
    {u"bücher.example", u"https://xn--bcher-kva.example/", true},
    {u"xn--bcher-kva.example", u"https://bücher.example/", true},
    {u"BÜCHER.example", u"https://www.Bücher.example/", true},
    {u"bücher.example", u"https://bucher.example/", false},
    {u"日本語.jp", u"https://日本語。jp/", true},
    {u"*.日本語.jp", u"https://www.xn--wgv71a119e.jp/", true},
    // Trailing dots on either side.
    {u"example.com.", u"https://example.com/", true},
    {u"example.com", u"https://www.example.com./", true},
    // Address literals take only themselves.
    {u"127.0.0.1", u"http://0x7f.1/", true},
    {u"0.1", u"http://10.0.0.1/", false},
    {u"192.168.*.*", u"http://192.168.1.20/", true},
    {u"192.168.*.*", u"http://10.168.1.20/", false},
    {u"*.1", u"http://10.0.0.1/", false},
    {u"[::1]", u"http://[0::1]:8080/", true},
    {u"[::1]", u"http://[::2]/", false},
    {u"[::1]", u"http://localhost/", false},
};

TEST(LinkPatternMatch, MatchesTheAddressesThePatternNames) {
    for (const MatchCase& c : kMatchCases) {
        const std::optional<RulePattern> pattern = ParseRulePattern(c.pattern);
        const std::optional<RuleAddress> address = ReadRuleAddress(c.address);
        if (!pattern || !address) {
            // Refused patterns are their own table; this one only states matches.
            EXPECT_FALSE(c.matches) << Narrow(c.pattern) << " " << Narrow(c.address);
            EXPECT_TRUE(address) << Narrow(c.address);
            continue;
        }
        EXPECT_EQ(Matches(*pattern, *address), c.matches)
            << Narrow(c.pattern) << " against " << Narrow(c.address);
    }
}

TEST(LinkPatternProgram, NamesAnExecutableByItsFileNameAlone) {
    const std::u16string longest = Joined({Repeated(256, u'a'), u".exe"});
    EXPECT_TRUE(IsProgramName(longest));
    const std::u16string_view names[] = {u"outlook.exe", u"ms-teams.exe", u"Slack.EXE",
                                         u"my app.exe",  u"日本語.exe",   u"noextension"};
    for (const std::u16string_view name : names) EXPECT_TRUE(IsProgramName(name)) << Narrow(name);

    const std::u16string tooLong = Joined({longest, u"x"});
    const std::u16string_view notNames[] = {
        u"",
        u"C:\\Office\\outlook.exe",
        u"dir/outlook.exe",
        u"c:outlook.exe",
        u"out<look.exe",
        u"a|b.exe",
        u"\"outlook.exe\"",
        u"*.exe",
        u"outlook.exe ",
        u"outlook.",
        u"..",
        u"con",
        u"CON.exe",
        u"lpt1.txt",
        u"a\tb.exe",
        tooLong,
    };
    for (const std::u16string_view name : notNames)
        EXPECT_FALSE(IsProgramName(name)) << Narrow(name);
}

TEST(LinkPatternProgram, MatchesTheFileNameWhereverTheProgramLives) {
    EXPECT_TRUE(ProgramMatches(u"outlook.exe", u"C:\\Program Files\\Office\\OUTLOOK.EXE"));
    EXPECT_TRUE(ProgramMatches(u"outlook.exe", u"C:/Office/outlook.exe"));
    EXPECT_TRUE(ProgramMatches(u"outlook.exe", u"outlook.exe"));
    EXPECT_FALSE(ProgramMatches(u"outlook.exe", u"C:\\Office\\outlook.exe.bak"));
    EXPECT_FALSE(ProgramMatches(u"outlook.exe", u"C:\\outlook.exe\\other.exe"));
    EXPECT_FALSE(ProgramMatches(u"outlook.exe", u"C:\\outlook.exe\\"));
    EXPECT_FALSE(ProgramMatches(u"outlook.exe", u""));
}

TEST(LinkPatternRemember, WritesTheHostAPatternTakesBack) {
    const std::pair<std::u16string_view, std::u16string_view> remembered[] = {
        {u"https://www.Example.com:8443/docs?x", u"www.example.com"},
        {u"https://bücher.example/", u"xn--bcher-kva.example"},
        {u"https://user@evil.test/", u"evil.test"},
        {u"http://[::1]/", u"[::1]"},
        {u"http://0x7f.1/", u"127.0.0.1"},
    };
    for (const auto& [address, host] : remembered) {
        EXPECT_EQ(RememberedPattern(address), host) << Narrow(address);
        const std::optional<RulePattern> pattern = ParseRulePattern(host);
        ASSERT_TRUE(pattern) << Narrow(host);
        EXPECT_TRUE(Matches(*pattern, *ReadRuleAddress(address))) << Narrow(address);
    }
    EXPECT_EQ(RememberedPattern(u"file:///C:/a.html"), std::nullopt);
    // A host a browser opens but a pattern cannot spell.
    EXPECT_EQ(RememberedPattern(u"https://a!b.example/"), std::nullopt);
}

}  // namespace
}  // namespace quillmere
