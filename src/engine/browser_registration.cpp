/*
 * Keeps a per-user browser registration in the registry as one table of values, filled in with the
 * executable's path and the current texts. Registering writes the filled table, removal deletes
 * the same values and then the emptied keys, and the start-up correction compares the table with
 * what is stored. The user's command picks between registering and removing by probing the
 * registry afresh, as no registered flag is held in memory. After registering, the Windows build
 * decides which Settings address is opened and which text is shown before it.
 */
#include "engine/browser_registration.h"

#include <algorithm>

#include "core/text_case.h"
#include "core/texts.h"
#include "engine/messages.h"
#include "engine/user_start.h"

namespace quillmere {

namespace {

// Macros, because adjacent string literals join at compile time, which constexpr arrays cannot do.
// They are undefined again after the tables.
#define QUILLMERE_BROWSER_KEY u"Software\\Clients\\StartMenuInternet\\Quillmere"
#define QUILLMERE_PROGID_KEY u"Software\\Classes\\QuillmereURL"
constexpr char16_t kCapabilitiesKey[] = QUILLMERE_BROWSER_KEY u"\\Capabilities";
constexpr char16_t kBrowserCommandKey[] = QUILLMERE_BROWSER_KEY u"\\shell\\open\\command";
constexpr char16_t kProgIdCommandKey[] = QUILLMERE_PROGID_KEY u"\\shell\\open\\command";
constexpr char16_t kRegisteredApplicationsKey[] = u"Software\\RegisteredApplications";
// Ends in a backslash, so a subkey name is appended directly.
constexpr char16_t kHttpsChoice[] =
    u"Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\https\\";
constexpr char16_t kWindowsVersionKey[] = u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr std::size_t kLongestValue = 2048;

// What a value holds, filled in for the executable and the language at hand.
enum class Holds {
    DisplayName,
    Description,
    Icon,
    BrowserCommand,
    LinkCommand,
    ProgId,
    Nothing,
    Capabilities
};

// The pointers refer to string literals and constants with static lifetime, so the table can be
// constexpr and owns nothing.
struct EntryShape {
    const char16_t* key;
    const char16_t* name;
    Holds holds;
};

// Order matters twice: Register writes from top to bottom, and CorrectAtStart pairs each row with
// the built entry at the same index. A row under a new key also needs that key, and any parents
// made for it, in kKeysDeepestFirst, or removal leaves them behind.
constexpr EntryShape kEntries[] = {
    {QUILLMERE_PROGID_KEY, u"", Holds::DisplayName},
    {QUILLMERE_PROGID_KEY, u"URL Protocol", Holds::Nothing},
    {QUILLMERE_PROGID_KEY u"\\Application", u"ApplicationName", Holds::DisplayName},
    {QUILLMERE_PROGID_KEY u"\\Application", u"ApplicationDescription", Holds::Description},
    {QUILLMERE_PROGID_KEY u"\\Application", u"ApplicationIcon", Holds::Icon},
    {QUILLMERE_PROGID_KEY u"\\DefaultIcon", u"", Holds::Icon},
    {kProgIdCommandKey, u"", Holds::LinkCommand},
    {QUILLMERE_BROWSER_KEY, u"", Holds::DisplayName},
    {QUILLMERE_BROWSER_KEY u"\\DefaultIcon", u"", Holds::Icon},
    {kBrowserCommandKey, u"", Holds::BrowserCommand},
    {kCapabilitiesKey, u"ApplicationName", Holds::DisplayName},
    {kCapabilitiesKey, u"ApplicationDescription", Holds::Description},
    {kCapabilitiesKey, u"ApplicationIcon", Holds::Icon},
    {QUILLMERE_BROWSER_KEY u"\\Capabilities\\URLAssociations", u"http", Holds::ProgId},
    {QUILLMERE_BROWSER_KEY u"\\Capabilities\\URLAssociations", u"https", Holds::ProgId},
    {kRegisteredApplicationsKey, kRegisteredBrowserName, Holds::Capabilities},
};

// A key goes only when it is empty, so children stand before their parents. The shell and
// shell\open keys hold no value of their own but are listed as parents of command.
// RegisteredApplications is absent because other programs list themselves there too; only this
// program's value in it is deleted.
constexpr const char16_t* kKeysDeepestFirst[] = {
    kProgIdCommandKey,
    QUILLMERE_PROGID_KEY u"\\shell\\open",
    QUILLMERE_PROGID_KEY u"\\shell",
    QUILLMERE_PROGID_KEY u"\\DefaultIcon",
    QUILLMERE_PROGID_KEY u"\\Application",
    QUILLMERE_PROGID_KEY,
    QUILLMERE_BROWSER_KEY u"\\Capabilities\\URLAssociations",
    kCapabilitiesKey,
    kBrowserCommandKey,
    QUILLMERE_BROWSER_KEY u"\\shell\\open",
    QUILLMERE_BROWSER_KEY u"\\shell",
    QUILLMERE_BROWSER_KEY u"\\DefaultIcon",
    QUILLMERE_BROWSER_KEY,
};

#undef QUILLMERE_BROWSER_KEY
#undef QUILLMERE_PROGID_KEY

// A value that names the executable, so a move of the program changes it.
bool NamesTheExecutable(Holds holds) {
    // Display name and description are left out, so a change of language alone rewrites nothing at
    // start.
    return holds == Holds::Icon || holds == Holds::BrowserCommand || holds == Holds::LinkCommand;
}

}  // namespace

// Gives one entry for each table row, in table order, without touching the registry. For
// C:\Q\q.exe the icon becomes C:\Q\q.exe,0, the browser command "C:\Q\q.exe", and the link command
// "C:\Q\q.exe" "%1".
std::vector<RegistryEntry> BrowserRegistrationEntries(const std::u16string& executable,
                                                      const std::u16string& displayName,
                                                      const std::u16string& description) {
    const std::u16string quoted = u"\"" + executable + u"\"";
    std::vector<RegistryEntry> entries;
    entries.reserve(std::size(kEntries));
    for (const EntryShape& shape : kEntries) {
        RegistryEntry& entry = entries.emplace_back(RegistryEntry{shape.key, shape.name, {}});
        switch (shape.holds) {
            case Holds::DisplayName:
                entry.value = displayName;
                break;
            case Holds::Description:
                entry.value = description;
                break;
            case Holds::Icon:
                entry.value = executable + u",0";
                break;
            case Holds::BrowserCommand:
                entry.value = quoted;
                break;
            case Holds::LinkCommand:
                // Windows puts the link in place of %1; the quotes keep it one argument, as those
                // around the path do for a folder with spaces.
                entry.value = quoted + u" \"%1\"";
                break;
            case Holds::ProgId:
                entry.value = kLinkProgId;
                break;
            // The value stays an empty string but is still written: Windows takes the mere
            // presence of URL Protocol as the mark of a link handler.
            case Holds::Nothing:
                break;
            case Holds::Capabilities:
                // A path relative to the hive's root, as RegisteredApplications expects.
                entry.value = kCapabilitiesKey;
                break;
        }
    }
    return entries;
}

std::vector<std::u16string> BrowserRegistrationKeys() {
    return {std::begin(kKeysDeepestFirst), std::end(kKeysDeepestFirst)};
}

// Tests run from the newest build down, so each sees only lower ones. 22621.1555 passes and
// 22621.1554 does not; 22631 passes at any revision; a build between 22000 and 22621 fails.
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
    // Any one of the three is enough, so a partial registration is offered for removal by Toggle
    // instead of being written over.
    return has(kRegisteredApplicationsKey, kRegisteredBrowserName) || has(kProgIdCommandKey, u"") ||
           has(kBrowserCommandKey, u"");
}

bool BrowserRegistration::IsChosenForLinks() {
    // Windows 11's 2025 updates keep the choice in UserChoiceLatest (its ProgId subkey) and stop
    // keeping the older UserChoice up to date, which then may name an earlier choice.
    const auto progId = [this](const std::u16string& key) {
        return registry_.RegistryString(RegistryRoot::CurrentUser,
                                        std::u16string(kHttpsChoice) + key, u"ProgId",
                                        kLongestValue);
    };
    // The first place that holds a value decides, even when it names another program; the older
    // ones are read only if it is absent.
    std::optional<std::u16string> chosen = progId(u"UserChoiceLatest\\ProgId");
    if (!chosen) chosen = progId(u"UserChoiceLatest");
    if (!chosen) chosen = progId(u"UserChoice");
    return chosen && EqualsIgnoringCase(*chosen, kLinkProgId);
}

// Stops at the first refusal and leaves what it wrote so far; the caller clears that with Remove.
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
    // Keys come after the values, since a key still holding a value is not empty. The call stands
    // left of && so that it runs even after an earlier refusal.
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

// Any answer but Yes, closing the box included, leaves the registration as it is.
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
    // Asked once, so the text shown and the page opened agree.
    const bool atTheApplication = DefaultAppsOpenAtAnApplication();
    // Told before Settings comes up, so the box is not left behind it.
    ShowInformation(dialogs_, owner,
                    Text(atTheApplication ? TextId::RegisteredChooseInApplicationPage
                                          : TextId::RegisteredChooseInDefaultApps));
    // The name after registeredAppUser must match the value name written under
    // RegisteredApplications, hence the shared constant.
    const std::u16string address =
        atTheApplication
            ? std::u16string(u"ms-settings:defaultapps?registeredAppUser=") + kRegisteredBrowserName
            : std::u16string(u"ms-settings:defaultapps");
    // A refusal is told by the start itself.
    (void)OpenForUser(desktop_, owner, address);
}

bool BrowserRegistration::DefaultAppsOpenAtAnApplication() {
    const std::optional<std::u16string> build = registry_.RegistryString(
        RegistryRoot::LocalMachine, kWindowsVersionKey, u"CurrentBuildNumber", 16);
    // The build number is stored as text; an absent, empty or non-digit value falls back to the
    // general Default apps page.
    if (!build || build->empty() || !std::all_of(build->begin(), build->end(), [](char16_t c) {
            return c >= u'0' && c <= u'9';
        }))
        return false;
    std::uint32_t number = 0;
    for (const char16_t digit : *build) {
        // Checked before multiplying: from at most 100,000,000 the next step gives at most
        // 1,000,000,009, which fits in 32 bits.
        if (number > 100'000'000) return false;
        number = number * 10 + static_cast<std::uint32_t>(digit - u'0');
    }
    // An unreadable revision counts as 0, which fails 22000 and 22621 but does not matter from
    // 22631 on.
    const std::uint32_t revision =
        registry_.RegistryNumber(RegistryRoot::LocalMachine, kWindowsVersionKey, u"UBR")
            .value_or(0);
    return OpensDefaultAppsAtAnApplication(number, revision);
}

void BrowserRegistration::CorrectAtStart() {
    if (!IsRegistered()) return;
    const std::vector<RegistryEntry> entries = Entries();
    bool corrected = true;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Relies on entries and kEntries running in step, one entry per row.
        if (!NamesTheExecutable(kEntries[i].holds)) continue;
        const RegistryEntry& entry = entries[i];
        const std::optional<std::u16string> stored = registry_.RegistryString(
            RegistryRoot::CurrentUser, entry.key, entry.name, kLongestValue);
        // A value the user took away stays away; only one naming another place is put right.
        if (!stored || *stored == entry.value) continue;
        // The write stands before && so that one refusal does not stop the remaining corrections;
        // a single box then tells of any number of failures.
        corrected =
            registry_.WriteUserRegistryString(entry.key, entry.name, entry.value) && corrected;
    }
    if (!corrected)
        dialogs_.ShowMessageBox(settingsWindow_.Handle(),
                                Text(TextId::RegistrationCorrectionFailed),
                                Text(TextId::ProductName), mb::kIconError);
}

}  // namespace quillmere
