#include "core/launch_command.h"
#include "core/texts.h"
#include "road_rules.h"
#include "start_up_fixture.h"

namespace quillmere::testing {
namespace {

constexpr char16_t kUrl[] = u"https://example.com/copied";
constexpr std::int32_t kNonConvert = 0x1D;
constexpr std::int32_t kLeftButton = 0x01;

// Browser A in front with the pointer inside it; browser A plays the window that answers
// Ctrl+C by putting its address on the clipboard a moment later.
class CopyGesture : public RegisteredBrowsersFixture {
  protected:
    CopyGesture() {
        source = OpenBrowser(kBrowserA, {100, 50, 1100, 750});
        desktop.SetCursor({500, 300});
        desktop.onSendInput = [this](const std::vector<InputRecord>& records) {
            if (records.size() == 4 && records[1].virtualKey == 'C' && onCopy) onCopy();
        };
        onCopy = [this] { desktop.ScheduleClipboardText(desktop.Now() + 30, kUrl); };
        desktop.shellLaunches.clear();
    }

    // NonConvert and the left button are down when the tick looks, released after `holdMs`.
    void PressGesture(std::uint32_t holdMs) {
        for (int key : {kNonConvert, kLeftButton}) {
            desktop.SetKeyDown(key, true);
            desktop.ScheduleKey(desktop.Now() + holdMs, key, false);
        }
        desktop.PumpMessages();
    }

    std::function<void()> onCopy;
    WindowHandle source = 0;
};

TEST_F(CopyGesture, CopiesTheAddressAndHandsItToTheNoHotKeyBrowser) {
    PressGesture(300);
    const std::uint32_t start = desktop.Now();
    program.OnTick();
    Settle();

    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].file, kBrowserB);
    EXPECT_EQ(desktop.shellLaunches[0].parameters, u"\"https://example.com/copied\"");
    EXPECT_TRUE(desktop.IsIconic(source));
    // Ctrl+A then Ctrl+C, each four records in one call: presses carry no flag, releases only
    // KEYEVENTF_KEYUP (2); none is an extended key, which would make them the right Ctrl and
    // E0-prefixed letters.
    const auto key = [](std::uint16_t vk, std::uint32_t flags, std::uint16_t scan) {
        InputRecord r;
        r.virtualKey = vk;
        r.scanCode = scan;
        r.flags = flags;
        return r;
    };
    EXPECT_EQ(desktop.sentInput,
              (std::vector<InputRecord>{key(0x11, 0, 0x1D), key('A', 0, 0x1E), key('A', 2, 0x1E),
                                        key(0x11, 2, 0x1D), key(0x11, 0, 0x1D), key('C', 0, 0x2E),
                                        key('C', 2, 0x2E), key(0x11, 2, 0x1D)}));
    EXPECT_FALSE(parts.clipboardWatcher.IsAwaitingCopy());
    EXPECT_FALSE(parts.copyGesture.IsUnderWay());
    // The release, the two pauses before the keys, then the copy 30 ms after Ctrl+C: the wait
    // for it ends as soon as it is handed over.
    EXPECT_GE(desktop.Now() - start, 300u + 200u + 30u);
    EXPECT_LT(desktop.Now() - start, 300u + 200u + 30u + 50u);
}

// The copied address takes the page's road: cleaned once, then the rule's browser.
TEST_F(CopyGesture, TheCopiedAddressIsCleanedAndFollowsTheRules) {
    constexpr char16_t kBrowserC[] = u"C:\\Browsers\\c\\third.exe";
    InstallBrowser(kBrowserC);
    Slots().SetExeName(3, kBrowserC);
    ASSERT_TRUE(parts.linkRules.Add(RuleTo(u"example.com", u"", kBrowserC)));
    UseStandInCleaner(parts.options, {true, false});
    PressGesture(300);
    program.OnTick();
    Settle();
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].file, kBrowserC);
    EXPECT_EQ(desktop.shellLaunches[0].parameters,
              BrowserUrlArgument(std::u16string(kUrl) + kTrackingRemoved));
}

// Another program that listens to the clipboard and has stopped answering: with the viewer chain
// the change had to be sent on to it and the program would have stopped with it.
TEST_F(CopyGesture, AnotherClipboardListenerThatNeverAnswersLeavesTheGestureWorking) {
    fakes::FakeWindow hung;
    hung.hung = true;
    hung.handler = [](std::uint32_t, std::uintptr_t, std::intptr_t) -> std::intptr_t { return 0; };
    ASSERT_TRUE(desktop.AddClipboardFormatListener(desktop.AddWindow(hung)));
    PressGesture(100);
    program.OnTick();
    Settle();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].parameters, BrowserUrlArgument(kUrl));
}

TEST_F(CopyGesture, WaitsWithoutLimitForTheKeysAndThenTheHeldHotkeyDecides) {
    const std::uint32_t start = desktop.Now();
    desktop.SetKeyDown(vk::kF1 + 2, true);  // F3: the Edge slot
    desktop.ScheduleKey(start + 40000, vk::kF1 + 2, false);
    PressGesture(30000);
    program.OnTick();
    Settle();
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].file, u"microsoft-edge:https://example.com/copied");
    EXPECT_GE(desktop.Now() - start, 40000u);  // and the hand-off waited for F3
}

TEST_F(CopyGesture, PictureInsteadOfTextEndsAfterFiveSecondsWithoutAHandOff) {
    onCopy = [this] { desktop.ScheduleClipboardPicture(desktop.Now() + 30); };
    PressGesture(100);
    const std::uint32_t start = desktop.Now();
    program.OnTick();
    Settle();
    EXPECT_TRUE(desktop.shellLaunches.empty());
    EXPECT_GE(desktop.Now() - start, 100u + 200u + 5500u);
    EXPECT_LT(desktop.Now() - start, 100u + 200u + 5500u + 50u);
    EXPECT_FALSE(parts.clipboardWatcher.IsAwaitingCopy());
}

TEST_F(CopyGesture, TextThatIsNotAUrlEndsTheWaitQuietly) {
    onCopy = [this] { desktop.ScheduleClipboardText(desktop.Now() + 30, u"plain words"); };
    PressGesture(100);
    const std::uint32_t start = desktop.Now();
    program.OnTick();
    Settle();
    EXPECT_TRUE(desktop.shellLaunches.empty());
    EXPECT_LT(desktop.Now() - start, 2000u);
    EXPECT_TRUE(desktop.shownMessages.empty());
}

TEST_F(CopyGesture, ExitChosenDuringTheWaitEndsItAtTheNextPass) {
    onCopy = [this] { desktop.ScheduleAfter(1000, [this] { parts.end.Exit(); }); };
    PressGesture(100);
    const std::uint32_t start = desktop.Now();
    program.OnTick();
    Settle();
    EXPECT_LT(desktop.Now() - start, 100u + 200u + 1100u);
    EXPECT_FALSE(parts.copyGesture.IsUnderWay());
    EXPECT_EQ(journal.back(), "end");
}

struct NoGestureCase {
    const char* name;
    void (*arrange)(fakes::FakeDesktop&, WindowHandle source);
};

class NoGesture : public CopyGesture, public ::testing::WithParamInterface<NoGestureCase> {};

TEST_P(NoGesture, NothingIsTypedIntoTheBrowser) {
    PressGesture(100);
    GetParam().arrange(desktop, source);
    program.OnTick();
    Settle();
    EXPECT_TRUE(desktop.sentInput.empty());
    EXPECT_TRUE(desktop.shellLaunches.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, NoGesture,
                         ::testing::Values(NoGestureCase{"CursorOnTheRightEdgeLine",
                                                         [](fakes::FakeDesktop& d, WindowHandle) {
                                                             d.SetCursor({1100, 300});
                                                         }},
                                           NoGestureCase{"CursorOnTheBottomEdgeLine",
                                                         [](fakes::FakeDesktop& d, WindowHandle) {
                                                             d.SetCursor({500, 750});
                                                         }},
                                           NoGestureCase{"ButtonReleasedBeforeTheTickSawIt",
                                                         [](fakes::FakeDesktop& d, WindowHandle) {
                                                             d.SetKeyDown(0x01, false);
                                                             d.PumpMessages();
                                                         }},
                                           NoGestureCase{"BrowserIsTheNoHotKeyBrowser",
                                                         [](fakes::FakeDesktop& d, WindowHandle) {
                                                             fakes::FakeWindow window;
                                                             window.rect = {100, 50, 1100, 750};
                                                             window.process =
                                                                 d.AddProcess({kBrowserB});
                                                             d.SetForeground(d.AddWindow(window));
                                                         }},
                                           NoGestureCase{"NoRegisteredBrowserInFront",
                                                         [](fakes::FakeDesktop& d, WindowHandle) {
                                                             fakes::FakeWindow window;
                                                             window.rect = {100, 50, 1100, 750};
                                                             window.process = d.AddProcess(
                                                                 {u"C:\\Windows\\notepad.exe"});
                                                             d.SetForeground(d.AddWindow(window));
                                                         }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopyGesture, NestedTicksDuringTheGestureDoNotStartAnother) {
    int timer = desktop.StartTimer(200, [this] { program.OnTick(); });
    PressGesture(1000);
    desktop.RunFor(8000);  // the first tick starts the gesture; the later ones run beside it
    desktop.StopTimer(timer);
    EXPECT_EQ(desktop.sentInput.size(), 8u);
    EXPECT_EQ(desktop.shellLaunches.size(), 1u);
}

// The system keeps synthetic keys from a browser of a higher integrity level (one run as
// administrator) without a word. Each case: the browser in front, what the gesture does, and a
// URL the user copies by hand a second after the gesture, which must never be taken for the page.
struct RefusedKeysCase {
    const char* name;
    bool elevated;               // the browser runs at a higher integrity level than the program
    bool inputBlocked;           // SendInput takes none of the keys
    bool told;                   // the user is told, and nothing is awaited
    const char16_t* handedOver;  // the page the hand-off gets; nothing when none
};

constexpr char16_t kCopiedByHand[] = u"https://copied.by.hand/";

class RefusedKeys : public CopyGesture, public ::testing::WithParamInterface<RefusedKeysCase> {
  protected:
    RefusedKeys() {
        desktop.Process(desktop.GetWindowProcessId(source)).elevated = GetParam().elevated;
        desktop.inputBlocked = GetParam().inputBlocked;
    }
};

TEST_P(RefusedKeys, AreToldOnceInsteadOfAwaitingTheCopy) {
    PressGesture(100);
    const std::uint32_t start = desktop.Now();
    desktop.ScheduleClipboardText(start + 100 + 200 + 1000, kCopiedByHand);
    program.OnTick();
    Settle();

    if (GetParam().told) {
        ASSERT_EQ(desktop.shownMessages.size(), 1u);
        EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::CopyKeysRefused));
        EXPECT_TRUE(desktop.shownMessages[0].plain);
        EXPECT_LT(desktop.Now() - start, 100u + 200u + 1000u);  // no wait for a copy
    } else {
        EXPECT_TRUE(desktop.shownMessages.empty());
    }
    desktop.AdvanceTime(2000);
    desktop.PumpMessages();
    EXPECT_FALSE(parts.clipboardWatcher.IsAwaitingCopy());
    if (GetParam().handedOver) {
        ASSERT_EQ(desktop.shellLaunches.size(), 1u);
        EXPECT_EQ(desktop.shellLaunches[0].parameters, BrowserUrlArgument(GetParam().handedOver));
    } else {
        EXPECT_TRUE(desktop.shellLaunches.empty());
    }

    // Trying again in the same browser does what it did, without a second box.
    PressGesture(100);
    program.OnTick();
    Settle();
    EXPECT_EQ(desktop.shownMessages.size(), GetParam().told ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedKeys,
                         ::testing::Values(
                             // The hand copy comes while nothing is awaited: it is only passed on.
                             RefusedKeysCase{"ElevatedBrowser", true, false, true, nullptr},
                             RefusedKeysCase{"SendInputTakesNoKeys", false, true, true, nullptr},
                             RefusedKeysCase{"OrdinaryBrowser", false, false, false, kUrl}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopyGesture, EachRefusingBrowserProcessIsToldOfOnce) {
    desktop.Process(desktop.GetWindowProcessId(source)).elevated = true;
    for (int attempt = 0; attempt < 2; ++attempt) {
        PressGesture(100);
        program.OnTick();
        Settle();
    }
    ASSERT_EQ(desktop.shownMessages.size(), 1u);

    const WindowHandle other = OpenBrowser(kBrowserA, {100, 50, 1100, 750});
    desktop.Process(desktop.GetWindowProcessId(other)).elevated = true;
    PressGesture(100);
    program.OnTick();
    Settle();
    EXPECT_EQ(desktop.shownMessages.size(), 2u);
    EXPECT_TRUE(desktop.sentInput.empty());  // asked before typing, so nothing was typed
}

TEST_F(CopyGesture, UrlCopiedByHandIsOnlyPassedOn) {
    desktop.ScheduleClipboardText(desktop.Now(), kUrl);
    desktop.PumpMessages();
    EXPECT_TRUE(desktop.shellLaunches.empty());
}

}  // namespace
}  // namespace quillmere::testing
