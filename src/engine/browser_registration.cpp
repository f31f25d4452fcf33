#include "engine/browser_registration.h"

#include <algorithm>

#include "core/text_case.h"
#include "core/texts.h"
#include "engine/messages.h"
#include "engine/user_start.h"

namespace quillmere {

namespace {

constexpr char16_t kBrowserKey[] = u"Software\\Clients\\StartMenuInternet\\Quillmere";
constexpr char16_t kCapabilitiesKey[] =
    u"Software\\Clients\\StartMenuInternet\\Quillmere\\Capabilities";
constexpr char16_t kProgIdKey[] = u"Software\\Classes\\QuillmereURL";
constexpr char16_t kRegisteredApplicationsKey[] = u"Software\\RegisteredApplications";
constexpr char16_t kHttpsChoice[] =
    u"Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\https\\";
constexpr char16_t kWindowsVersionKey[] = u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr std::size_t kLongestValue = 2048;

std::u16string Sub(const char16_t* key, const char16_t* path) {
    return std::u16string(key) + u"\\" + path;
}

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

// A value that names the executable, so a move of the program changes it.
bool NamesTheExecutable(const RegistryEntry& entry, const std::u16string& executable) {
    return entry.value.find(executable) != std::u16string::npos;
}

}  // namespace

std::vector<RegistryEntry> BrowserRegistrationEntries(const std::u16string& executable,
                                                      const std::u16string& displayName,
                                                      const std::u16string& description) {
    const std::u16string icon = executable + u",0";
    const std::u16string quoted = u"\"" + executable + u"\"";
    return {
        {kProgIdKey, u"", displayName},
        {kProgIdKey, u"URL Protocol", u""},
        {Sub(kProgIdKey, u"Application"), u"ApplicationName", displayName},
        {Sub(kProgIdKey, u"Application"), u"ApplicationDescription", description},
        {Sub(kProgIdKey, u"Application"), u"ApplicationIcon", icon},
        {Sub(kProgIdKey, u"DefaultIcon"), u"", icon},
        {Sub(kProgIdKey, u"shell\\open\\command"), u"", quoted + u" \"%1\""},
        {kBrowserKey, u"", displayName},
        {Sub(kBrowserKey, u"DefaultIcon"), u"", icon},
        {Sub(kBrowserKey, u"shell\\open\\command"), u"", quoted},
        {kCapabilitiesKey, u"ApplicationName", displayName},
        {kCapabilitiesKey, u"ApplicationDescription", description},
        {kCapabilitiesKey, u"ApplicationIcon", icon},
        {Sub(kCapabilitiesKey, u"URLAssociations"), u"http", kLinkProgId},
        {Sub(kCapabilitiesKey, u"URLAssociations"), u"https", kLinkProgId},
        {kRegisteredApplicationsKey, kRegisteredName, kCapabilitiesKey},
    };
}

std::vector<std::u16string> BrowserRegistrationKeys() {
    return {
        Sub(kProgIdKey, u"shell\\open\\command"),
        Sub(kProgIdKey, u"shell\\open"),
        Sub(kProgIdKey, u"shell"),
        Sub(kProgIdKey, u"DefaultIcon"),
        Sub(kProgIdKey, u"Application"),
        kProgIdKey,
        Sub(kCapabilitiesKey, u"URLAssociations"),
        kCapabilitiesKey,
        Sub(kBrowserKey, u"shell\\open\\command"),
        Sub(kBrowserKey, u"shell\\open"),
        Sub(kBrowserKey, u"shell"),
        Sub(kBrowserKey, u"DefaultIcon"),
        kBrowserKey,
    };
}

bool OpensDefaultAppsAtAnApplication(std::uint32_t build, std::uint32_t revision) {
    if (build >= 22631) return true;
    if (build >= 22621) return revision >= 1555;  // 22H2 and its enablement builds
    if (build == 22000) return revision >= 1817;  // 21H2
    return false;
}

BrowserRegistration::BrowserRegistration(Roles desktop, const ProgramPhase& phase,
                                         const SettingsView& settingsWindow)
    : desktop_(desktop),
      registry_(desktop),
      shell_(desktop),
      dialogs_(desktop),
      phase_(phase),
      settingsWindow_(settingsWindow) {}

std::vector<RegistryEntry> BrowserRegistration::Entries() {
    return BrowserRegistrationEntries(shell_.ExecutablePath(), Text(TextId::ProductName),
                                      Text(TextId::BrowserDescription));
}

bool BrowserRegistration::IsRegistered() {
    const auto has = [this](const std::u16string& key, const std::u16string& name) {
        return registry_.RegistryString(RegistryRoot::CurrentUser, key, name, kLongestValue)
            .has_value();
    };
    return has(kRegisteredApplicationsKey, kRegisteredName) ||
           has(Sub(kProgIdKey, u"shell\\open\\command"), u"") ||
           has(Sub(kBrowserKey, u"shell\\open\\command"), u"");
}

bool BrowserRegistration::IsChosenForLinks() {
    // Windows 11's 2025 updates keep the choice in UserChoiceLatest (its ProgId subkey) and stop
    // keeping the older UserChoice up to date, which then may name an earlier choice.
    const auto progId = [this](const std::u16string& key) {
        return registry_.RegistryString(RegistryRoot::CurrentUser,
                                        std::u16string(kHttpsChoice) + key, u"ProgId",
                                        kLongestValue);
    };
    std::optional<std::u16string> chosen = progId(u"UserChoiceLatest\\ProgId");
    if (!chosen) chosen = progId(u"UserChoiceLatest");
    if (!chosen) chosen = progId(u"UserChoice");
    return chosen && SameIgnoringCase(*chosen, kLinkProgId);
}

bool BrowserRegistration::Register() {
    for (const RegistryEntry& entry : Entries())
        if (!registry_.WriteUserRegistryString(entry.key, entry.name, entry.value)) return false;
    return true;
}

bool BrowserRegistration::Remove() {
    bool removed = true;
    // Whatever refuses, the rest is still taken away: a half that stays is told, not hidden.
    for (const RegistryEntry& entry : Entries())
        removed = registry_.DeleteUserRegistryValue(entry.key, entry.name) && removed;
    for (const std::u16string& key : BrowserRegistrationKeys())
        removed = registry_.DeleteUserRegistryKeyIfEmpty(key) && removed;
    return removed;
}

void BrowserRegistration::Toggle(WindowHandle owner) {
    if (phase_.IsStarting()) return;
    if (IsRegistered())
        OfferRemoval(owner);
    else
        RegisterAndOpenDefaultApps(owner);
}

void BrowserRegistration::OfferRemoval(WindowHandle owner) {
    if (dialogs_.ShowMessageBox(owner, Text(TextId::RemoveRegistrationQuestion),
                                Text(TextId::ProductName),
                                mb::kYesNo | mb::kIconQuestion) != mb::kIdYes)
        return;
    if (Remove()) {
        ShowInformation(dialogs_, owner, Text(TextId::RegistrationRemoved));
        return;
    }
    dialogs_.ShowMessageBox(owner, Text(TextId::RemoveRegistrationFailed),
                            Text(TextId::ProductName), mb::kIconError);
}

void BrowserRegistration::RegisterAndOpenDefaultApps(WindowHandle owner) {
    if (!Register()) {
        // Nothing was registered before: what this attempt wrote goes again, so no half of a
        // registration is left for Windows to list.
        (void)Remove();
        dialogs_.ShowMessageBox(owner, Text(TextId::RegisterAsBrowserFailed),
                                Text(TextId::ProductName), mb::kIconError);
        return;
    }
    const bool atTheApplication = DefaultAppsOpenAtAnApplication();
    // Told before Settings comes up, so the box is not left behind it.
    ShowInformation(dialogs_, owner,
                    Text(atTheApplication ? TextId::RegisteredChooseInApplicationPage
                                          : TextId::RegisteredChooseInDefaultApps));
    const std::u16string address =
        atTheApplication
            ? std::u16string(u"ms-settings:defaultapps?registeredAppUser=") + kRegisteredName
            : std::u16string(u"ms-settings:defaultapps");
    // A refusal is told by the start itself.
    (void)OpenForUser(desktop_, owner, address);
}

bool BrowserRegistration::DefaultAppsOpenAtAnApplication() {
    const std::optional<std::u16string> build = registry_.RegistryString(
        RegistryRoot::LocalMachine, kWindowsVersionKey, u"CurrentBuildNumber", 16);
    if (!build || build->empty() || !std::all_of(build->begin(), build->end(), [](char16_t c) {
            return c >= u'0' && c <= u'9';
        }))
        return false;
    std::uint32_t number = 0;
    for (const char16_t digit : *build) {
        if (number > 100'000'000) return false;
        number = number * 10 + static_cast<std::uint32_t>(digit - u'0');
    }
    const std::uint32_t revision =
        registry_.RegistryNumber(RegistryRoot::LocalMachine, kWindowsVersionKey, u"UBR")
            .value_or(0);
    return OpensDefaultAppsAtAnApplication(number, revision);
}

void BrowserRegistration::CorrectAtStart() {
    if (!IsRegistered()) return;
    const std::u16string executable = shell_.ExecutablePath();
    bool corrected = true;
    for (const RegistryEntry& entry : Entries()) {
        if (!NamesTheExecutable(entry, executable)) continue;
        const std::optional<std::u16string> stored = registry_.RegistryString(
            RegistryRoot::CurrentUser, entry.key, entry.name, kLongestValue);
        // A value the user took away stays away; only one naming another place is put right.
        if (!stored || *stored == entry.value) continue;
        corrected =
            registry_.WriteUserRegistryString(entry.key, entry.name, entry.value) && corrected;
    }
    if (!corrected)
        dialogs_.ShowMessageBox(settingsWindow_.Handle(),
                                Text(TextId::RegistrationCorrectionFailed),
                                Text(TextId::ProductName), mb::kIconError);
}

}  // namespace quillmere
