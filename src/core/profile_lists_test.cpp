#include "core/profile_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utf16.h"

namespace quillmere {
namespace {

// "Default:Name|Profile 1:Name" for a readable failure message.
std::string Spelled(const std::vector<BrowserProfile>& profiles) {
    // An empty list gives an empty string, which is what the tables expect where nothing can be
    // read.
    std::string out;
    for (const BrowserProfile& p : profiles) {
        // Every entry adds at least its colon, so `out` is empty only before the first one and no
        // separator is lost, even for a profile with two empty fields.
        if (!out.empty()) out += "|";
        out += Utf16ToUtf8(p.directory) + ":" + Utf16ToUtf8(p.name);
    }
    return out;
}

// A Local State as Chrome writes it, shortened: other members around and inside the profiles.
constexpr char kLocalState[] = R"({
  "browser": {"enabled_labs_experiments": [], "last_redirect_origin": ""},
  "profile": {
    "info_cache": {
      "Default": {"active_time": 1.7e9, "avatar_icon": "chrome://theme/IDR_PROFILE_AVATAR_26",
                  "is_using_default_name": false, "name": "仕事", "gaia_name": "A. User"},
      "Profile 1": {"name": "Personal \"home\"", "managed_user_id": "",
                    "nested": {"name": "not this one"}, "list": [{"name": "nor this"}]}
    },
    "last_used": "Profile 1",
    "profiles_order": ["Default", "Profile 1"]
  },
  "name": "not a profile",
  "info_cache": {"Stray": {"name": "outside profile"}}
})";

// `label` only names the test; `profiles` is the expected list in the form Spelled gives it.
struct LocalStateCase {
    const char* label;
    std::string json;
    std::string profiles;
};

class LocalStateProfiles : public ::testing::TestWithParam<LocalStateCase> {};

TEST_P(LocalStateProfiles, ListWhatCanBeRead) {
    EXPECT_EQ(Spelled(ReadLocalStateProfiles(GetParam().json)), GetParam().profiles);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LocalStateProfiles,
    ::testing::Values(
        LocalStateCase{"whole", kLocalState, "Default:仕事|Profile 1:Personal \"home\""},
        // Cut before the second profile's name: the first one and the second's folder were read.
        LocalStateCase{
            "truncated",
            std::string(kLocalState).substr(0, std::string(kLocalState).find("Personal")),
            "Default:仕事|Profile 1:Profile 1"},
        LocalStateCase{"empty", "", ""}, LocalStateCase{"not json", "\x00\xff garbage", ""},
        LocalStateCase{"info_cache not an object", R"({"profile":{"info_cache":["Default"]}})", ""},
        LocalStateCase{"profile an array",
                       R"({"profile":[{"info_cache":{"Default":{"name":"x"}}}]})", ""},
        LocalStateCase{"name not a string",
                       R"({"profile":{"info_cache":{"Default":{"name":7},"P":{}}}})",
                       "Default:Default|P:P"},
        LocalStateCase{"name an object",
                       R"({"profile":{"info_cache":{"P":{"name":{"n":"deep"}}}}})", "P:P"},
        LocalStateCase{"escaped name",
                       R"({"profile":{"info_cache":{"P 2":{"name":"\u00e9t\u00e9"}}}})", "P 2:été"},
        LocalStateCase{"duplicate folder",
                       R"({"profile":{"info_cache":{"D":{"name":"a"},"D":{"name":"b"}}}})", "D:a"},
        LocalStateCase{"empty folder name", R"({"profile":{"info_cache":{"":{"name":"a"}}}})", ""},
        LocalStateCase{"bad byte after the profiles",
                       R"({"profile":{"info_cache":{"D":{"name":"a"}}},"x":")"
                       "\xC3\x28\"}",
                       "D:a"},
        LocalStateCase{"deep nesting", std::string(200000, '[') + "{", ""},
        LocalStateCase{"byte order mark", "\xEF\xBB\xBF" + std::string(kLocalState),
                       "Default:仕事|Profile 1:Personal \"home\""},
        // One ill-formed byte in the first name: that name keeps a replacement character and the
        // profiles after it are still read.
        LocalStateCase{"bad byte inside a name",
                       R"({"profile":{"info_cache":{"A":{"name":"x)"
                       "\xFF"
                       R"(y"},"B":{"name":"b"}}}})",
                       "A:x\xEF\xBF\xBDy|B:b"}),
    [](const auto& info) {
        std::string name;
        for (const char c : std::string(info.param.label)) name += std::isalnum(c) ? c : '_';
        return name;
    });

TEST(LocalStateProfiles, AreBoundedInNumberAndLength) {
    std::string json = R"({"profile":{"info_cache":{)";
    // Appended piece by piece: GCC 12 warns (-Wrestrict, a false alarm) on a literal + a string.
    for (int i = 0; i < 100; ++i) {
        if (i > 0) json += ',';
        json.append("\"P").append(std::to_string(i)).append("\":{\"name\":\"");
        json.append(1000, 'n').append("\"}");
    }
    json += "}}}";
    const std::vector<BrowserProfile> profiles = ReadLocalStateProfiles(json);
    ASSERT_EQ(profiles.size(), kMaxProfiles);
    EXPECT_EQ(profiles.back().directory, u"P63");
    EXPECT_EQ(profiles.front().name.size(), kMaxProfileText);
}

std::u16string ManyUnnamedProfiles(int count) {
    std::u16string text;
    for (int i = 0; i < count; ++i)
        text += u"[Profile" + Utf8ToUtf16(std::to_string(i)) + u"]\nIsRelative=1\nPath=x\n";
    return text;
}

std::u16string ManySameNamedProfiles(int count) {
    std::u16string text;
    for (int i = 0; i < count; ++i)
        text += u"[Profile" + Utf8ToUtf16(std::to_string(i)) + u"]\nName=same\n";
    return text;
}

struct FirefoxCase {
    const char* label;
    std::u16string ini;
    std::string profiles;
};

class FirefoxProfiles : public ::testing::TestWithParam<FirefoxCase> {};

TEST_P(FirefoxProfiles, ListEachNamedProfileOnce) {
    // The Firefox reader leaves the directory empty, so each expected entry begins with a colon.
    EXPECT_EQ(Spelled(ReadFirefoxProfiles(GetParam().ini)), GetParam().profiles);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FirefoxProfiles,
    ::testing::Values(
        FirefoxCase{"real shape",
                    u"[Install308046B0AF4A39CB]\r\nDefault=Profiles/abc.default-release\r\n"
                    u"Locked=1\r\n\r\n[Profile1]\r\nName=default\r\nIsRelative=1\r\n"
                    u"Path=Profiles/x.default\r\nDefault=1\r\n\r\n[Profile0]\r\n"
                    u"Name=仕事 用\r\nIsRelative=1\r\nPath=Profiles/y.work\r\n\r\n"
                    u"[General]\r\nStartWithLastProfile=1\r\nVersion=2\r\n"
                    u"[BackgroundTasksProfiles]\r\nName=hidden\r\n",
                    ":default|:仕事 用"},
        FirefoxCase{"duplicates and blanks",
                    u"[Profile0]\nName=a\n[profile1]\nName=a\n[Profile2]\nName=\n[Profile3]\n"
                    u"Path=x\n[Profilex]\nName=b\n[Profile4]\nName=c",
                    ":a|:c"},
        FirefoxCase{"empty", u"", ""}, FirefoxCase{"garbage", u"\0\uFFFD[[[=\n]", ""},
        // A megabyte of sections without a name, then two that have one.
        FirefoxCase{"many unnamed sections",
                    ManyUnnamedProfiles(60000) + u"[Profile60000]\nName=a\n"
                                                 u"[Profile60001]\nName=b\n",
                    ":a|:b"},
        // Every section naming the same profile: one entry, and the bound never reached.
        FirefoxCase{"one name many times", ManySameNamedProfiles(60000), ":same"}),
    [](const auto& info) {
        std::string name;
        for (const char c : std::string(info.param.label)) name += std::isalnum(c) ? c : '_';
        return name;
    });

}  // namespace
}  // namespace quillmere
