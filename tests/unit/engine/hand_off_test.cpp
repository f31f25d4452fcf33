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
        desktop.SetKeyDown(vk::kF1 + slot, true);
        desktop.PumpMessages();
        desktop.ScheduleKey(desktop.Now() + releaseAfter, vk::kF1 + slot, false);
    }
    bool SourceMinimised() { return desktop.IsIconic(source); }

    WindowHandle source = 0;
};

TEST_F(HandOff, HeldHotkeyStartsItsBrowserMinimisesTheSourceAndWaitsForTheRelease) {
    HoldHotkeyUntil(1, 300);
    const std::uint32_t start = desktop.Now();
    iconWindow.Hide();

    parts.handOff.Ask(kUrl);

    Settle();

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
    EXPECT_FALSE(parts.handOff.IsHolding());
}

TEST_F(HandOff, WithoutHotkeyTheNoHotKeyBrowserOpensAndNothingIsAwaited) {
    const std::uint32_t start = desktop.Now();
    parts.handOff.Ask(kUrl);
    Settle();
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].file, kBrowserB);
    EXPECT_EQ(desktop.Now(), start);
}

TEST_F(HandOff, TargetThatIsTheSourceBrowserIsNotMinimised) {
    HoldHotkeyUntil(0, 50);
    parts.handOff.Ask(kUrl);
    Settle();
    EXPECT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_FALSE(SourceMinimised());
}

TEST_F(HandOff, EmptyTargetSlotDoesNothingAtAll) {
    HoldHotkeyUntil(3, 300);  // slot 3 is empty: the held key names no browser
    parts.options.SetFallbackSlot(3);
    const std::uint32_t start = desktop.Now();
    parts.handOff.Ask(kUrl);
    Settle();
    EXPECT_TRUE(desktop.shellLaunches.empty());
    EXPECT_EQ(desktop.Now(), start);
    EXPECT_FALSE(SourceMinimised());
}

TEST_F(HandOff, RejectedTextStartsNothingButStillWaitsForTheHotkey) {
    for (const char16_t* text :
         {u"HTTP://example.com/", u" http://example.com/", u"ftp://x/", u"htt"}) {
        HoldHotkeyUntil(1, 200);
        const std::uint32_t start = desktop.Now();
        parts.handOff.Ask(text);
        Settle();
        EXPECT_GE(desktop.Now() - start, 200u);
    }
    EXPECT_TRUE(desktop.shellLaunches.empty());
    EXPECT_FALSE(SourceMinimised());
    EXPECT_TRUE(desktop.shownMessages.empty());
}

TEST_F(HandOff, SecondHandOffDuringTheWaitIsDropped) {
    HoldHotkeyUntil(1, 500);
    desktop.ScheduleAfter(100, [&] { parts.handOff.Ask(u"https://second.example/"); });
    parts.handOff.Ask(kUrl);
    Settle();
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].parameters, BrowserUrlArgument(kUrl));
}

TEST_F(HandOff, FailedStartIsReportedAndLeavesTheSourceMinimisedAndTheClipboardAlone) {
    parts.options.SetClearsClipboard(true);
    desktop.SetClipboardText(kUrl);
    desktop.shellResults = {2};
    iconWindow.Hide();
    parts.handOff.Ask(kUrl);
    Settle();
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_TRUE(desktop.shownMessages[0].plain);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::BrowserChangeFailed));
    EXPECT_TRUE(SourceMinimised());
    EXPECT_FALSE(iconWindow.IsVisible());
    EXPECT_EQ(desktop.GetClipboardText(), kUrl);
}

TEST_F(HandOff, ClipboardIsClearedOnlyWhenItHoldsExactlyTheHandedUrl) {
    parts.options.SetClearsClipboard(true);
    desktop.SetClipboardText(u"https://example.com/page?a=1&b=2 ");  // differs by a blank
    // Awaited after the copy, so the watcher leaves the change alone.
    parts.clipboardWatcher.AwaitCopy();
    parts.handOff.Ask(kUrl);
    Settle();
    EXPECT_EQ(desktop.GetClipboardText(), u"https://example.com/page?a=1&b=2 ");
    EXPECT_FALSE(parts.clipboardWatcher.IsAwaitingCopy());

    desktop.SetClipboardText(kUrl);
    parts.handOff.Ask(kUrl);
    Settle();
    EXPECT_EQ(desktop.GetClipboardText(), u"");

    parts.options.SetClearsClipboard(false);
    desktop.SetClipboardText(kUrl);
    parts.handOff.Ask(kUrl);
    Settle();
    EXPECT_EQ(desktop.GetClipboardText(), kUrl);
}

// The Edge app is opened by its scheme: Windows hands the address to Edge's own protocol handler,
// with no command processor in between and nothing expanded in the address.
TEST_F(HandOff, EdgeAppStartsThroughItsSchemeAndNoCommandProcessor) {
    const std::u16string url = u"https://example.com/?q=%DATE%&p=%PATH%&x=\"y\"|z";
    desktop.WriteEnvironment(u"PATH", u"C:\\Windows");
    HoldHotkeyUntil(2, 50);
    parts.handOff.Ask(url);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    const fakes::ShellLaunch& launch = desktop.shellLaunches[0];
    EXPECT_EQ(launch.file,
              u"microsoft-edge:https://example.com/?q=%DATE%25&p=%25PATH%25&x=%22y%22|z");
    EXPECT_EQ(launch.parameters, u"");
    EXPECT_EQ(launch.show, ShowCommand::ShowNormal);
    EXPECT_TRUE(desktop.shownMessages.empty());
    EXPECT_TRUE(SourceMinimised());
}

// What arrives while a hand-off holds for its hotkey waits its turn and is carried out after it,
// in order: a pick in the list and a dropped link, each the user's own address. A click on the
// icon meanwhile is a second hand-off of the clipboard's page while the hotkey of the first is
// held, and is dropped, as it always was.
TEST_F(HandOff, WhatArrivesWhileTheHotkeyIsHeldIsCarriedOutAfterItInOrder) {
    desktop.SetClipboardText(u"https://clipboard.example/");
    HoldHotkeyUntil(1, 1000);
    parts.handOff.Ask(kUrl);
    ASSERT_TRUE(parts.handOff.IsHolding());
    desktop.RunFor(100);
    parts.browserList.Pick(0);  // the list's pick of browser A
    program.IconEvents().OnClick();
    program.IconEvents().OnLinkDragEnter({u"https://dropped.example/", u""});
    program.IconEvents().OnLinkDrop();  // the hotkey is still held: handed over, not listed
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);  // nothing more while the key is held
    EXPECT_EQ(parts.queue.WaitingCount(), 2u);

    ASSERT_TRUE(Settle());
    ASSERT_EQ(desktop.shellLaunches.size(), 3u);
    EXPECT_EQ(desktop.shellLaunches[0].parameters, BrowserUrlArgument(kUrl));
    EXPECT_EQ(desktop.shellLaunches[1].file, kBrowserA);
    EXPECT_EQ(desktop.shellLaunches[1].parameters,
              BrowserUrlArgument(u"https://clipboard.example/"));
    EXPECT_EQ(desktop.shellLaunches[2].file, kBrowserB);  // the no-hotkey browser, once let go
    EXPECT_EQ(desktop.shellLaunches[2].parameters, BrowserUrlArgument(u"https://dropped.example/"));
}

// An address the Edge app cannot be given whole (the session defines the variable it names) is
// refused before anything changes on the desktop: one message, the source browser left where it
// was, nothing started. The road decides only the target.
enum class EdgeRoad { HeldHotkey, ListPick };

class RefusedEdgeRoads : public HandOff, public ::testing::WithParamInterface<EdgeRoad> {};

TEST_P(RefusedEdgeRoads, RefusalIsTheOnlyMessageAndTheSourceStaysWhereItWas) {
    // %DE begins an escape, so the name after it stays in what the shell could expand.
    const std::u16string url = u"https://example.com/?p=%DEADBEEF%";
    desktop.WriteEnvironment(u"DEADBEEF", u"secret");
    desktop.SetClipboardText(url);
    iconWindow.Hide();

    if (GetParam() == EdgeRoad::HeldHotkey) {
        HoldHotkeyUntil(2, 50);
        parts.handOff.Ask(url);
    } else {
        parts.browserList.Pick(2);
    }
    ASSERT_TRUE(Settle());

    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_TRUE(desktop.shownMessages[0].plain);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::EdgeUrlRefused, u"DEADBEEF"));
    for (const fakes::ShowWindowCall& call : desktop.showWindowCalls)
        EXPECT_NE(call.window, source);
    EXPECT_FALSE(SourceMinimised());
    EXPECT_TRUE(desktop.shellLaunches.empty());
    EXPECT_FALSE(iconWindow.IsVisible());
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

    parts.handOff.Ask(GetParam().url);
    ASSERT_TRUE(Settle());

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

    parts.handOff.Ask(u"https://e/?a=1&b=(2)");
    ASSERT_TRUE(Settle());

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
    parts.address.KeepDropped(u"https://dropped.example/");
    parts.browserList.Pick(0);
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].file, kBrowserA);
    EXPECT_EQ(desktop.shellLaunches[0].parameters, BrowserUrlArgument(u"https://dropped.example/"));
    EXPECT_TRUE(parts.address.Dropped().empty());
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
    Settle();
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
    EXPECT_EQ(desktop.shellLaunches.back().file, u"microsoft-edge:about:blank");
    EXPECT_EQ(desktop.shellLaunches.back().parameters, u"");
    EXPECT_EQ(desktop.shellLaunches.back().show, ShowCommand::ShowNormal);

    desktop.shellResults = {0};
    parts.browserList.Pick(3);  // an empty slot: the start is attempted and fails
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::BrowserStartFailed));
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
    desktop.SetKeyDown(vk::kF1 + 1, true);
    desktop.PumpMessages();
    desktop.ScheduleKey(desktop.Now() + 100, vk::kF1 + 1, false);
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
                           desktop.RunFor(10'000);  // the gesture's steps, then the copy
                       },
                       false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmere::testing
