/*
 * Checks what becomes of a browser slot's launch options, which are a profile, a private window
 * switch and extra arguments. The config tests write an ini text, start the program on a fake
 * desktop, change slots and save, then look at the file itself or at a second start fed with its
 * bytes. The settings tests call the window's handlers and read the slots and captions back. The
 * last tests put Chrome in two slots and read the messages shown and the shell launches. Installed
 * browsers and the config text must be in place before the start, and recorded messages or
 * launches are cleared before the step whose output is counted.
 */
#include <gtest/gtest.h>

#include "component_fixture.h"
#include "core/launch_command.h"
#include "settings/config_schema.h"

namespace quillmere::testing {
namespace {

constexpr char16_t kChrome[] = u"C:\\Browsers\\Google\\Chrome\\Application\\chrome.exe";
constexpr char16_t kFirefox[] = u"C:\\Browsers\\Mozilla Firefox\\firefox.exe";
constexpr char16_t kUrl[] = u"https://example.com/page?a=1";

// ---- Config.ini ----------------------------------------------------------------------------

using SlotOptionsStored = StartUpFixture;

// The program started again on the file the first run left.
struct SecondStart : StartUpFixture {
    // GoogleTest leaves TestBody pure virtual, so without this empty override the fixture could
    // not be created as a local variable inside another test. The using lines make the members
    // that the outer test calls public.
    void TestBody() override {}
    using StartUpFixture::ConfigPath;
    using StartUpFixture::desktop;
    using StartUpFixture::Slots;
    using StartUpFixture::Start;
};

TEST_F(SlotOptionsStored, RoundTripKeepsEveryOptionExactly) {
    InstallBrowser(kChrome);
    InstallBrowser(kFirefox);
    InstallBrowser(kBrowserA);
    WriteConfig(std::u16string(u"[ToBrowser0]\r\nExeName=") + kChrome +
                u"\r\n[ToBrowser1]\r\nExeName=" + kFirefox + u"\r\n[ToBrowser2]\r\nExeName=" +
                kBrowserA + u"\r\n");
    Start();
    // Blanks at both ends, inner quotes and non-ASCII text: a reader that trims the value, or a
    // file encoding that cannot hold the characters, would change it.
    const LaunchOptions chrome{.profile = u" 仕事 \"A\" 用 ", .privateWindow = true};
    // The value itself begins and ends with a quote, as the arguments below do, so stripping one
    // outer pair on reading would lose characters that belong to it.
    const LaunchOptions firefox{.profile = u"'quoted'"};
    const LaunchOptions other{.extraArguments = u"\"--title=a b\" -x\\\"y\""};
    Slots().SetOptions(0, chrome);
    Slots().SetOptions(1, firefox);
    Slots().SetOptions(2, other);
    SaveAllOnExit();

    SecondStart again;
    // The second start has a desktop of its own with its own files, so the bytes are copied across
    // before Start reads them. The dereference relies on SaveAllOnExit having written the file.
    again.desktop.WriteHostFile(again.ConfigPath(), *desktop.ReadFileBytes(ConfigPath()));
    again.Start();
    EXPECT_EQ(again.Slots().At(0).options, chrome);
    EXPECT_EQ(again.Slots().At(1).options, firefox);
    EXPECT_EQ(again.Slots().At(2).options, other);
    // Slot 3 has no section in the file, so nothing from the other slots may spill into it.
    EXPECT_TRUE(again.Slots().At(3).options.Empty());
}

// A file of an older version, or of a user who never sets options, gets no new keys; a cleared
// option takes its key away, so the next start does not bring it back.
TEST_F(SlotOptionsStored, KeysAreWrittenOnlyWhileTheirOptionIsSet) {
    InstallBrowser(kChrome);
    WriteConfig(std::u16string(u"[ToBrowser0]\r\nExeName=") + kChrome +
                u"\r\nBrowserName=Chrome\r\nProfile=Profile 1\r\nPrivateWindow=1\r\n"
                u"Arguments=--kiosk\r\n");
    Start();
    // All three keys are loaded for Chrome, even the arguments, which do not count as an option it
    // takes when it is registered again further down.
    EXPECT_EQ(Slots().At(0).options, (LaunchOptions{u"Profile 1", true, u"--kiosk"}));
    // SetOptions replaces the whole set: the members not named here fall back to an empty profile
    // and no private window, which is what clears those two keys.
    Slots().SetOptions(0, {.extraArguments = u"--kiosk"});
    SaveAllOnExit();

    const IniDocument ini = ReadConfig();
    // Find tells a missing key from one stored with an empty value; ReadString with a default
    // could not.
    EXPECT_EQ(ini.Find(u"ToBrowser0", u"Profile"), std::nullopt);
    EXPECT_EQ(ini.Find(u"ToBrowser0", u"PrivateWindow"), std::nullopt);
    EXPECT_EQ(ini.ReadString(u"ToBrowser0", u"Arguments", u""), u"--kiosk");
    // Slots 1 to 5 had no options in the file, so the save must not add empty keys for them.
    for (int slot = 1; slot < 6; ++slot) {
        const std::u16string section = u"ToBrowser" + Utf8ToUtf16(std::to_string(slot));
        for (const char16_t* key : {u"Profile", u"PrivateWindow", u"Arguments"})
            EXPECT_EQ(ini.Find(section, key), std::nullopt) << Utf16ToUtf8(section);
    }
}

// What the user stored and the program only read goes back as it was: a value longer than the
// readers take, a NUL, an unreadable switch.
struct StoredLineCase {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    // The whole "Key=value" line without its line break, which the test adds.
    std::u16string line;
};

class StoredLineSurvives : public StartUpFixture,
                           public ::testing::WithParamInterface<StoredLineCase> {};

TEST_P(StoredLineSurvives, AStartAndAnExitUnchanged) {
    InstallBrowser(kChrome);
    InstallBrowser(kBrowserA);
    // The same line goes under Chrome and under an unknown browser, so it has to survive whichever
    // kind of options the slot's browser takes.
    WriteConfig(std::u16string(u"[ToBrowser0]\r\nExeName=") + kChrome +
                u"\r\nBrowserName=Chrome\r\n" + GetParam().line + u"\r\n[ToBrowser1]\r\nExeName=" +
                kBrowserA + u"\r\nBrowserName=A\r\n" + GetParam().line + u"\r\n");
    Start();
    SaveAllOnExit();

    // The file is searched as raw text, since the ini readers could shorten or reinterpret the
    // very value that must come back unchanged.
    const std::u16string text = DecodeIniBytes(*desktop.ReadFileBytes(ConfigPath()),
                                               [](const std::string&) { return std::u16string(); });
    // The line break is part of the search, so a value with its end cut off does not match. The
    // second search starts one unit after the first hit and so can find only the other slot's
    // copy.
    const std::size_t first = text.find(GetParam().line + u"\r\n");
    ASSERT_NE(first, std::u16string::npos);
    EXPECT_NE(text.find(GetParam().line + u"\r\n", first + 1), std::u16string::npos);
}

// 40000 units exceed the 32,767 characters Windows allows a command line, while 32003 stay below
// it. The NUL case passes its length, 8 for "Profile=" plus 5 for "wo", NUL and "rk", making 13;
// without it the string would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredLineSurvives,
    ::testing::Values(StoredLineCase{"LongProfile", u"Profile=" + std::u16string(3003, u'p')},
                      StoredLineCase{"LongArguments", u"Arguments=" + std::u16string(32003, u'a')},
                      StoredLineCase{"ArgumentsPastACommandLine",
                                     u"Arguments=" + std::u16string(40000, u'a')},
                      StoredLineCase{"PrivateWindowInWords", u"PrivateWindow=yes"},
                      StoredLineCase{"NulInAProfile", std::u16string(u"Profile=wo\0rk", 13)},
                      StoredLineCase{"QuotedBlanks", u"Profile=\"\""},
                      StoredLineCase{"UnknownLongKey", u"Comment=" + std::u16string(3000, u'c')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlotOptionsStored, ALongProfileTypedInItsFieldComesBackWhole) {
    InstallBrowser(kChrome);
    InstallBrowser(kBrowserA);
    WriteConfig(std::u16string(u"[ToBrowser0]\r\nExeName=") + kChrome +
                u"\r\n[ToBrowser1]\r\nExeName=" + kBrowserA + u"\r\n");
    Start();
    const LaunchOptions chrome{.profile = std::u16string(5000, u'仕')};
    // Exactly kMaxLaunchOptionText units: the bound is inclusive, so a value of that length is
    // kept whole.
    const LaunchOptions other{.extraArguments = std::u16string(config::kMaxLaunchOptionText, u'x')};
    Slots().SetOptions(0, chrome);
    Slots().SetOptions(1, other);
    SaveAllOnExit();

    SecondStart again;
    again.desktop.WriteHostFile(again.ConfigPath(), *desktop.ReadFileBytes(ConfigPath()));
    again.Start();
    EXPECT_EQ(again.Slots().At(0).options, chrome);
    EXPECT_EQ(again.Slots().At(1).options, other);
}

// ---- The settings window -------------------------------------------------------------------

// Slot 0 Chrome, slot 1 an unknown browser, slot 2 the Edge app, slot 3 empty.
class SlotOptionsEdited : public SettingsWindowComponents {
  protected:
    // Loading happens in the constructor, so each test's first handler call already meets filled
    // slots. The Edge app is stored by a name in ExeName where the others have a path.
    SlotOptionsEdited() {
        InstallBrowser(kChrome);
        InstallBrowser(kBrowserA);
        LoadAsTheStartDoes(std::u16string(u"[ToBrowser0]\r\nExeName=") + kChrome +
                           u"\r\nBrowserName=Chrome\r\n[ToBrowser1]\r\nExeName=" + kBrowserA +
                           u"\r\nBrowserName=A\r\n[ToBrowser2]\r\nExeName=Microsoft Edge\r\n"
                           u"BrowserName=Edge\r\n");
    }
};

// One text field serves every slot, and the slot's browser decides where the text goes: to the
// profile for Chrome, to the extra arguments for an unknown browser, nowhere for the Edge app. An
// empty slot keeps it as a profile. Extra arguments do not show in the caption, so slot 1 stays
// "A".
TEST_F(SlotOptionsEdited, FieldEditsWhatTheBrowserTakesAndTheCaptionNamesIt) {
    handlers.OnLaunchOptionsTyped(0, u"Profile 1");
    handlers.OnPrivateWindowChosen(0, true);
    handlers.OnLaunchOptionsTyped(1, u"--new-window");
    handlers.OnPrivateWindowChosen(1, true);         // an unknown browser has no private window
    handlers.OnLaunchOptionsTyped(2, u"Profile 1");  // nor options on the Edge app's road
    handlers.OnPrivateWindowChosen(2, true);
    handlers.OnLaunchOptionsTyped(3, u"Work");  // given before the browser is registered

    EXPECT_EQ(Slots().At(0).options, (LaunchOptions{u"Profile 1", true, u""}));
    EXPECT_EQ(Slots().At(1).options, (LaunchOptions{u"", false, u"--new-window"}));
    EXPECT_TRUE(Slots().At(2).options.Empty());
    EXPECT_EQ(Slots().At(3).options.profile, u"Work");
    EXPECT_EQ(Slots().Caption(0), u"Chrome (Profile 1・プライベート)");
    EXPECT_EQ(Slots().Caption(1), u"A");
    EXPECT_EQ(Slots().Caption(2), u"Edge");
    // The fallback choice shows the new caption at once.
    EXPECT_EQ(view.fallbackChoices.at(0), u"Chrome (Profile 1・プライベート)");

    // A name that says the profile already is not repeated.
    handlers.OnBrowserNameChanged(0, u"Chrome Profile 1");
    // With the private window off only the profile is left to add, and the name already contains
    // "Profile 1".
    handlers.OnPrivateWindowChosen(0, false);
    EXPECT_EQ(Slots().Caption(0), u"Chrome Profile 1");
    // Nor is one qualified in brackets, as the picker names a profile by the name it shows.
    handlers.OnBrowserNameChanged(0, u"Google Chrome (家)");
    // The private window is on again, yet a name ending in brackets gets neither the profile nor
    // the private mark added.
    handlers.OnPrivateWindowChosen(0, true);
    EXPECT_EQ(Slots().Caption(0), u"Google Chrome (家)");
}

TEST_F(SlotOptionsEdited, ClosingTheWindowWritesThemAndDeletingTheBrowserClearsThem) {
    handlers.OnLaunchOptionsTyped(0, u"Profile 1");
    handlers.OnCloseButton();
    EXPECT_EQ(ReadConfig().ReadString(u"ToBrowser0", u"Profile", u""), u"Profile 1");

    // The answer is queued first because the question is asked, and the slot cleared, within the
    // OnDeleteButton call.
    desktop.messageBoxAnswers.push_back(mb::kIdYes);
    handlers.OnDeleteButton(0);
    EXPECT_TRUE(Slots().At(0).options.Empty());
}

// ---- One browser in several slots ------------------------------------------------------------

struct RegisteringAgain {
    // Printed when a check fails; it has blanks, so it cannot serve as a test name, and the cases
    // are named by index instead.
    const char* what;
    LaunchOptions held;         // slot 3 holds Chrome with these
    LaunchOptions registering;  // slot 4 is given these before Chrome is registered there
    // Expected when both sets of options come to the same thing for Chrome, even if the structs
    // differ.
    bool refused;
};

class SameBrowserRegistered : public RegisteredBrowsersFixture,
                              public ::testing::WithParamInterface<RegisteringAgain> {};

// Registering takes two steps: the button makes slot 4 wait for a browser, then a tick finds the
// Chrome window in front and either takes it or refuses it because of slot 3.
TEST_P(SameBrowserRegistered, RefusedOnlyForTheSameOptions) {
    const RegisteringAgain& c = GetParam();
    InstallBrowser(kChrome);
    Slots().SetExeName(3, kChrome);
    Slots().SetOptions(3, c.held);
    Slots().SetOptions(4, c.registering);
    desktop.shownMessages.clear();

    settingsEvents.OnRegisterButton(4);
    desktop.shownMessages.clear();  // the instruction
    fakes::FakeWindow window;
    window.title = u"page";
    window.rect = {100, 100, 900, 700};
    window.process = desktop.AddProcess({kChrome});
    desktop.SetForeground(desktop.AddWindow(window));
    program.OnTick();

    EXPECT_EQ(Slots().At(4).exeName, c.refused ? u"" : kChrome) << c.what;
    // Only messages from the tick are left to count here: one for a refusal, none when Chrome is
    // accepted. A wrong count ends the test before element 0 is read.
    ASSERT_EQ(desktop.shownMessages.size(), c.refused ? 1u : 0u) << c.what;
    if (c.refused) {
        EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::BrowserAlreadyRegistered));
    }
    // The options given to slot 4 beforehand stay, whether or not the browser was refused.
    EXPECT_EQ(Slots().At(4).options, c.registering) << c.what;
}

// The last case is refused although the structs differ: "--kiosk" is an argument Chrome does not
// take, so both slots would start the same Chrome.
INSTANTIATE_TEST_SUITE_P(
    Cases, SameBrowserRegistered,
    ::testing::Values(
        RegisteringAgain{"both without options", {}, {}, true},
        RegisteringAgain{"another profile", {.profile = u"Profile 1"}, {}, false},
        RegisteringAgain{
            "the same profile", {.profile = u"Profile 1"}, {.profile = u"Profile 1"}, true},
        RegisteringAgain{"a private window", {}, {.privateWindow = true}, false},
        RegisteringAgain{
            "arguments Chrome does not take", {}, {.extraArguments = u"--kiosk"}, true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Slot 3 and slot 4 hold Chrome with two profiles; a Chrome window is in front.
class SameBrowserHandOff : public RegisteredBrowsersFixture {
  protected:
    // The tick lets the program notice the Chrome window in front and remember its slot. Launches
    // are cleared after it, so the tests count from zero.
    SameBrowserHandOff() {
        InstallBrowser(kChrome);
        Slots().SetExeName(3, kChrome);
        Slots().SetOptions(3, {.profile = u"Default"});
        Slots().SetExeName(4, kChrome);
        Slots().SetOptions(4, {.profile = u"Profile 1"});
        source = OpenBrowser(kChrome, {100, 50, 1100, 750});
        program.OnTick();
        desktop.shellLaunches.clear();
    }
    // The Chrome window in front, kept so that a test can see whether it was minimised.
    WindowHandle source = 0;
};

TEST_F(SameBrowserHandOff, IconDocksForTheFirstSlotAndAnotherProfileIsStarted) {
    // Both slots hold the same exe and the window does not tell them apart, so the first matching
    // slot counts as the one in use.
    EXPECT_EQ(LastBrowserSlot(), 3);
    // Hotkeys count from F1 for slot 0, so F1 + 4 is F5, the key of slot 4. Its release is
    // scheduled before Ask, because the launch is checked as soon as Ask returns.
    desktop.SetKeyDown(vk::kF1 + 4, true);
    desktop.PumpMessages();
    desktop.ScheduleKey(desktop.Now() + 50, vk::kF1 + 4, false);

    parts.handOff.Ask(kUrl);

    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].file, kChrome);
    // The quotes enclose the whole switch, since "Profile 1" contains a blank and would otherwise
    // split into two arguments. The address follows as an argument of its own.
    EXPECT_EQ(desktop.shellLaunches[0].parameters,
              u"\"--profile-directory=Profile 1\" " + BrowserUrlArgument(kUrl));
    EXPECT_TRUE(desktop.IsIconic(source));
}

// The list window starts a browser without a page: with its profile all the same.
TEST_F(SameBrowserHandOff, ListWindowStartsTheSlotsProfileWithoutAPage) {
    desktop.InputDirectedAt(fakes::FakeShell::kThisProgram);  // opened from the menu
    parts.browserList.Open();
    // The list picks on a key's release, so no press has to be sent first.
    parts.browserList.OnKeyUp(vk::kF1 + 4);  // its hotkey, pressed in the open list
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    // The exact match also rules out a trailing blank or an empty address argument after the
    // switch.
    EXPECT_EQ(desktop.shellLaunches[0].parameters, u"\"--profile-directory=Profile 1\"");
}

}  // namespace
}  // namespace quillmere::testing
