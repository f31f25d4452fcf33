#include "core/launch_command.h"
#include "core/texts.h"
#include "platform/desktop_shell.h"
#include "start_up_fixture.h"

namespace quillmere::testing {
namespace {

constexpr char16_t kUrl[] = u"https://example.com/page?a=1&b=2";

// Browser A's window is in front and known to the tracker.
class HandOff : public RegisteredBrowsersFixture {
  protected:
    HandOff() {
        source = OpenBrowser(kBrowserA, {100, 50, 1100, 750});
        program.OnTick();  // the tracker records browser A
        desktop.shellLaunches.clear();
        desktop.showWindowCalls.clear();
    }

    void HoldHotkeyUntil(int slot, std::uint32_t releaseAfter) {
        desktop.SetKeyDown(112 + slot, true);
        desktop.PumpMessages();
        desktop.ScheduleKey(desktop.Now() + releaseAfter, 112 + slot, false);
    }
    bool SourceMinimised() { return desktop.IsIconic(source); }

    WindowHandle source = 0;
};

TEST_F(HandOff, HeldHotkeyStartsItsBrowserMinimisesTheSourceAndWaitsForTheRelease) {
    HoldHotkeyUntil(1, 300);
    const std::uint32_t start = desktop.Now();
    iconWindow.Hide();

    parts.handOff.Open(kUrl);

    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].file, kBrowserB);
    EXPECT_EQ(desktop.shellLaunches[0].parameters, BrowserUrlArgument(kUrl));
    EXPECT_EQ(desktop.shellLaunches[0].owner, view.Handle());
    EXPECT_EQ(desktop.shellLaunches[0].show, ShowCommand::ShowNormal);
    EXPECT_TRUE(SourceMinimised());
    EXPECT_TRUE(iconWindow.IsVisible());
    EXPECT_TRUE(desktop.Window(iconWindow.Handle()).topmost);
    EXPECT_EQ(iconWindow.hintHides, 1);
    EXPECT_GE(desktop.Now() - start, 300u);  // waited for the hotkey to be let go
    EXPECT_FALSE(parts.handOff.IsRunning());
}

TEST_F(HandOff, WithoutHotkeyTheNoHotKeyBrowserOpensAndNothingIsAwaited) {
    const std::uint32_t start = desktop.Now();
    parts.handOff.Open(kUrl);
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].file, kBrowserB);
    EXPECT_EQ(desktop.Now(), start);
}

TEST_F(HandOff, TargetThatIsTheSourceBrowserIsNotMinimised) {
    HoldHotkeyUntil(0, 50);
    parts.handOff.Open(kUrl);
    EXPECT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_FALSE(SourceMinimised());
}

TEST_F(HandOff, EmptyTargetSlotDoesNothingAtAll) {
    HoldHotkeyUntil(3, 300);  // slot 3 is empty: the held key names no browser
    parts.options.SetFallbackSlot(3);
    const std::uint32_t start = desktop.Now();
    parts.handOff.Open(kUrl);
    EXPECT_TRUE(desktop.shellLaunches.empty());
    EXPECT_EQ(desktop.Now(), start);
    EXPECT_FALSE(SourceMinimised());
}

TEST_F(HandOff, RejectedTextStartsNothingButStillWaitsForTheHotkey) {
    for (const char16_t* text :
         {u"HTTP://example.com/", u" http://example.com/", u"ftp://x/", u"htt"}) {
        HoldHotkeyUntil(1, 200);
        const std::uint32_t start = desktop.Now();
        parts.handOff.Open(text);
        EXPECT_GE(desktop.Now() - start, 200u);
    }
    EXPECT_TRUE(desktop.shellLaunches.empty());
    EXPECT_FALSE(SourceMinimised());
    EXPECT_TRUE(desktop.shownMessages.empty());
}

TEST_F(HandOff, SecondHandOffDuringTheWaitIsDropped) {
    HoldHotkeyUntil(1, 500);
    desktop.ScheduleAfter(100, [&] { parts.handOff.Open(u"https://second.example/"); });
    parts.handOff.Open(kUrl);
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].parameters, BrowserUrlArgument(kUrl));
}

TEST_F(HandOff, FailedStartIsReportedAndLeavesTheSourceMinimisedAndTheClipboardAlone) {
    parts.options.SetClearsClipboard(true);
    desktop.SetClipboardText(kUrl);
    desktop.shellResults = {2};
    iconWindow.Hide();
    parts.handOff.Open(kUrl);
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_TRUE(desktop.shownMessages[0].plain);
    EXPECT_EQ(desktop.shownMessages[0].text, u"ブラウザ変更に失敗しました。");
    EXPECT_TRUE(SourceMinimised());
    EXPECT_FALSE(iconWindow.IsVisible());
    EXPECT_EQ(desktop.GetClipboardText(), kUrl);
}

TEST_F(HandOff, ClipboardIsClearedOnlyWhenItHoldsExactlyTheHandedUrl) {
    parts.options.SetClearsClipboard(true);
    desktop.SetClipboardText(u"https://example.com/page?a=1&b=2 ");  // differs by a blank
    // Awaited after the copy, so the watcher leaves the change alone.
    parts.clipboardViewer.AwaitCopy();
    parts.handOff.Open(kUrl);
    EXPECT_EQ(desktop.GetClipboardText(), u"https://example.com/page?a=1&b=2 ");
    EXPECT_FALSE(parts.clipboardViewer.IsAwaitingCopy());

    desktop.SetClipboardText(kUrl);
    parts.handOff.Open(kUrl);
    EXPECT_EQ(desktop.GetClipboardText(), u"");

    parts.options.SetClearsClipboard(false);
    desktop.SetClipboardText(kUrl);
    parts.handOff.Open(kUrl);
    EXPECT_EQ(desktop.GetClipboardText(), kUrl);
}

TEST_F(HandOff, EdgeAppStartsThroughTheCommandProcessorWithTheUrlOutsideItsCommandLine) {
    const std::u16string url = u"https://example.com/?q=%DATE%&x=\"y\"|z";
    desktop.WriteEnvironment(kEdgeUrlVariable, u"earlier");
    HoldHotkeyUntil(2, 50);
    parts.handOff.Open(url);
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    const fakes::ShellLaunch& launch = desktop.shellLaunches[0];
    const EdgeLaunch expected = EdgeStartParameters(url);
    EXPECT_EQ(launch.file, u"C:\\Windows\\system32\\Cmd.exe");  // never a bare name
    EXPECT_EQ(launch.show, ShowCommand::Hide);                  // no console window comes up
    EXPECT_EQ(launch.parameters, expected.parameters);
    EXPECT_EQ(launch.parameters.find(u"example.com"), std::u16string::npos);
    EXPECT_EQ(launch.environment.at(expected.environmentName), expected.environmentValue);
    EXPECT_EQ(desktop.ReadEnvironment(kEdgeUrlVariable), u"earlier");  // put back as it was
}

// An address the Edge app cannot be given whole (the session defines the variable it names) is
// refused before anything changes on the desktop: one message, the source browser left where it
// was, nothing started, the carrying variable put back. The road decides only the target.
enum class EdgeRoad { HeldHotkey, ListPick };

class RefusedEdgeRoads : public HandOff, public ::testing::WithParamInterface<EdgeRoad> {};

TEST_P(RefusedEdgeRoads, RefusalIsTheOnlyMessageAndTheSourceStaysWhereItWas) {
    // %DE begins an escape, so the name after it stays in what the shell expands.
    const std::u16string url = u"https://example.com/?p=%DEADBEEF%";
    desktop.WriteEnvironment(u"DEADBEEF", u"secret");
    desktop.WriteEnvironment(kEdgeUrlVariable, u"earlier");
    desktop.SetClipboardText(url);
    iconWindow.Hide();

    if (GetParam() == EdgeRoad::HeldHotkey) {
        HoldHotkeyUntil(2, 50);
        parts.handOff.Open(url);
    } else {
        parts.browserList.Pick(2);
    }

    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_TRUE(desktop.shownMessages[0].plain);
    EXPECT_EQ(desktop.shownMessages[0].text, std::u16string(Text(TextId::EdgeUrlRefusedHead)) +
                                                 u"DEADBEEF" + Text(TextId::EdgeUrlRefusedTail));
    for (const fakes::ShowWindowCall& call : desktop.showWindowCalls)
        EXPECT_NE(call.window, source);
    EXPECT_FALSE(SourceMinimised());
    EXPECT_TRUE(desktop.shellLaunches.empty());
    EXPECT_FALSE(iconWindow.IsVisible());
    EXPECT_EQ(desktop.ReadEnvironment(kEdgeUrlVariable), u"earlier");
    EXPECT_FALSE(parts.handOff.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Roads, RefusedEdgeRoads,
                         ::testing::Values(EdgeRoad::HeldHotkey, EdgeRoad::ListPick),
                         [](const auto& info) {
                             return info.param == EdgeRoad::HeldHotkey ? "HeldHotkey" : "ListPick";
                         });

// A start that would not be what was asked is refused before anything changes: a batch file
// whose command processor would act on an argument, a command line past the system's limit.
struct RefusedStartCase {
    const char* name;
    std::u16string executable;
    LaunchOptions options;
    std::u16string url;
    TextId told;
};

class RefusedStarts : public HandOff, public ::testing::WithParamInterface<RefusedStartCase> {};

TEST_P(RefusedStarts, AreToldOnceStartNothingAndLeaveTheSourceWhereItWas) {
    desktop.WriteEnvironment(u"USERNAME", u"me");
    Slots().SetExeName(3, GetParam().executable);
    Slots().SetOptions(3, GetParam().options);
    desktop.SetClipboardText(GetParam().url);
    HoldHotkeyUntil(3, 50);

    parts.handOff.Open(GetParam().url);

    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_TRUE(desktop.shownMessages[0].plain);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(GetParam().told));
    EXPECT_TRUE(desktop.shellLaunches.empty());
    EXPECT_FALSE(SourceMinimised());
    EXPECT_EQ(desktop.GetClipboardText(), GetParam().url);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedStarts,
    ::testing::Values(RefusedStartCase{"BatchFileAddressNamesAVariable",
                                       u"C:\\Tools\\chrome.cmd",
                                       {},
                                       u"https://e/?u=%USERNAME%",
                                       TextId::BatchFileArgumentsRefused},
                      RefusedStartCase{"BatchFileArgumentWithAQuote",
                                       u"C:\\Tools\\browser.BAT",
                                       {.extraArguments = u"\"a\\\"&calc\""},
                                       kUrl,
                                       TextId::BatchFileArgumentsRefused},
                      RefusedStartCase{"BatchFileAddressWithAnExclamation",
                                       u"C:\\Tools\\browser.cmd",
                                       {},
                                       u"https://e/#!PATH!",
                                       TextId::BatchFileArgumentsRefused},
                      RefusedStartCase{"LongAddress",
                                       kBrowserA,
                                       {},
                                       u"https://e/" + std::u16string(32760, u'a'),
                                       TextId::CommandLineTooLong},
                      RefusedStartCase{"LongProfile",
                                       u"C:\\Browsers\\Google\\Chrome\\chrome.exe",
                                       {.profile = std::u16string(32740, u'p')},
                                       kUrl,
                                       TextId::CommandLineTooLong},
                      RefusedStartCase{"LongAddressToTheEdgeApp",
                                       u"Microsoft Edge",
                                       {},
                                       u"https://e/" + std::u16string(32760, u'a'),
                                       TextId::CommandLineTooLong}),
    [](const auto& info) { return std::string(info.param.name); });

// A batch file gets each argument in quotes, so '&' in a profile folder or the address is text
// to the command processor; a family is never read from its name.
TEST_F(HandOff, BatchFileGetsItsArgumentsQuotedWhereCmdKeepsThem) {
    Slots().SetExeName(3, u"C:\\Tools\\chrome.cmd");
    Slots().SetOptions(3, {.profile = u"a&calc", .extraArguments = u"--x=a&b"});
    HoldHotkeyUntil(3, 50);

    parts.handOff.Open(u"https://e/?a=1&b=(2)");

    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].file, u"C:\\Tools\\chrome.cmd");
    EXPECT_EQ(desktop.shellLaunches[0].parameters, u"\"--x=a&b\" \"https://e/?a=1&b=(2)\"");
    EXPECT_TRUE(desktop.shownMessages.empty());
}

TEST_F(HandOff, ListPickOfABrowserWithoutAPageIsToldOnceWhenRefused) {
    Slots().SetExeName(3, u"C:\\Tools\\browser.cmd");
    Slots().SetOptions(3, {.extraArguments = u"\"%USERNAME%\""});
    desktop.WriteEnvironment(u"USERNAME", u"me");
    desktop.SetClipboardText(u"no address");
    parts.browserList.Pick(3);
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::BatchFileArgumentsRefused));
    EXPECT_TRUE(desktop.shellLaunches.empty());
}

TEST_F(HandOff, ListPickHandsTheDroppedUrlToThePickedBrowserAndForgetsIt) {
    desktop.SetClipboardText(u"https://clipboard.example/");
    parts.options.SetDroppedUrl(u"https://dropped.example/");
    parts.browserList.Pick(0);
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].file, kBrowserA);
    EXPECT_EQ(desktop.shellLaunches[0].parameters, BrowserUrlArgument(u"https://dropped.example/"));
    EXPECT_TRUE(parts.options.DroppedUrl().empty());
    EXPECT_EQ(parts.options.FallbackSlot(), 1);  // the stored choice is back

    parts.browserList.Pick(0);  // now the clipboard's URL
    EXPECT_EQ(desktop.shellLaunches.back().parameters,
              BrowserUrlArgument(u"https://clipboard.example/"));
}

TEST_F(HandOff, ListPickLeavesTheStoredNoHotKeyBrowserAloneWhileTheHotkeyIsAwaited) {
    desktop.SetClipboardText(kUrl);
    HoldHotkeyUntil(2, 300);
    int seenDuringTheWait = -1;
    desktop.ScheduleAfter(100, [&] { seenDuringTheWait = parts.options.FallbackSlot(); });
    parts.browserList.Pick(0);
    EXPECT_EQ(seenDuringTheWait, 1);
}

TEST_F(HandOff, ListWindowFillsTheImageListWithEverySlotsPicture) {
    ASSERT_EQ(parts.images.Count(), Slots().Count());
    ASSERT_TRUE(Slots().At(0).icon.has_value());
    for (int slot = 0; slot < Slots().Count(); ++slot)
        EXPECT_EQ(parts.images.At(slot), Slots().At(slot).icon) << slot;
}

TEST_F(HandOff, ListPickWithoutUrlStartsTheBrowserWithoutAPage) {
    desktop.SetClipboardText(u"not a url");
    parts.browserList.Pick(1);
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].file, kBrowserB);
    EXPECT_EQ(desktop.shellLaunches[0].parameters, u"");
    EXPECT_EQ(desktop.shellLaunches[0].owner, listWindow.Handle());
    EXPECT_TRUE(SourceMinimised());

    parts.browserList.Pick(2);
    EXPECT_EQ(desktop.shellLaunches.back().file, u"C:\\Windows\\system32\\Cmd.exe");
    EXPECT_EQ(desktop.shellLaunches.back().parameters, u"/c \"start microsoft-edge:about:blank\"");
    EXPECT_EQ(desktop.shellLaunches.back().show, ShowCommand::Hide);

    desktop.shellResults = {0};
    parts.browserList.Pick(3);  // an empty slot: the start is attempted and fails
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text, u"ブラウザ起動に失敗しました。");

    // Without the system folder there is no command processor to trust: nothing is started,
    // not even one of that name in the current folder, and the user hears of the failure.
    const std::size_t launches = desktop.shellLaunches.size();
    desktop.systemFolder.clear();
    parts.browserList.Pick(2);
    EXPECT_EQ(desktop.shellLaunches.size(), launches);
    ASSERT_EQ(desktop.shownMessages.size(), 2u);
    EXPECT_EQ(desktop.shownMessages[1].text, u"ブラウザ起動に失敗しました。");
}

// The foreground rule on each road to a hand-off: the browser that receives the page may bring
// its window to the front only if the program could pass that right on when it started it, that
// is, only where the user's last input went to a window of the program.
struct ForegroundRoad {
    const char* name;
    void (*travel)(fakes::FakeDesktop& desktop, Program& program, WindowHandle source);
    bool targetMayComeToTheFront;
};

// Under browser A lies a window of another program, as the desktop always has one: minimising A
// brings that one to the front, never the icon, which the system does not activate.
class ForegroundRoads : public HandOff, public ::testing::WithParamInterface<ForegroundRoad> {
  protected:
    ForegroundRoads() {
        desktop.Window(iconWindow.Handle()).noActivate = true;
        fakes::FakeWindow desktopFolder;
        desktopFolder.rect = {0, 0, 1920, 1040};
        desktopFolder.process = desktop.AddProcess({u"C:\\Windows\\explorer.exe"});
        desktop.AddWindow(desktopFolder);
        desktop.SetForeground(source);
    }
};

void HoldTheNoHotKeyBrowsersKey(fakes::FakeDesktop& desktop, ProcessId keysGoTo) {
    desktop.UserInputTo(keysGoTo);  // a key goes to the window in front
    desktop.SetKeyDown(112 + 1, true);
    desktop.PumpMessages();
    desktop.ScheduleKey(desktop.Now() + 100, 112 + 1, false);
}

TEST_P(ForegroundRoads, TargetBrowserMayTakeTheForegroundWhereTheProgramHadTheUsersInput) {
    desktop.SetClipboardText(kUrl);
    GetParam().travel(desktop, program, source);
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].file, kBrowserB);
    EXPECT_EQ(desktop.shellLaunches[0].startedMayTakeForeground,
              GetParam().targetMayComeToTheFront);
    if (GetParam().targetMayComeToTheFront) {
        EXPECT_EQ(desktop.foregroundAllowances,
                  (std::vector<fakes::ForegroundAllowance>{
                      {fakes::FakeShell::kThisProgram, kAnyProcess}}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Roads, ForegroundRoads,
    ::testing::Values(
        ForegroundRoad{"IconClickWithTheHotkeyHeld",
                       [](fakes::FakeDesktop& desktop, Program& program, WindowHandle source) {
                           HoldTheNoHotKeyBrowsersKey(desktop, desktop.GetWindowProcessId(source));
                           desktop.UserInputTo(fakes::FakeShell::kThisProgram);  // the click
                           program.IconEvents().OnClick();
                       },
                       true},
        ForegroundRoad{"ListPick",
                       [](fakes::FakeDesktop& desktop, Program& program, WindowHandle) {
                           desktop.UserInputTo(fakes::FakeShell::kThisProgram);  // the click
                           program.PartsForTests().browserList.Pick(1);
                       },
                       true},
        // The browser runs the drag loop: the drop's release and the held key are its input.
        // No documented condition lets the program take the foreground then.
        ForegroundRoad{"LinkDropWithTheHotkeyHeld",
                       [](fakes::FakeDesktop& desktop, Program& program, WindowHandle source) {
                           HoldTheNoHotKeyBrowsersKey(desktop, desktop.GetWindowProcessId(source));
                           program.IconEvents().OnLinkDragEnter({kUrl, u""});
                           program.IconEvents().OnLinkDrop();
                       },
                       false},
        // The click is the browser's, and so are the keys the gesture types into it.
        ForegroundRoad{"CopyGesture",
                       [](fakes::FakeDesktop& desktop, Program& program, WindowHandle source) {
                           desktop.SetCursor({500, 300});
                           desktop.onSendInput = [&desktop](const std::vector<InputRecord>& keys) {
                               if (keys[1].virtualKey == 'C')
                                   desktop.ScheduleClipboardText(desktop.Now() + 30, kUrl);
                           };
                           desktop.UserInputTo(desktop.GetWindowProcessId(source));
                           for (int key : {vk::kNonConvert, vk::kLeftButton}) {
                               desktop.SetKeyDown(key, true);
                               desktop.ScheduleKey(desktop.Now() + 100, key, false);
                           }
                           desktop.PumpMessages();
                           program.OnTick();
                       },
                       false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmere::testing
