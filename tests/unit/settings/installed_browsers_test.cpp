#include "settings/installed_browsers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/utf16.h"
#include "fakes/fake_desktop.h"

namespace quillmere {
namespace {

using Root = RegistryRoot;
// Ends with a backslash, so a key name can be appended directly.
constexpr char16_t kClients[] = u"Software\\Clients\\StartMenuInternet\\";
constexpr char16_t kLocalAppData[] = u"C:\\Users\\u\\AppData\\Local";
constexpr char16_t kAppData[] = u"C:\\Users\\u\\AppData\\Roaming";
// The names differ from the directories, so a test can tell a name that was read from a directory
// name used in its place.
constexpr char kTwoProfiles[] =
    R"({"profile":{"info_cache":{"Default":{"name":"仕事"},"Profile 1":{"name":"家"}}}})";

class InstalledBrowsersTest : public ::testing::Test {
  protected:
    // The lookup finds the users' data folders through these two variables. The profile tests
    // build their paths from the same constants, so both sides have to agree.
    InstalledBrowsersTest() {
        (void)desktop.WriteEnvironment(u"LOCALAPPDATA", std::u16string(kLocalAppData));
        (void)desktop.WriteEnvironment(u"APPDATA", std::u16string(kAppData));
    }
    // The name, the command and the icon are each the default value of their key. An empty name or
    // icon writes no value at all, which stands for an entry that lacks it; the command is always
    // written.
    void Register(Root root, const std::u16string& key, const std::u16string& name,
                  const std::u16string& command, const std::u16string& icon = u"") {
        const std::u16string path = kClients + key;
        if (!name.empty()) desktop.SetRegistryString(root, path, u"", name);
        desktop.SetRegistryString(root, path + u"\\shell\\open\\command", u"", command);
        if (!icon.empty()) desktop.SetRegistryString(root, path + u"\\DefaultIcon", u"", icon);
    }
    // "name|executable|icon,index|profile dir:name;..." per browser, for a readable failure.
    std::vector<std::string> Read() {
        std::vector<std::string> out;
        for (const InstalledBrowser& b : InstalledBrowsers(desktop).Read()) {
            std::string line = Utf16ToUtf8(b.name) + "|" + Utf16ToUtf8(b.executable) + "|" +
                               Utf16ToUtf8(b.icon.path) + "," + std::to_string(b.icon.index) + "|";
            // Each profile ends with a semicolon, so a browser without profiles leaves a line that
            // ends in the last bar.
            for (const BrowserProfile& p : b.profiles)
                line += Utf16ToUtf8(p.directory) + ":" + Utf16ToUtf8(p.name) + ";";
            out.push_back(line);
        }
        return out;
    }

    fakes::FakeDesktop desktop;
};

TEST_F(InstalledBrowsersTest, UserEntriesComeFirstAndOneEntryPerExecutable) {
    Register(Root::LocalMachine, u"Google Chrome", u"Google Chrome",
             u"\"C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe\"",
             u"C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe,0");
    // The executable is the quoted part alone; the options and the "%1" after it must not reach
    // the result. The icon path is quoted as well and loses its quotes.
    Register(Root::LocalMachine, u"FIREFOX.EXE", u"Mozilla Firefox",
             u"\"C:\\Program Files\\Mozilla Firefox\\firefox.exe\" -osint -url \"%1\"",
             u"\"C:\\Program Files\\Mozilla Firefox\\firefox.exe\",0");
    // The user's own copy of the machine's Chrome, spelt in other letter case.
    Register(Root::CurrentUser, u"Chrome.Mine", u"My Chrome",
             u"C:\\PROGRAM FILES\\Google\\Chrome\\Application\\CHROME.EXE --flag");
    // Without a name the key's own name is shown. The negative icon index has to survive as it is,
    // since Windows takes such a number as a resource identifier and not a position.
    Register(Root::CurrentUser, u"NoName", u"", u"C:\\Tools\\nameless.exe %1",
             u"C:\\Tools\\nameless.ico,-3");
    // The machine's Chrome is missing because the user's entry names the same executable when
    // letter case is ignored, and the first one found keeps its name and spelling. Its unquoted
    // command has a space in "PROGRAM FILES", so the path must be cut after ".EXE" and not at the
    // first space. With no icon registered, the executable itself with index 0 is used.
    EXPECT_EQ(Read(), (std::vector<std::string>{
                          "My Chrome|C:\\PROGRAM FILES\\Google\\Chrome\\Application\\CHROME.EXE|"
                          "C:\\PROGRAM FILES\\Google\\Chrome\\Application\\CHROME.EXE,0|",
                          "NoName|C:\\Tools\\nameless.exe|C:\\Tools\\nameless.ico,-3|",
                          "Mozilla Firefox|C:\\Program Files\\Mozilla Firefox\\firefox.exe|"
                          "C:\\Program Files\\Mozilla Firefox\\firefox.exe,0|"}));
}

TEST_F(InstalledBrowsersTest, BrokenRegistryEntriesAreLeftOutAndTheRestListed) {
    Register(Root::CurrentUser, u"A", u"Good", u"\"C:\\a\\good.exe\"");
    desktop.CreateRegistryKey(Root::CurrentUser, kClients + std::u16string(u"NoCommand"));
    // The command's default value exists but is a number, not text.
    desktop.SetRegistryNumber(Root::CurrentUser,
                              kClients + std::u16string(u"Number\\shell\\open\\command"), u"");
    // The filler alone fills kMaxRegistryText, so the path in front takes the command over the
    // bound. The entry is dropped, not shortened, although its beginning would still give a usable
    // path.
    Register(Root::CurrentUser, u"Huge", u"Huge",
             u"C:\\h\\huge.exe " + std::u16string(InstalledBrowsers::kMaxRegistryText, u'x'));
    // The quotes enclose nothing, so there is no executable to start.
    Register(Root::CurrentUser, u"Blank", u"Blank", u"  \"\" %1");
    // Only the command is essential. The overlong name falls back to the key's name and the
    // overlong icon to the executable, and the browser stays in the list.
    Register(Root::CurrentUser, u"HugeName", std::u16string(5000, u'n'), u"C:\\n\\named.exe",
             std::u16string(5000, u'i'));
    Register(Root::LocalMachine, u"Z", u"Also good", u"C:\\z\\z.exe");
    EXPECT_EQ(Read(), (std::vector<std::string>{"Good|C:\\a\\good.exe|C:\\a\\good.exe,0|",
                                                "HugeName|C:\\n\\named.exe|C:\\n\\named.exe,0|",
                                                "Also good|C:\\z\\z.exe|C:\\z\\z.exe,0|"}));
}

// The program registers itself as a browser for the links of other programs; listing it would
// let a slot hand every link back to it.
TEST_F(InstalledBrowsersTest, TheProgramItselfIsNeverListed) {
    const std::u16string own = desktop.ExecutablePath();
    Register(Root::CurrentUser, u"Quillmere", u"Quillmere", u"\"" + own + u"\" \"%1\"");
    // Its entry as a copy in another folder left it, and its own path under another key.
    Register(Root::LocalMachine, u"QUILLMERE", u"", u"\"D:\\Old\\Quillmere.exe\" \"%1\"");
    Register(Root::LocalMachine, u"Portable", u"Portable", u"c:/quillmere/QUILLMERE.EXE %1");
    // A name that only begins like the program's is another browser.
    Register(Root::CurrentUser, u"Quillmere Lookalike", u"Lookalike", u"C:\\l\\look.exe");
    EXPECT_EQ(Read(), (std::vector<std::string>{"Lookalike|C:\\l\\look.exe|C:\\l\\look.exe,0|"}));
}

TEST_F(InstalledBrowsersTest, ManyBrowsersAreBounded) {
    for (int i = 0; i < 300; ++i) {
        // Built by append: GCC 12 warns (-Wrestrict, a false alarm) on a literal + a string.
        const std::u16string number = Utf8ToUtf16(std::to_string(i));
        std::u16string name = u"B";
        std::u16string exe = u"C:\\b\\";
        Register(Root::CurrentUser, name.append(number), u"", exe.append(number).append(u".exe"));
    }
    EXPECT_EQ(Read().size(), InstalledBrowsers::kMaxBrowsers);
}

TEST_F(InstalledBrowsersTest, ABrowserSortedAfterManyEntriesIsListed) {
    for (int i = 0; i < 100; ++i) {
        std::u16string key = kClients;
        key.append(u"A").append(Utf8ToUtf16(std::to_string(1000 + i)));
        desktop.CreateRegistryKey(Root::CurrentUser, key);
    }
    for (int i = 0; i < 70; ++i) {
        std::u16string name = u"B";
        std::u16string exe = u"C:\\b\\";
        Register(Root::LocalMachine, name.append(Utf8ToUtf16(std::to_string(1000 + i))), u"",
                 exe.append(Utf8ToUtf16(std::to_string(i))).append(u".exe"));
    }
    Register(Root::CurrentUser, u"Zeta", u"Zeta", u"C:\\z\\zeta.exe");
    Register(Root::LocalMachine, u"Zz", u"Last", u"C:\\z\\last.exe");
    const std::vector<std::string> listed = Read();
    ASSERT_EQ(listed.size(), 72u);
    EXPECT_EQ(listed.front(), "Zeta|C:\\z\\zeta.exe|C:\\z\\zeta.exe,0|");
    EXPECT_EQ(listed.back(), "Last|C:\\z\\last.exe|C:\\z\\last.exe,0|");
}

struct ProfileFileCase {
    std::string name;
    std::u16string executable;
    std::function<void(fakes::FakeDesktop&)> files;
    std::string profiles;  // "dir:name;..."
};

class ProfileFiles : public InstalledBrowsersTest,
                     public ::testing::WithParamInterface<ProfileFileCase> {};

TEST_P(ProfileFiles, GiveTheBrowsersProfilesOrNoneAndTheBrowserStaysListed) {
    Register(Root::CurrentUser, u"B", u"B", u"\"" + GetParam().executable + u"\" %1");
    // The files come after the registration but before Read, which is what opens them.
    GetParam().files(desktop);
    const std::vector<std::string> read = Read();
    ASSERT_EQ(read.size(), 1u);
    // Keeps what follows the last bar: "B|C:\\b.exe|C:\\b.exe,0|Default:a;" gives "Default:a;". A
    // line that ends in the bar gives an empty string, which is what the cases without profiles
    // expect.
    EXPECT_EQ(read[0].substr(read[0].rfind('|') + 1), GetParam().profiles);
}

const std::u16string kPortableChrome = u"C:\\Portable\\Chrome\\chrome.exe";
// Lies under the local application data folder, so its User Data folder is a sibling of
// Application and not of the executable.
const std::u16string kUserChrome =
    std::u16string(kLocalAppData) + u"\\Google\\Chrome\\Application\\chrome.exe";
const std::u16string kMachineEdge =
    u"C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe";
const std::u16string kFirefox = u"C:\\Program Files\\Mozilla Firefox\\firefox.exe";

void Write(fakes::FakeDesktop& d, const std::u16string& path, const std::string& bytes) {
    d.WriteHostFile(path, bytes);
}

// The cases differ in where the profile list lies and in what is wrong with it. The last one puts
// a valid Local State in User Data beside an executable of neither family, and it must be ignored.
INSTANTIATE_TEST_SUITE_P(
    Places, ProfileFiles,
    ::testing::Values(
        ProfileFileCase{"portable_beside_the_exe", kPortableChrome,
                        [](auto& d) {
                            // User Data lies right beside the executable, and that place wins over
                            // the one in the user's folder.
                            Write(d, u"C:\\Portable\\Chrome\\User Data\\Local State", kTwoProfiles);
                            // The installed Chrome's list is not the portable copy's.
                            Write(d,
                                  std::u16string(kLocalAppData) +
                                      u"\\Google\\Chrome\\User Data\\Local State",
                                  R"({"profile":{"info_cache":{"Other":{}}}})");
                        },
                        "Default:仕事;Profile 1:家;"},
        ProfileFileCase{"per_user_install_beside_application", kUserChrome,
                        [](auto& d) {
                            Write(d,
                                  std::u16string(kLocalAppData) +
                                      u"\\Google\\Chrome\\User Data\\Local State",
                                  kTwoProfiles);
                        },
                        "Default:仕事;Profile 1:家;"},
        ProfileFileCase{"machine_install_in_the_vendor_folder", kMachineEdge,
                        [](auto& d) {
                            // Nothing lies near the executable in Program Files, so the list has
                            // to come from the Microsoft\\Edge folder under the user's local data.
                            Write(d,
                                  std::u16string(kLocalAppData) +
                                      u"\\Microsoft\\Edge\\User Data\\Local State",
                                  R"({"profile":{"info_cache":{"Profile 3":{"name":"Office"}}}})");
                        },
                        "Profile 3:Office;"},
        ProfileFileCase{"missing_local_state", kMachineEdge, [](auto&) {}, ""},
        ProfileFileCase{"locked_local_state", kPortableChrome,
                        [](auto& d) {
                            Write(d, u"C:\\Portable\\Chrome\\User Data\\Local State", kTwoProfiles);
                            // The lock is never released, so the list stays out of reach; the
                            // browser must be listed all the same, without profiles.
                            d.LockFile(u"C:\\Portable\\Chrome\\User Data\\Local State");
                        },
                        ""},
        ProfileFileCase{"malformed_local_state", kPortableChrome,
                        [](auto& d) {
                            // The text breaks off in mismatched brackets after the first profile.
                            // What was understood up to there is kept, and since the name is a
                            // number and not a string, the directory serves as the name.
                            Write(d, u"C:\\Portable\\Chrome\\User Data\\Local State",
                                  "{\"profile\": {\"info_cache\": {\"Default\": {\"name\": 12,]]]");
                        },
                        "Default:Default;"},
        ProfileFileCase{"local_state_beyond_the_bound", kPortableChrome,
                        [](auto& d) {
                            // The profiles come first and the long filler after them, so the part
                            // within the bound already holds the whole list. The parser sees JSON
                            // cut off inside a string and must still return "Default:a;".
                            std::string huge =
                                R"({"profile":{"info_cache":{"Default":{"name":"a"}}},"x":")";
                            huge += std::string(InstalledBrowsers::kMaxLocalStateBytes, 'x');
                            huge += R"("})";
                            Write(d, u"C:\\Portable\\Chrome\\User Data\\Local State", huge);
                        },
                        "Default:a;"},
        ProfileFileCase{"firefox_profiles_ini", kFirefox,
                        [](auto& d) {
                            // Profile1 stands before Profile0 on purpose: the result follows the
                            // order in the file, not the section numbers. The directory part is
                            // empty for both, hence the leading colons.
                            Write(d, std::u16string(kAppData) + u"\\Mozilla\\Firefox\\profiles.ini",
                                  "[Profile1]\r\nName=work\r\n[Profile0]\r\nName=\xE5\xAE\xB6\r\n");
                        },
                        ":work;:家;"},
        ProfileFileCase{"firefox_without_profiles_ini", kFirefox, [](auto&) {}, ""},
        ProfileFileCase{
            "other_family_reads_nothing", u"C:\\Tools\\other.exe",
            [](auto& d) { Write(d, u"C:\\Tools\\User Data\\Local State", kTwoProfiles); }, ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace quillmere
