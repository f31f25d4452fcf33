#include "settings/installed_browsers.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/browser_rules.h"
#include "core/ini_document.h"
#include "core/launch_options.h"
#include "core/own_executable.h"
#include "core/text_case.h"
#include "settings/settings_store.h"

namespace quillmere {

namespace {

constexpr char16_t kStartMenuInternet[] = u"Software\\Clients\\StartMenuInternet";

// Where a browser keeps its profile list; its family is the launch options' rule.
struct KnownBrowser {
    std::u16string_view fileName;
    // Chromium family: the user data folder under %LOCALAPPDATA%; Firefox family: the folder of
    // profiles.ini under %APPDATA%. Empty: none known.
    std::u16string_view profileFolder;
};

// The empty folder of opera.exe makes ChromiumProfiles leave out the LOCALAPPDATA candidate and
// search only near the executable.
constexpr KnownBrowser kKnownBrowsers[] = {
    {u"chrome.exe", u"Google\\Chrome\\User Data"},
    {u"msedge.exe", u"Microsoft\\Edge\\User Data"},
    {u"brave.exe", u"BraveSoftware\\Brave-Browser\\User Data"},
    {u"vivaldi.exe", u"Vivaldi\\User Data"},
    {u"chromium.exe", u"Chromium\\User Data"},
    {u"opera.exe", u""},
    {u"firefox.exe", u"Mozilla\\Firefox"},
    {u"librewolf.exe", u"librewolf"},
    {u"waterfox.exe", u"Waterfox"},
};

// A well-known browser by its file name.
const KnownBrowser* KnownBrowserOf(std::u16string_view executable) {
    // Case and folder play no part in the match. The pointer returned leads into the constant
    // table, so it stays valid for the whole run.
    const std::u16string_view name = FileNamePart(executable);
    for (const KnownBrowser& known : kKnownBrowsers)
        if (EqualsIgnoringCase(name, known.fileName)) return &known;
    return nullptr;
}

std::u16string Joined(std::u16string folder, std::u16string_view tail) {
    if (!folder.empty() && folder.back() != u'\\') folder += u'\\';
    return folder + std::u16string(tail);
}

}  // namespace

std::vector<InstalledBrowser> InstalledBrowsers::Read() {
    std::vector<InstalledBrowser> browsers;
    ReadRoot(RegistryRoot::CurrentUser, browsers);
    ReadRoot(RegistryRoot::LocalMachine, browsers);
    // Profiles wait until both roots are merged, so no profile file is read for an entry that was
    // dropped as a duplicate. Browsers of other families keep an empty list.
    for (InstalledBrowser& browser : browsers) {
        if (browser.family == BrowserFamily::Firefox)
            browser.profiles = FirefoxProfiles(browser.executable);
        else if (browser.family != BrowserFamily::Other)
            browser.profiles = ChromiumProfiles(browser.executable);
    }
    return browsers;
}

void InstalledBrowsers::ReadRoot(RegistryRoot root, std::vector<InstalledBrowser>& browsers) {
    const std::u16string base = kStartMenuInternet;
    const std::u16string ownExecutable = shell_.ExecutablePath();
    for (const std::u16string& subkey :
         registry_.RegistrySubkeys(root, base, kMaxRegistryEntriesPerRoot)) {
        if (browsers.size() >= kMaxBrowsers) return;
        // The program's own entry, also one left behind by a copy in another folder: a slot
        // that held it would hand every link back to the program.
        if (EqualsIgnoringCase(subkey, kRegisteredBrowserName)) continue;
        const std::u16string key = base + u"\\" + subkey;
        const std::optional<std::u16string> command =
            registry_.RegistryString(root, key + u"\\shell\\open\\command", u"", kMaxRegistryText);
        if (!command) continue;
        InstalledBrowser browser;
        browser.executable = ExecutableOfOpenCommand(*command);
        if (browser.executable.empty() || IsOwnExecutable(browser.executable, ownExecutable))
            continue;
        const bool listed = std::any_of(browsers.begin(), browsers.end(), [&](const auto& b) {
            return SamePathIgnoringCase(b.executable, browser.executable);
        });
        if (listed) continue;
        browser.name = registry_.RegistryString(root, key, u"", kMaxRegistryText).value_or(u"");
        if (browser.name.empty()) browser.name = subkey;
        if (const std::optional<std::u16string> icon =
                registry_.RegistryString(root, key + u"\\DefaultIcon", u"", kMaxRegistryText))
            browser.icon = ParseIconLocation(*icon);
        if (browser.icon.path.empty()) browser.icon = {browser.executable, 0};
        browser.family = BrowserFamilyOf(browser.executable);
        browsers.push_back(std::move(browser));
    }
}

// A portable copy keeps its "User Data" beside its executable; a per-user install one folder
// up, beside "Application"; a machine-wide install in the vendor's folder of the user's local
// application data. The first Local State found is the browser's.
std::vector<BrowserProfile> InstalledBrowsers::ChromiumProfiles(const std::u16string& executable) {
    const std::u16string folder = FolderOf(executable);
    std::vector<std::u16string> candidates;
    if (!folder.empty()) {
        candidates.push_back(Joined(folder, u"User Data"));
        const std::size_t parentEnd = folder.find_last_of(u'\\', folder.size() - 2);
        if (parentEnd != std::u16string::npos)
            candidates.push_back(Joined(folder.substr(0, parentEnd + 1), u"User Data"));
    }
    const KnownBrowser* known = KnownBrowserOf(executable);
    if (known != nullptr && !known->profileFolder.empty()) {
        if (const std::optional<std::u16string> local = shell_.ReadEnvironment(u"LOCALAPPDATA");
            local && !local->empty())
            candidates.push_back(Joined(*local, known->profileFolder));
    }
    for (const std::u16string& userData : candidates) {
        const FileRead read =
            files_.ReadFilePrefix(Joined(userData, u"Local State"), kMaxLocalStateBytes);
        // Only a missing file moves the search on. A Local State that is there but unreadable ends
        // it, so the profiles of another copy are not shown in its place.
        if (read.status == FileRead::Status::Missing) continue;
        return ReadLocalStateProfiles(read.bytes);  // nothing when it could not be read
    }
    return {};
}

std::vector<BrowserProfile> InstalledBrowsers::FirefoxProfiles(const std::u16string& executable) {
    const KnownBrowser* known = KnownBrowserOf(executable);
    const std::optional<std::u16string> roaming = shell_.ReadEnvironment(u"APPDATA");
    // The table entry is needed for its folder below, so a Firefox-family program that is not in
    // the table gets no profiles.
    if (known == nullptr || !roaming || roaming->empty()) return {};
    const FileRead read = files_.ReadFilePrefix(
        Joined(Joined(*roaming, known->profileFolder), u"profiles.ini"), kMaxProfilesIniBytes);
    if (read.status != FileRead::Status::Read) return {};
    return ReadFirefoxProfiles(
        DecodeIniBytes(read.bytes, [this](const std::string& b) { return files_.DecodeAnsi(b); }));
}

}  // namespace quillmere
