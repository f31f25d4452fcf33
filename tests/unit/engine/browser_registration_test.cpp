/*
 * Checks how the program registers itself for the current user as a browser for web links, removes
 * that registration, and corrects it at start-up. One command does both: it registers when there
 * is no registration, and otherwise asks and then removes. Most tests compare the user's whole
 * registry with a snapshot taken earlier, with the expected keys laid over it, so a stray key
 * fails them just as a missing one does. The start-up tests plant a registration first, start the
 * program and look at what changed.
 */
#include "engine/browser_registration.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/texts.h"
#include "start_up_fixture.h"

namespace quillmere::testing {
namespace {

using Contents = fakes::FakeRegistry::Contents;
constexpr auto kUser = RegistryRoot::CurrentUser;

constexpr char16_t kExe[] = u"C:\\Quillmere\\Quillmere.exe";  // the fake's own image
constexpr char16_t kChoice[] =
    u"Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\https\\";
constexpr char16_t kWindowsVersion[] = u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

// What Windows is to find for the program at `exe`, written out as a reader of the registry sees
// it, key by key.
Contents RegistrationOf(const std::u16string& exe) {
    const std::u16string name = Text(TextId::ProductName);
    const std::u16string description = Text(TextId::BrowserDescription);
    // The ",0" is the usual Windows form for the first icon inside the file.
    const std::u16string icon = exe + u",0";
    const std::u16string browser = u"Software\\Clients\\StartMenuInternet\\Quillmere";
    const std::u16string progId = u"Software\\Classes\\QuillmereURL";
    // The entries form a chain: the value under RegisteredApplications names the Capabilities key,
    // its URLAssociations name the class QuillmereURL, and that class's command receives the
    // address as "%1". The browser's own command takes no address. Keys without values, such as
    // "shell", are listed too, because the comparison covers keys as well as values.
    return {
        {progId, {{u"", name}, {u"URL Protocol", u""}}},
        {progId + u"\\Application",
         {{u"ApplicationName", name},
          {u"ApplicationDescription", description},
          {u"ApplicationIcon", icon}}},
        {progId + u"\\DefaultIcon", {{u"", icon}}},
        {progId + u"\\shell", {}},
        {progId + u"\\shell\\open", {}},
        {progId + u"\\shell\\open\\command", {{u"", u"\"" + exe + u"\" \"%1\""}}},
        {browser, {{u"", name}}},
        {browser + u"\\DefaultIcon", {{u"", icon}}},
        {browser + u"\\shell", {}},
        {browser + u"\\shell\\open", {}},
        {browser + u"\\shell\\open\\command", {{u"", u"\"" + exe + u"\""}}},
        {browser + u"\\Capabilities",
         {{u"ApplicationName", name},
          {u"ApplicationDescription", description},
          {u"ApplicationIcon", icon}}},
        {browser + u"\\Capabilities\\URLAssociations",
         {{u"http", u"QuillmereURL"}, {u"https", u"QuillmereURL"}}},
        {u"Software\\RegisteredApplications", {{u"Quillmere", browser + u"\\Capabilities"}}},
    };
}

// `base` with `added` laid over it, key by key and value by value.
Contents With(Contents base, const Contents& added) {
    // Only values named in `added` are replaced; others under the same key stay.
    // RegisteredApplications therefore ends up with both "Other Browser" and "Quillmere".
    for (const auto& [key, values] : added)
        for (const auto& [name, value] : values) base[key][name] = value;
    // A key without values never reaches the inner loop above, so it is created here; otherwise
    // "shell" and "shell\open" would be missing from the expected contents.
    for (const auto& [key, values] : added) (void)base[key];
    return base;
}

// Keys a user's registry holds before Quillmere registers: another browser, another program's
// registered application, the user's own choice of browser, and the folders above them.
class RegistrationFixture : public RegisteredBrowsersFixture {
  protected:
    RegistrationFixture() {
        desktop.SetRegistryString(kUser, u"Software\\Clients\\StartMenuInternet\\Other Browser",
                                  u"", u"Other Browser");
        // This key is shared with other programs: a removal may take out Quillmere's value but not
        // the key or this value.
        desktop.SetRegistryString(
            kUser, u"Software\\RegisteredApplications", u"Other Browser",
            u"Software\\Clients\\StartMenuInternet\\Other Browser\\Capabilities");
        desktop.SetRegistryString(kUser, std::u16string(kChoice) + u"UserChoice", u"ProgId",
                                  u"OtherBrowserURL");
        // Created up front so that it belongs to the snapshot, and a removal that also deleted
        // this common folder would show as a difference.
        desktop.CreateRegistryKey(kUser, u"Software\\Classes");
        // Taken after the last of the foreign keys is written; whatever differs from it later was
        // put there by the test or the program.
        before = desktop.RegistryContents(kUser);
        // Launches go into the same journal as the messages, which lets a test check the order
        // between the two kinds.
        desktop.onShellLaunch = [this](const fakes::ShellLaunch& launch) {
            journal.push_back("open: " + Utf16ToUtf8(launch.file));
        };
        // Drops what the set-up itself caused, so that a test sees its own messages and journal
        // lines only.
        journal.clear();
        desktop.shownMessages.clear();
    }

    // The build is stored as text and the revision as a number, so a build that is not a number
    // can be tried as well.
    void SetWindowsBuild(const std::u16string& build, std::uint32_t revision) {
        desktop.SetRegistryString(RegistryRoot::LocalMachine, kWindowsVersion,
                                  u"CurrentBuildNumber", build);
        desktop.SetRegistryNumber(RegistryRoot::LocalMachine, kWindowsVersion, u"UBR", revision);
    }
    void ChooseTheMenuItem() { parts.menu.Choose(MenuCommand::BrowserForLinks); }
    // The tick is read from the menu as shown, so the menu is opened first to take in the registry
    // as it is now.
    bool Checked() {
        (void)program.OnTrayMenu({0, 0});
        return menuView.Shown(MenuCommand::BrowserForLinks).checked;
    }

    Contents before;
};

TEST_F(RegistrationFixture, MenuItemRegistersExactlyTheBrowsersKeysThenTellsAndOpensDefaultApps) {
    ChooseTheMenuItem();
    EXPECT_EQ(desktop.RegistryContents(kUser), With(before, RegistrationOf(kExe)));
    // The message has to come before the page opens, since it tells the user what to do there.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "message: " + Utf16ToUtf8(Text(TextId::RegisteredChooseInDefaultApps)),
                           "open: ms-settings:defaultapps"}));
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    // Chosen from the tray menu, the message belongs to the icon's window; the settings button has
    // its own window as owner.
    EXPECT_EQ(desktop.shownMessages[0].owner, iconWindow.Handle());
    // Windows alone makes the user's choice: the program only opened the page for it.
    EXPECT_FALSE(Checked());
}

// Default apps opens at the program's own page on the Windows builds that take the parameter.
struct BuildCase {
    const char* name;
    const char16_t* build;  // none: a Windows that says nothing
    std::uint32_t revision;
    bool atTheApplication;
};

class DefaultAppsAddress : public RegistrationFixture,
                           public ::testing::WithParamInterface<BuildCase> {};

TEST_P(DefaultAppsAddress, FollowsTheWindowsBuild) {
    // Without a build nothing is written, so the program finds no version values at all.
    if (GetParam().build) SetWindowsBuild(GetParam().build, GetParam().revision);
    ChooseTheMenuItem();
    // Both sizes are asserted before element 0 is read, and a second launch or message would fail
    // here too.
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].file,
              GetParam().atTheApplication ? u"ms-settings:defaultapps?registeredAppUser=Quillmere"
                                          : u"ms-settings:defaultapps");
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text,
              Text(GetParam().atTheApplication ? TextId::RegisteredChooseInApplicationPage
                                               : TextId::RegisteredChooseInDefaultApps));
}

// The revision counts only together with its build. 22000 needs 1817 and 22621 needs 1555, with
// the number just below each tried as well; 22631 passes with revision 0, while 19045 fails even
// with 5000. "22631a" must not be read as 22631: the whole text has to be a number.
INSTANTIATE_TEST_SUITE_P(
    Builds, DefaultAppsAddress,
    ::testing::Values(BuildCase{"Unknown", nullptr, 0, false},
                      BuildCase{"Windows10", u"19045", 5000, false},
                      BuildCase{"Windows11_21H2_Before", u"22000", 1816, false},
                      BuildCase{"Windows11_21H2_April2023", u"22000", 1817, true},
                      BuildCase{"Windows11_22H2_Before", u"22621", 1554, false},
                      BuildCase{"Windows11_22H2_April2023", u"22621", 1555, true},
                      BuildCase{"Windows11_22H2_Enablement", u"22623", 1555, true},
                      BuildCase{"Windows11_23H2", u"22631", 0, true},
                      BuildCase{"Windows11_24H2", u"26100", 0, true},
                      BuildCase{"NotANumber", u"22631a", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistrationFixture, ChoosingItAgainRemovesExactlyWhatItWroteWhenTheUserSaysYes) {
    ChooseTheMenuItem();
    // Meanwhile another program lists one more scheme under Quillmere's capabilities.
    desktop.SetRegistryString(
        kUser, u"Software\\Clients\\StartMenuInternet\\Quillmere\\Capabilities\\URLAssociations",
        u"ftp", u"SomeoneElse.ftp");
    desktop.shownMessages.clear();

    // The answer has to be in place before the choice, because the question is asked and answered
    // within that call.
    desktop.messageBoxAnswers = {mb::kIdNo};
    ChooseTheMenuItem();
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::RemoveRegistrationQuestion));
    EXPECT_EQ(desktop.shownMessages[0].flags, mb::kYesNo | mb::kIconQuestion);
    // After a No the registration must still stand, which the next choice depends on: it would
    // otherwise register instead of asking.
    EXPECT_TRUE(parts.browserRegistration.IsRegistered());

    desktop.messageBoxAnswers = {mb::kIdYes};
    ChooseTheMenuItem();
    // The last message is taken because the question comes before it in the list.
    EXPECT_EQ(desktop.shownMessages.back().text, Text(TextId::RegistrationRemoved));
    // The other program's value stays, and with it the keys that hold it.
    const std::u16string capabilities =
        u"Software\\Clients\\StartMenuInternet\\Quillmere\\Capabilities";
    // The two upper keys are expected empty: the names, icons, http and https are gone, and the
    // keys remain only as the path down to the ftp value.
    EXPECT_EQ(
        desktop.RegistryContents(kUser),
        With(before, {{u"Software\\Clients\\StartMenuInternet\\Quillmere", {}},
                      {capabilities, {}},
                      {capabilities + u"\\URLAssociations", {{u"ftp", u"SomeoneElse.ftp"}}}}));
    EXPECT_EQ(desktop.shellLaunches.size(), 1u);  // Default apps, at the registration only
}

TEST_F(RegistrationFixture, RemovalLeavesNothingOfItsOwnBehind) {
    ChooseTheMenuItem();
    desktop.messageBoxAnswers = {mb::kIdYes};
    ChooseTheMenuItem();
    // Equality works both ways: no key of the program's remains, and the other browser's keys and
    // the empty Software\Classes folder are still there.
    EXPECT_EQ(desktop.RegistryContents(kUser), before);
    EXPECT_FALSE(parts.browserRegistration.IsRegistered());
}

TEST_F(RegistrationFixture, RefusedRegistrationIsToldAndLeavesNoHalfOfItBehind) {
    // The last write of all, the value that lists the program, is refused.
    desktop.registryWritesFailUnder = u"Software\\RegisteredApplications";
    ChooseTheMenuItem();
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::RegisterAsBrowserFailed));
    EXPECT_EQ(desktop.shownMessages[0].flags, mb::kIconError);
    // A failed registration must not send the user to Default apps, where there would be nothing
    // to choose.
    EXPECT_TRUE(desktop.shellLaunches.empty());
    // The other keys had already been written when the refusal came, so matching the snapshot
    // means they were taken back.
    EXPECT_EQ(desktop.RegistryContents(kUser), before);
}

TEST_F(RegistrationFixture, RefusedRemovalIsToldAndTakesAwayWhatItCan) {
    ChooseTheMenuItem();
    // Set after the registration, which would otherwise fail itself. It makes the class key resist
    // removal while the browser key can still go.
    desktop.registryWritesFailUnder = u"Software\\Classes\\QuillmereURL";
    desktop.messageBoxAnswers = {mb::kIdYes};
    ChooseTheMenuItem();
    EXPECT_EQ(desktop.shownMessages.back().text, Text(TextId::RemoveRegistrationFailed));
    const Contents left = desktop.RegistryContents(kUser);
    // The refusal under one key must not stop the removal of the others: this key goes although
    // the class stays.
    EXPECT_FALSE(left.contains(u"Software\\Clients\\StartMenuInternet\\Quillmere"));
    EXPECT_TRUE(left.contains(u"Software\\Classes\\QuillmereURL\\shell\\open\\command"));
    // Still registered in part: the next choice offers the removal again.
    EXPECT_TRUE(parts.browserRegistration.IsRegistered());
}

// The tick follows Windows' record of the user's choice: the current one when it is there, the
// older one otherwise.
struct ChoiceCase {
    const char* name;
    const char16_t* latestProgIdKey;  // UserChoiceLatest\ProgId's ProgId
    const char16_t* latest;           // UserChoiceLatest's own ProgId
    const char16_t* older;            // UserChoice's ProgId
    bool checked;
};

class ChosenForLinks : public RegistrationFixture,
                       public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChosenForLinks, IsReadFromTheLatestChoiceThenTheOlderOne) {
    const auto set = [this](const std::u16string& key, const char16_t* value) {
        // A null case leaves the value out altogether, which is how a missing record is told from
        // one that names another browser.
        if (value)
            desktop.SetRegistryString(kUser, std::u16string(kChoice) + key, u"ProgId", value);
    };
    set(u"UserChoiceLatest\\ProgId", GetParam().latestProgIdKey);
    set(u"UserChoiceLatest", GetParam().latest);
    set(u"UserChoice", GetParam().older);
    EXPECT_EQ(Checked(), GetParam().checked);
}

// The newer record decides whenever it exists, in either of its two places: with ChromeHTML there,
// an older QuillmereURL gives no tick, and the other way round it does. Case is ignored, so
// "quillmereurl" counts as the program's own. With no record at all there is no tick.
INSTANTIATE_TEST_SUITE_P(
    Records, ChosenForLinks,
    ::testing::Values(
        ChoiceCase{"OlderOnly", nullptr, nullptr, u"QuillmereURL", true},
        ChoiceCase{"OlderOnlyOtherCase", nullptr, nullptr, u"quillmereurl", true},
        ChoiceCase{"OlderNamesAnother", nullptr, nullptr, u"ChromeHTML", false},
        ChoiceCase{"LatestWinsOverAStaleOlder", u"QuillmereURL", nullptr, u"MSEdgeHTM", true},
        ChoiceCase{"LatestChoseAnother", u"ChromeHTML", nullptr, u"QuillmereURL", false},
        ChoiceCase{"LatestAsAValueOfItsKey", nullptr, u"QuillmereURL", u"MSEdgeHTM", true},
        ChoiceCase{"None", nullptr, nullptr, nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistrationFixture, SettingsButtonDoesWhatTheMenuItemDoesOverTheSettingsWindow) {
    settingsEvents.OnBrowserForLinksButton();
    EXPECT_EQ(desktop.RegistryContents(kUser), With(before, RegistrationOf(kExe)));
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    // Here the settings window owns the message, unlike the same command chosen from the tray
    // menu.
    EXPECT_EQ(desktop.shownMessages[0].owner, view.Handle());
    desktop.messageBoxAnswers = {mb::kIdYes};
    // The second press finds the registration and takes the removal road, answered with the Yes
    // set above.
    settingsEvents.OnBrowserForLinksButton();
    EXPECT_EQ(desktop.RegistryContents(kUser), before);
}

// The start, with the registration a copy of the program left at another place.
class RegistrationAtStart : public StartUpFixture {
  protected:
    // Writes the keys straight into the fake registry, as if another copy had registered from
    // `exe`; it must run before the start. Each key is created on its own first, so that those
    // without values exist too.
    void Register(const std::u16string& exe) {
        for (const auto& [key, values] : RegistrationOf(exe)) {
            desktop.CreateRegistryKey(kUser, key);
            for (const auto& [name, value] : values)
                desktop.SetRegistryString(kUser, key, name, value);
        }
    }
    void StartRunning() {
        Start();
        // These starts have no browsers set up, so the request to register two is expected and is
        // taken out. Other messages stay in the list for the tests to count.
        desktop.shownMessages.erase(
            std::remove_if(desktop.shownMessages.begin(), desktop.shownMessages.end(),
                           [](const fakes::ShownMessage& shown) {
                               return shown.text == Text(TextId::RegisterTwoBrowsers);
                           }),
            desktop.shownMessages.end());
    }
};

TEST_F(RegistrationAtStart, ProgramMovedSinceItRegisteredPutsItsOwnCommandAndIconsRight) {
    Register(u"D:\\Old place\\Quillmere.exe");
    // Another browser's key that names the old place is no concern of the program's.
    desktop.SetRegistryString(kUser,
                              u"Software\\Clients\\StartMenuInternet\\Other\\shell\\open\\command",
                              u"", u"\"D:\\Old place\\Quillmere.exe\"");
    // The snapshot already holds the foreign key naming the old place, so the comparison below
    // also requires that key to be left alone.
    const Contents before = desktop.RegistryContents(kUser);
    StartRunning();
    // Laying the new registration over the snapshot replaces exactly the values that named D:\Old
    // place; the rest already match.
    EXPECT_EQ(desktop.RegistryContents(kUser), With(before, RegistrationOf(kExe)));
    EXPECT_TRUE(desktop.shownMessages.empty());
}

TEST_F(RegistrationAtStart, WritesNothingWhenUnregisteredOrInPlace) {
    // Another program's entry in the shared key must not be taken for a registration of
    // Quillmere's.
    desktop.SetRegistryString(kUser, u"Software\\RegisteredApplications", u"Other", u"x");
    const Contents unregistered = desktop.RegistryContents(kUser);
    StartRunning();
    EXPECT_EQ(desktop.RegistryContents(kUser), unregistered);
}

TEST_F(RegistrationAtStart, RegistrationInPlaceIsLeftAsItIs) {
    Register(kExe);
    const Contents registered = desktop.RegistryContents(kUser);
    // Comparing contents cannot reveal a write of an identical value; with writes refused, such an
    // attempt would show up as a message.
    desktop.registryWritesFail = true;  // a write at all would be told
    StartRunning();
    EXPECT_EQ(desktop.RegistryContents(kUser), registered);
    EXPECT_TRUE(desktop.shownMessages.empty());
}

TEST_F(RegistrationAtStart, ValueTheUserTookAwayStaysAwayAndARefusalIsToldOnce) {
    Register(u"D:\\Old\\Quillmere.exe");
    (void)desktop.DeleteUserRegistryValue(u"Software\\Classes\\QuillmereURL\\DefaultIcon", u"");
    // Only the half under Software\Clients is refused, so one start shows both a correction that
    // works and one that fails.
    desktop.registryWritesFailUnder = u"Software\\Clients";
    StartRunning();
    EXPECT_EQ(*desktop.RegistryString(
                  kUser, u"Software\\Classes\\QuillmereURL\\shell\\open\\command", u"", 100),
              u"\"C:\\Quillmere\\Quillmere.exe\" \"%1\"");
    // The correction changes values that exist and does not bring back a missing one, so the icon
    // deleted above stays absent.
    EXPECT_EQ(
        desktop.RegistryString(kUser, u"Software\\Classes\\QuillmereURL\\DefaultIcon", u"", 100),
        std::nullopt);
    // Three values under the refused key name the old place, namely the command and two icons, yet
    // the user gets a single message.
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::RegistrationCorrectionFailed));
    EXPECT_EQ(desktop.shownMessages[0].owner, view.Handle());
}

}  // namespace
}  // namespace quillmere::testing
