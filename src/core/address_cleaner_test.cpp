#include "core/address_cleaner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/launch_command.h"
#include "core/utf16.h"

namespace quillmere {
namespace {

constexpr CleaningChoices kTracking{.trackingParameters = true, .redirectWrappers = false};
constexpr CleaningChoices kRedirects{.trackingParameters = false, .redirectWrappers = true};
constexpr CleaningChoices kBoth{.trackingParameters = true, .redirectWrappers = true};
constexpr CleaningChoices kAllChoices[] = {{}, kTracking, kRedirects, kBoth};

// The cases are written in UTF-8 so that a failure prints them readably.
std::string Clean(const std::string& address, CleaningChoices choices) {
    return Utf16ToUtf8(CleanAddress(Utf8ToUtf16(address), choices));
}

struct Case {
    std::string address;
    std::string cleaned;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.address;
}

// ---- Tracking parameters -----------------------------------------------------------------------

const char* const kTableNames[] = {
    "utm_source", "utm_medium", "utm_campaign", "utm_term", "utm_content", "utm_id",    "utm_",
    "fbclid",     "gclid",      "gclsrc",       "dclid",    "gbraid",      "wbraid",    "msclkid",
    "mc_cid",     "mc_eid",     "igshid",       "yclid",    "_openstat",   "_hsenc",    "_hsmi",
    "__hstc",     "__hssc",     "__hsfp",       "twclid",   "ttclid",      "li_fat_id", "mkt_tok",
};

class EachTrackingParameter : public ::testing::TestWithParam<const char*> {};

TEST_P(EachTrackingParameter, IsRemovedWhereverItStandsInTheQuery) {
    const std::string name = GetParam();
    EXPECT_TRUE(IsTrackingParameter(Utf8ToUtf16(name)));
    const Case cases[] = {
        {"https://example.com/p?a=1&" + name + "=x&b=2#f", "https://example.com/p?a=1&b=2#f"},
        {"https://example.com/p?" + name + "=x&b=2", "https://example.com/p?b=2"},
        {"https://example.com/p?a=1&" + name + "=x", "https://example.com/p?a=1"},
        {"https://example.com/p?" + name + "=x#f", "https://example.com/p#f"},
        {"http://example.com/?" + name, "http://example.com/"},  // a name with no value
        {"https://example.com/?" + name + "=", "https://example.com/"},
        {"https://example.com/?" + name + "=1&" + name + "=2&a", "https://example.com/?a"},
    };
    for (const Case& c : cases) EXPECT_EQ(Clean(c.address, kTracking), c.cleaned) << c.address;
}

INSTANTIATE_TEST_SUITE_P(Table, EachTrackingParameter, ::testing::ValuesIn(kTableNames),
                         [](const auto& info) {
                             std::string name;
                             for (const char c : std::string(info.param))
                                 name += c == '_' ? 'U' : c;  // gtest names take no '_'
                             return name;
                         });

// What the removal leaves: every other unit as it came.
const Case kTrackingCases[] = {
    // Order, encoding and the separators of what is kept, byte for byte.
    {"https://example.com/a/b?z=9&utm_source=x&a=%2F%2f&m=a+b&utm_medium=y&c=%E6%97%A5",
     "https://example.com/a/b?z=9&a=%2F%2f&m=a+b&c=%E6%97%A5"},
    {"https://example.com/?&utm_source=x&&a=1&", "https://example.com/?&&a=1&"},  // empty pieces
    {"https://example.com/?=1&utm_source=x", "https://example.com/?=1"},
    {"https://example.com/?a=b=c&fbclid=1", "https://example.com/?a=b=c"},
    {"https://Example.COM:8443/Path?Q=1&gclid=1#Frag", "https://Example.COM:8443/Path?Q=1#Frag"},
    {"HTTPS://example.com/?gclid=1", "HTTPS://example.com/"},  // the scheme is read in any case
    {"https://例え.jp/パス?名前=値&fbclid=1#断片", "https://例え.jp/パス?名前=値#断片"},
    // The fragment is the page's own: untouched, also when it looks like a query.
    {"https://example.com/?a=1#utm_source=x&fbclid=2",
     "https://example.com/?a=1#utm_source=x&fbclid=2"},
    {"https://example.com/#?utm_source=x", "https://example.com/#?utm_source=x"},
    {"https://example.com/?utm_source=x#", "https://example.com/#"},
    {"https://example.com/?utm_source=x#a?b#c", "https://example.com/#a?b#c"},
    // Only the first '?' starts the query; a later one is part of a value.
    {"https://example.com/?a=?&utm_source=?x", "https://example.com/?a=?"},
    // Names as written, in their case; near names and encoded names are a site's own.
    {"https://example.com/?UTM_SOURCE=1&Utm_Medium=2&FBCLID=3",
     "https://example.com/?UTM_SOURCE=1&Utm_Medium=2&FBCLID=3"},
    {"https://example.com/?utm=1&xutm_source=2&fbclid2=3&my_gclid=4&gclid_=5",
     "https://example.com/?utm=1&xutm_source=2&fbclid2=3&my_gclid=4&gclid_=5"},
    {"https://example.com/?utm%5Fsource=1&%66bclid=2",
     "https://example.com/?utm%5Fsource=1&%66bclid=2"},
    {"https://example.com/? utm_source=1", "https://example.com/? utm_source=1"},
    // Only '&' separates: ';' and an encoded '&' belong to the piece they are in.
    {"https://example.com/?a=1;utm_source=2", "https://example.com/?a=1;utm_source=2"},
    {"https://example.com/?a=1%26utm_source=2&b", "https://example.com/?a=1%26utm_source=2&b"},
    // Not in a query.
    {"https://example.com/utm_source=x/fbclid", "https://example.com/utm_source=x/fbclid"},
    {"https://example.com/", "https://example.com/"},
    {"https://example.com/?", "https://example.com/?"},  // nothing removed, so nothing dropped
    // Only web addresses: the hand-off's other schemes and what it refuses stay whole.
    {"file:///C:/page.html?utm_source=x", "file:///C:/page.html?utm_source=x"},
    {"ftp://example.com/?utm_source=x", "ftp://example.com/?utm_source=x"},
    {"httpx://example.com/?utm_source=x", "httpx://example.com/?utm_source=x"},
    {"example.com/?utm_source=x", "example.com/?utm_source=x"},
    {"", ""},
};

class TrackingParameters : public ::testing::TestWithParam<Case> {};

TEST_P(TrackingParameters, TakeOutOnlyTheTableNamesAndTheirSeparators) {
    EXPECT_EQ(Clean(GetParam().address, kTracking), GetParam().cleaned);
    // Unwrapping too changes nothing in an address that is no wrapper.
    EXPECT_EQ(Clean(GetParam().address, kBoth), GetParam().cleaned);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrackingParameters, ::testing::ValuesIn(kTrackingCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// ---- Redirect wrappers -------------------------------------------------------------------------

const Case kWrapperCases[] = {
    // Outlook's Safe Links, in any region.
    {"https://nam12.safelinks.protection.outlook.com/"
     "?url=https%3A%2F%2Fexample.com%2Fdocs%3Fa%3D1%26b%3D2&data=05%7C01%7Cu%40corp.example%7C&"
     "sdata=abc%3D&reserved=0",
     "https://example.com/docs?a=1&b=2"},
    {"https://eur01.safelinks.protection.outlook.com/?url=http%3A%2F%2Fexample.org%2F&data=x",
     "http://example.org/"},
    {"https://EMEA01.SafeLinks.Protection.Outlook.com?url=https%3A%2F%2Fexample.com%2F",
     "https://example.com/"},
    {"https://can01.safelinks.protection.outlook.com/?data=x&url=https://example.com/raw",
     "https://example.com/raw"},
    // Google's redirect, on google.com and its country domains.
    {"https://www.google.com/url?q=https://example.com/page&sa=D&source=editors&ust=1&usg=AOv",
     "https://example.com/page"},
    {"https://www.google.co.jp/"
     "url?sa=t&rct=j&q=&esrc=s&source=web&cd=1&url=https%3A%2F%2Fexample.jp%2F%E6%97%A5&usg=x",
     "https://example.jp/%E6%97%A5"},
    {"https://google.de/url?q=https%3A%2F%2Fexample.de%2F", "https://example.de/"},
    {"https://www.google.com.au/url?url=https%3A%2F%2Fexample.com.au%2F&q=search+words",
     "https://example.com.au/"},
    {"http://www.google.co.uk/url?q=http://example.co.uk/", "http://example.co.uk/"},
    {"https://WWW.Google.COM/url?q=https://example.com/", "https://example.com/"},
    // Facebook's outgoing links.
    {"https://l.facebook.com/l.php?u=https%3A%2F%2Fexample.com%2Fstory%3Fid%3D7&h=AT0abc",
     "https://example.com/story?id=7"},
    {"https://lm.facebook.com/l.php?u=https%3A%2F%2Fexample.com%2F&h=x", "https://example.com/"},
    // The target is decoded once: what it encoded itself stays encoded.
    {"https://www.google.com/url?q=https%3A%2F%2Fexample.com%2Fa%2520b%3Fx%3D%2526",
     "https://example.com/a%20b?x=%26"},
    // Control characters, spaces, DEL and the bytes of other characters stay escaped.
    {"https://www.google.com/url?q=https://example.com/%20a%0D%0Ab%09%00%7F%C3%A9%ff",
     "https://example.com/%20a%0D%0Ab%09%00%7F%C3%A9%ff"},
    {"https://www.google.com/url?q=https://example.com/%2%zz%", "https://example.com/%2%zz%"},
    // The target's scheme as the hand-off accepts it; its host and path as they came.
    {"https://www.google.com/url?q=HTTPS%3A%2F%2FExample.COM%2FPath", "https://Example.COM/Path"},
    // A redirect without a fragment keeps the link's, as the browser would; the target's own wins.
    {"https://www.google.com/url?q=https://example.com/p#section", "https://example.com/p#section"},
    {"https://www.google.com/url?q=https://example.com/p%23own#link", "https://example.com/p#own"},
    // The first parameter of the name is the target.
    {"https://www.google.com/url?q=https://first.example/&q=https://second.example/",
     "https://first.example/"},
};

// Wrappers that are not opened: lookalike hosts, other paths, targets that are no web address.
const char* const kKeptWrappers[] = {
    "https://safelinks.protection.outlook.com/?url=https%3A%2F%2Fexample.com%2F",
    "https://nam12.safelinks.protection.outlook.com.evil.test/?url=https%3A%2F%2Fexample.com%2F",
    "https://a.nam12.safelinks.protection.outlook.com/?url=https%3A%2F%2Fexample.com%2F",
    "https://-x.safelinks.protection.outlook.com/?url=https%3A%2F%2Fexample.com%2F",
    "https://nam12.safelinks.protection.outlook.com.:443/?url=https%3A%2F%2Fexample.com%2F",
    "https://nam12.safelinks-protection.outlook.com/?url=https%3A%2F%2Fexample.com%2F",
    "https://nam12.safelinks.protection.outlook.com/redirect?url=https%3A%2F%2Fexample.com%2F",
    "https://www.google.com@evil.test/url?q=https://example.com/",
    "https://user:pass@www.google.com/url?q=https://example.com/",
    "https://www.google.com\\@evil.test/url?q=https://example.com/",
    "https://www.google.com:443/url?q=https://example.com/",
    "https://www.google.com./url?q=https://example.com/",
    "https://www.google.com.evil.test/url?q=https://example.com/",
    "https://google.evil.test/url?q=https://example.com/",
    "https://notgoogle.com/url?q=https://example.com/",
    "https://www.google.co.jp.evil.test/url?q=https://example.com/",
    "https://www.google.co.j/url?q=https://example.com/",
    "https://mail.google.com/url?q=https://example.com/",
    "https://www.google%2Ecom/url?q=https://example.com/",
    "https://www.google.com/URL?q=https://example.com/",
    "https://www.google.com/url/?q=https://example.com/",
    "https://www.google.com/search?q=https://example.com/",
    "https://l.facebook.com.evil.test/l.php?u=https%3A%2F%2Fexample.com%2F",
    "https://xl.facebook.com/l.php?u=https%3A%2F%2Fexample.com%2F",
    "https://facebook.com/l.php?u=https%3A%2F%2Fexample.com%2F",
    "https://l.facebook.com/L.php?u=https%3A%2F%2Fexample.com%2F",
    "https://l.facebook.com/l.php?U=https%3A%2F%2Fexample.com%2F",
    "ftp://www.google.com/url?q=https://example.com/",
    // The target must itself be an http or https address with a host.
    "https://www.google.com/url?q=javascript%3Aalert(1)",
    "https://www.google.com/url?q=javascript:alert(1)//https://example.com/",
    "https://www.google.com/url?q=file%3A%2F%2F%2FC%3A%2Fx.html",
    "https://www.google.com/url?q=data%3Atext%2Fhtml%2C%3Cb%3E",
    "https://www.google.com/url?q=ftp%3A%2F%2Fexample.com%2F",
    "https://www.google.com/url?q=https%3A%2Fexample.com",
    "https://www.google.com/url?q=https%3A%2F%2F",
    "https://www.google.com/url?q=https%3A%2F%2F%2Fexample.com",
    "https://www.google.com/url?q=%20https%3A%2F%2Fexample.com%2F",
    "https://www.google.com/url?q=https%253A%252F%252Fexample.com",  // decoded once only
    "https://www.google.com/url?q=search+words",
    "https://www.google.com/url?q",
    "https://www.google.com/url?sa=t",
    "https://www.google.com/url",
    // url= names Google's target where it is present: a q= beside it is never taken instead.
    "https://www.google.com/url?url=javascript:alert(1)&q=https://example.com/",
    "https://l.facebook.com/l.php?u=javascript%3Aalert(1)",
};

class RedirectWrappers : public ::testing::TestWithParam<Case> {};

TEST_P(RedirectWrappers, OpenTheirTarget) {
    EXPECT_EQ(Clean(GetParam().address, kRedirects), GetParam().cleaned);
}

INSTANTIATE_TEST_SUITE_P(Cases, RedirectWrappers, ::testing::ValuesIn(kWrapperCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

class KeptWrapper : public ::testing::TestWithParam<const char*> {};

TEST_P(KeptWrapper, StaysAsItCame) {
    EXPECT_EQ(Clean(GetParam(), kRedirects), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, KeptWrapper, ::testing::ValuesIn(kKeptWrappers),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Each level wraps the one before it, encoded as its wrapper encodes it.
std::string Encoded(const std::string& address) {
    std::string encoded;
    for (const char c : address) {
        if (c == ':' || c == '/' || c == '?' || c == '=' || c == '&' || c == '%' || c == '#') {
            static const char kHex[] = "0123456789ABCDEF";
            encoded += '%';
            encoded += kHex[static_cast<unsigned char>(c) >> 4];
            encoded += kHex[c & 0xF];
        } else {
            encoded += c;
        }
    }
    return encoded;
}

std::string Wrapped(const std::string& target, std::size_t levels) {
    std::string address = target;
    for (std::size_t level = 0; level < levels; ++level) {
        switch (level % 3) {
            case 0:
                address = "https://l.facebook.com/l.php?u=" + Encoded(address) + "&h=x";
                break;
            case 1:
                address = "https://www.google.com/url?q=" + Encoded(address) + "&sa=D";
                break;
            default:
                address =
                    "https://nam12.safelinks.protection.outlook.com/?url=" + Encoded(address) +
                    "&data=y";
        }
    }
    return address;
}

TEST(NestedRedirectWrappers, OpenUpToTheBoundAndDeeperNestingStaysWhole) {
    const std::string target = "https://example.com/a?b=1&utm_source=x";
    for (std::size_t levels = 1; levels <= kMaxNestedRedirects; ++levels) {
        EXPECT_EQ(Clean(Wrapped(target, levels), kRedirects), target) << levels;
        EXPECT_EQ(Clean(Wrapped(target, levels), kBoth), "https://example.com/a?b=1") << levels;
    }
    const std::string tooDeep = Wrapped(target, kMaxNestedRedirects + 1);
    EXPECT_EQ(Clean(tooDeep, kRedirects), tooDeep);
    // The outer wrapper's own parameters are cleaned all the same.
    EXPECT_EQ(Clean(tooDeep + "&utm_source=z", kBoth), tooDeep);
    // A chain that ends at a target that is no web address leaves the last wrapper.
    const std::string inner = "https://www.google.com/url?q=javascript%3Aalert(1)";
    EXPECT_EQ(Clean(Wrapped(inner, 2), kRedirects), inner);
}

TEST(BothChoices, CleanTheOpenedTargetAndAWrapperThatStays) {
    EXPECT_EQ(Clean("https://nam12.safelinks.protection.outlook.com/"
                    "?url=https%3A%2F%2Fexample.com%2F%3Futm_source%3Dmail%26id%3D3%23top&data=x",
                    kBoth),
              "https://example.com/?id=3#top");
    // The wrapper's own tracking is not the target's: with redirects off, the encoded target
    // stays as the wrapper's signature covers it.
    const std::string wrapped =
        "https://nam12.safelinks.protection.outlook.com/"
        "?url=https%3A%2F%2Fexample.com%2F%3Futm_source%3Dmail&data=x";
    EXPECT_EQ(Clean(wrapped, kTracking), wrapped);
    EXPECT_EQ(Clean("https://www.google.com/url?q=javascript:x&utm_source=a", kBoth),
              "https://www.google.com/url?q=javascript:x");
}

// ---- Over every table --------------------------------------------------------------------------

std::vector<std::string> EveryAddress() {
    std::vector<std::string> addresses;
    for (const Case& c : kTrackingCases) addresses.push_back(c.address);
    for (const Case& c : kWrapperCases) addresses.push_back(c.address);
    for (const char* address : kKeptWrappers) addresses.push_back(address);
    for (const char* name : kTableNames)
        addresses.push_back("https://www.google.com/url?q=https://example.com/?" +
                            std::string(name) + "%3D1&" + name + "=2");
    for (std::size_t levels = 1; levels <= kMaxNestedRedirects + 1; ++levels)
        addresses.push_back(Wrapped("https://example.com/?utm_source=x", levels));
    addresses.push_back("http");
    addresses.push_back("httpfoo?utm_source=x");
    return addresses;
}

TEST(EveryChoice, IsIdempotentKeepsTheAddressAcceptedAndNeverLengthensIt) {
    for (const std::string& address : EveryAddress()) {
        for (const CleaningChoices choices : kAllChoices) {
            const std::string once = Clean(address, choices);
            EXPECT_EQ(Clean(once, choices), once) << address;
            if (IsHandOverUrl(Utf8ToUtf16(address))) {
                EXPECT_TRUE(IsHandOverUrl(Utf8ToUtf16(once))) << address;
            }
            EXPECT_LE(once.size(), address.size()) << address;
        }
    }
}

TEST(EveryChoice, OffReturnsTheAddressAsItCame) {
    for (const std::string& address : EveryAddress()) EXPECT_EQ(Clean(address, {}), address);
    // Units that are no valid UTF-16 too.
    const std::u16string lone = u"https://www.google.com/url?q=https://e.test/\xD800&utm_source=1";
    EXPECT_EQ(CleanAddress(lone, {}), lone);
    EXPECT_EQ(CleanAddress(lone, kBoth), u"https://e.test/\xD800");
}

}  // namespace
}  // namespace quillmere
