#include <functional>
#include <string>
#include <vector>

#include "core/hint_text.h"
#include "core/launch_command.h"
#include "core/texts.h"
#include "mail_in_front_fixture.h"
#include "road_rules.h"

namespace quillmere::testing {
namespace {

constexpr char16_t kLink[] = u"https://example.com/mail-link?a=1&b=2";
constexpr int kVkReturn = 0x0D;
constexpr int kVkEscape = 0x1B;
constexpr int kVkUp = 0x26;
constexpr int kVkDown = 0x28;
constexpr int kVkNumpad1 = 0x61;
// A started browser that shows no window holds the next link's list this long at most.
constexpr std::uint32_t kComingUpBound = 3000;

class LinkRouting : public MailInFrontFixture {
  protected:
    void HoldKey(int key) {
        desktop.SetKeyDown(key, true);
        desktop.PumpMessages();
    }
    void LetGo(int key) {
        desktop.SetKeyDown(key, false);
        desktop.PumpMessages();
    }
    void Unregister(std::initializer_list<int> slots) {
        for (int slot : slots) Slots().SetExeName(slot, u"");
    }
    // Each browser started shows a window of its own `after` milliseconds later, in front, as a
    // browser does; the tick that follows finds it.
    void BrowsersComeUpAfter(std::uint32_t after) {
        desktop.onShellLaunch = [this, after](const fakes::ShellLaunch& launch) {
            desktop.ScheduleAfter(after, [this, exe = launch.file] {
                (void)OpenBrowser(exe, {300, 200, 1300, 900});
                program.OnTick();
            });
        };
    }
    bool NextListOpens() {
        return desktop.RunUntil([this] { return ListOpenForLink(); }, kComingUpBound + 50);
    }
};

// --- Where a link goes ---------------------------------------------------------------------

struct RouteCase {
    const char* name;
    std::optional<int> heldKey;
    std::optional<std::u16string> launched;  // none: the list opens for it
};

class LinkRoute : public LinkRouting, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(LinkRoute, HeldHotkeyThenTheListAtThePointerAndNothingMinimised) {
    if (GetParam().heldKey) HoldKey(*GetParam().heldKey);
    HandOver(kLink);

    if (GetParam().launched) {
        EXPECT_EQ(Launched(), std::vector{LaunchOf(*GetParam().launched, kLink)});
        // The browser may come to the front, as after a hand-off.
        EXPECT_TRUE(desktop.shellLaunches[0].startedMayTakeForeground);
        EXPECT_FALSE(listWindow.IsVisible());
    } else {
        EXPECT_TRUE(Launched().empty());
        EXPECT_TRUE(ListOpenForLink());
        // At the pointer, as the list opens when the icon is not shown.
        EXPECT_EQ(listWindow.Bounds().right, kPointer.x);
        EXPECT_EQ(listWindow.Bounds().top, kPointer.y);
        EXPECT_EQ(desktop.GetForegroundWindow(), listWindow.Handle());
        EXPECT_TRUE(parts.browserList.TakesKeys());
    }
    // There is no page to put away: the browser the icon was last on stays as it was.
    EXPECT_FALSE(desktop.IsIconic(browserA));
    EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkRoute,
    ::testing::Values(RouteCase{"SlotTwosHotkeyHeld", vk::kF1 + 1, kBrowserB},
                      RouteCase{"SlotOnesHotkeyHeld", vk::kF1, kBrowserA},
                      RouteCase{"NothingHeld", std::nullopt, std::nullopt},
                      // Slot 4 has no browser: its key chooses none, and the user picks.
                      RouteCase{"HotkeyOfAnEmptySlotHeld", vk::kF1 + 3, std::nullopt},
                      RouteCase{"AnotherKeyHeld", 'Q', std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The key was pressed while the mail program had the keyboard: its messages went to that
// program, and only the physical state of the keyboard knows it is held. The program's own queued
// state may still hold a key let go meanwhile.
enum class F2State { HeldInAnotherProgram, DownInTheQueueOnly, Up };

struct KeyStateCase {
    const char* name;
    F2State f2;
    bool opensInSlotTwo;  // else the list opens
};

class LinkKeyState : public LinkRouting, public ::testing::WithParamInterface<KeyStateCase> {};

TEST_P(LinkKeyState, TheHotkeyIsReadFromTheKeyboardAsItIsNow) {
    switch (GetParam().f2) {
        case F2State::HeldInAnotherProgram:
            desktop.SetKeyDownInAnotherProgram(vk::kF1 + 1, true);
            break;
        case F2State::DownInTheQueueOnly:
            HoldKey(vk::kF1 + 1);
            desktop.SetKeyDownInAnotherProgram(vk::kF1 + 1, false);
            break;
        case F2State::Up:
            break;
    }
    HandOver(kLink);
    EXPECT_EQ(Launched().size(), GetParam().opensInSlotTwo ? 1u : 0u);
    if (GetParam().opensInSlotTwo) {
        EXPECT_EQ(Launched(), std::vector{LaunchOf(kBrowserB, kLink)});
    }
    EXPECT_EQ(ListOpenForLink(), !GetParam().opensInSlotTwo);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkKeyState,
    ::testing::Values(KeyStateCase{"HeldInAnotherProgram", F2State::HeldInAnotherProgram, true},
                      KeyStateCase{"DownInTheQueueOnly", F2State::DownInTheQueueOnly, false},
                      KeyStateCase{"Up", F2State::Up, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkRouting, WithOneBrowserItOpensThereWithoutTheList) {
    Unregister({0, 2});
    HandOver(kLink);
    EXPECT_EQ(Launched(), std::vector{LaunchOf(kBrowserB, kLink)});
    EXPECT_FALSE(listWindow.IsVisible());
}

TEST_F(LinkRouting, WithNoBrowserTheLinkGoesOnTheClipboardAndTheUserIsTold) {
    Unregister({0, 1, 2});
    HandOver(kLink);
    EXPECT_TRUE(Launched().empty());
    EXPECT_FALSE(listWindow.IsVisible());
    EXPECT_EQ(desktop.GetClipboardText(), kLink);
    EXPECT_EQ(Messages(), std::vector{Text(TextId::LinkNoBrowser, kLink)});
}

// The hand-off's rule decides, on the address as it came: no blank is taken off, no case changed.
TEST_F(LinkRouting, AnAddressTheHandOffWouldNotTakeStartsNothingAndIsTold) {
    const std::u16string refused[] = {u"HTTPS://example.com/", u" https://example.com/",
                                      u"mailto:someone@example.com", u"javascript:alert(1)", u""};
    for (const std::u16string& address : refused) {
        desktop.shownMessages.clear();
        HandOver(address);
        EXPECT_TRUE(Launched().empty()) << Utf16ToUtf8(address);
        EXPECT_FALSE(listWindow.IsVisible()) << Utf16ToUtf8(address);
        EXPECT_EQ(Messages(), std::vector{Text(TextId::LinkRefused, address)})
            << Utf16ToUtf8(address);
    }
    EXPECT_NE(desktop.GetClipboardText(), u"javascript:alert(1)");
}

TEST_F(LinkRouting, AVeryLongRefusedAddressIsCutInItsMessage) {
    const std::u16string address = u"ftp://" + std::u16string(5000, u'x');
    HandOver(address);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_LT(Messages()[0].size(), 1000u);
    EXPECT_NE(Messages()[0].find(u"ftp://xxx"), std::u16string::npos);
}

// A start the shell refuses leaves the link where the user can take it; a clipboard another
// program holds cannot take it either, and the message then shows the address itself.
struct FailedStartCase {
    const char* name;
    bool clipboardHeld;
    TextId told;
};

class LinkStartFails : public LinkRouting, public ::testing::WithParamInterface<FailedStartCase> {};

TEST_P(LinkStartFails, TheLinkIsKeptOnTheClipboardOrShownAndTheUserIsToldOnce) {
    desktop.SetClipboardText(u"what the user copied");
    desktop.SetClipboardHeldByOtherProgram(GetParam().clipboardHeld);
    desktop.shellResults = {2};
    HoldKey(vk::kF1 + 1);
    HandOver(kLink);
    EXPECT_EQ(Launched().size(), 1u);
    EXPECT_EQ(Messages(), std::vector{Text(GetParam().told, kLink)});
    desktop.SetClipboardHeldByOtherProgram(false);
    EXPECT_EQ(desktop.GetClipboardText(),
              GetParam().clipboardHeld ? u"what the user copied" : kLink);
    EXPECT_FALSE(desktop.IsIconic(browserA));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkStartFails,
    ::testing::Values(FailedStartCase{"ClipboardFree", false, TextId::LinkStartFailed},
                      FailedStartCase{"ClipboardHeld", true, TextId::LinkNotKept}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The list opened for a link --------------------------------------------------------------

// A key's press and release as the list is told of them.
struct KeyEvent {
    int key;
    bool down;
};

std::vector<KeyEvent> Pressing(std::initializer_list<int> keys) {
    std::vector<KeyEvent> events;
    for (int key : keys) {
        events.push_back({key, true});
        events.push_back({key, false});
    }
    return events;
}

struct ListKeysCase {
    const char* name;
    std::vector<KeyEvent> keys;
    std::optional<std::u16string> launched;
    bool stillOpen;
};

class LinkListKey : public LinkRouting, public ::testing::WithParamInterface<ListKeysCase> {};

TEST_P(LinkListKey, PicksTheBrowserOrOpensNothing) {
    HandOver(kLink);
    ASSERT_TRUE(ListOpenForLink());
    for (const KeyEvent& event : GetParam().keys) {
        if (event.down) {
            program.ListEvents().OnKeyDown(event.key);
        } else {
            program.ListEvents().OnKeyUp(event.key);
        }
    }
    if (GetParam().launched) {
        EXPECT_EQ(Launched(), std::vector{LaunchOf(*GetParam().launched, kLink)});
        EXPECT_TRUE(desktop.shellLaunches[0].startedMayTakeForeground);
    } else {
        EXPECT_TRUE(Launched().empty());
    }
    EXPECT_EQ(listWindow.IsVisible(), GetParam().stillOpen);
    // Answered, the list's step is over and the queue runs on.
    EXPECT_EQ(parts.queue.IsUnderWay(WorkQueue::Step::LinkList), GetParam().stillOpen);
    EXPECT_FALSE(desktop.IsIconic(browserA));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkListKey,
    ::testing::Values(
        ListKeysCase{"DigitTwo", Pressing({'2'}), kBrowserB, false},
        ListKeysCase{"KeypadOne", Pressing({kVkNumpad1}), kBrowserA, false},
        // Slot 4 has no browser.
        ListKeysCase{"DigitOfAnEmptySlot", Pressing({'4'}), std::nullopt, true},
        // Its press came before the list (the user typing in the mail): not a pick.
        ListKeysCase{"DigitLetGoWithoutItsPress", {{'2', false}}, std::nullopt, true},
        ListKeysCase{"SlotsHotkey", Pressing({vk::kF1}), kBrowserA, false},
        ListKeysCase{"DownAndEnterPickTheFirstBrowser", Pressing({kVkDown, kVkReturn}), kBrowserA,
                     false},
        ListKeysCase{"DownDownEnterPickTheSecond", Pressing({kVkDown, kVkDown, kVkReturn}),
                     kBrowserB, false},
        ListKeysCase{"DownUpEnterComeBackToTheFirst",
                     Pressing({kVkDown, kVkDown, kVkUp, kVkReturn}), kBrowserA, false},
        // Up from no choice is the last slot, which has no browser: Enter picks nothing.
        ListKeysCase{"UpAndEnterOnAnEmptySlot", Pressing({kVkUp, kVkReturn}), std::nullopt, true},
        ListKeysCase{"EnterWithNothingChosen", Pressing({kVkReturn}), std::nullopt, true},
        ListKeysCase{"Escape", Pressing({kVkEscape}), std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkRouting, DigitThreePicksTheEdgeAppThroughItsScheme) {
    HandOver(kLink);
    Press('3');
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].file, EdgeAddress(kLink));
    EXPECT_FALSE(listWindow.IsVisible());
}

struct ClickCase {
    const char* name;
    std::optional<int> row;
    std::optional<std::u16string> launched;
    bool stillOpen;
};

constexpr ListLayout kLinkLayout = ListLayout::ForLink();

class LinkListClick : public LinkRouting, public ::testing::WithParamInterface<ClickCase> {};

// The link's lines come first, then the list's own rows: "close", a spacer, slot 1, a spacer,
// slot 2. Only a browser or "close" answers; a slip leaves the list open.
TEST_P(LinkListClick, OnlyABrowsersRowOrTheCloseRowAnswers) {
    HandOver(kLink);
    program.ListEvents().OnClick(GetParam().row);
    if (GetParam().launched) {
        EXPECT_EQ(Launched(), std::vector{LaunchOf(*GetParam().launched, kLink)});
    } else {
        EXPECT_TRUE(Launched().empty());
    }
    EXPECT_EQ(listWindow.IsVisible(), GetParam().stillOpen);
    EXPECT_EQ(parts.options.FallbackSlot(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkListClick,
    ::testing::Values(ClickCase{"SlotOne", kLinkLayout.RowOfSlot(0), kBrowserA, false},
                      ClickCase{"SlotTwo", kLinkLayout.RowOfSlot(1), kBrowserB, false},
                      ClickCase{"CloseRow", kLinkLayout.CloseRow(), std::nullopt, false},
                      ClickCase{"AddressLine", ListLayout::kAddressRow, std::nullopt, true},
                      ClickCase{"RememberLine", ListLayout::kRememberRow, std::nullopt, true},
                      ClickCase{"Spacer", kLinkLayout.RowOfSlot(0) + 1, std::nullopt, true},
                      ClickCase{"EmptySlot", kLinkLayout.RowOfSlot(3), std::nullopt, true},
                      ClickCase{"BesideTheRows", std::nullopt, std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkRouting, ListShowsTheAddressAsTheHintShortensItAndTheLinksWaiting) {
    HandOver(kLink);
    ASSERT_GE(listWindow.rows.size(), 4u);
    EXPECT_EQ(listWindow.rows[0].text, u"\"example.com/mail-link?a=1&b=2\"を");
    EXPECT_EQ(listWindow.rows[ListLayout::kWaitingRow].text, u" ");  // none waits
    EXPECT_EQ(listWindow.rows[kLinkLayout.CloseRow()].text, Text(TextId::CloseList));
    // Each browser's row says the digit that picks it.
    EXPECT_EQ(listWindow.rows[kLinkLayout.RowOfSlot(0)].text, u"1 ブラウザ1 [F1]");
    EXPECT_EQ(listWindow.rows[kLinkLayout.RowOfSlot(0)].slot, 0);
    EXPECT_EQ(listWindow.rows[kLinkLayout.RowOfSlot(1)].text, u"2 ブラウザ2 [F2]");

    HandOver(u"https://second.example/");
    HandOver(u"https://third.example/");
    EXPECT_EQ(listWindow.rows[ListLayout::kWaitingRow].text, Text(TextId::LinksWaiting, u"2"));
    Press('1');
    // The next link's list, one fewer waiting after it.
    ASSERT_TRUE(NextListOpens());
    EXPECT_EQ(listWindow.rows[0].text, u"\"second.example/\"を");
    EXPECT_EQ(listWindow.rows[ListLayout::kWaitingRow].text, Text(TextId::LinksWaiting, u"1"));
}

TEST_F(LinkRouting, ALongAddressIsShortenedToTheListsLine) {
    const std::u16string address = u"https://example.com/" + std::u16string(2000, u'p');
    HandOver(address);
    const std::u16string& line = listWindow.rows[0].text;
    EXPECT_LT(line.size(), 80u);
    EXPECT_NE(line.find(u"...\""), std::u16string::npos);
    // 320 pixels of 6-pixel units at most, and the 60 pixels of room.
    EXPECT_LE(listWindow.Bounds().Width(), 320 + 60);
}

// The link's three lines come on top of the rows the icon's list shows, so no browser of those
// scrolls out of sight.
TEST_F(LinkRouting, ListIsTallerByTheLinksLinesAndScalesWithTheDpi) {
    constexpr std::int32_t kDesigned =
        fakes::FakeListWindow::kHeight + 3 * fakes::FakeListWindow::kRowHeight;
    HandOver(kLink);
    const std::int32_t at96 = listWindow.Bounds().Width();
    EXPECT_EQ(listWindow.Bounds().Height(), kDesigned);
    Press(kVkEscape);
    listWindow.dpi = 192;
    HandOver(kLink);
    EXPECT_EQ(listWindow.Bounds().Width(), 2 * at96);
    EXPECT_EQ(listWindow.Bounds().Height(), 2 * kDesigned);
}

// Only the user's answer closes a link's list: the tracker with another program in front, the
// program's loss of the activation, the icon's press and the menu's list leave it as it is.
TEST_F(LinkRouting, NothingButTheUsersAnswerClosesALinksList) {
    HandOver(kLink);
    const std::vector<ListRow> rows = listWindow.rows;
    desktop.SetForeground(mail);
    program.OnTick();
    settingsEvents.OnApplicationDeactivated();
    parts.browserList.Close();
    parts.browserList.Open();
    EXPECT_TRUE(ListOpenForLink());
    EXPECT_EQ(listWindow.rows, rows);

    // Back in it by a click, the list takes the keys again.
    desktop.SetForeground(listWindow.Handle());
    program.ListEvents().OnActivated();
    Press('2');
    EXPECT_EQ(Launched(), std::vector{LaunchOf(kBrowserB, kLink)});
}

// Without the right to the foreground (nobody allowed it) the list opens behind the mail and
// works by the pointer; a click that activates it hands it the keys.
TEST_F(LinkRouting, WithoutTheForegroundTheListTakesKeysOnceTheUserActivatesIt) {
    desktop.InputDirectedAt(desktop.GetWindowProcessId(mail));
    program.OnLinkArrived(kLink);
    ASSERT_TRUE(ListOpenForLink());
    EXPECT_FALSE(parts.browserList.TakesKeys());
    Press('2');
    EXPECT_TRUE(Launched().empty());
    program.ListEvents().OnActivated();
    Press('2');
    EXPECT_EQ(Launched(), std::vector{LaunchOf(kBrowserB, kLink)});
}

// The system's close of the list (Alt+F4) is the user's own: nothing opens, the next link comes.
TEST_F(LinkRouting, ListClosedByTheSystemOpensNothingAndTheNextLinkComes) {
    HandOver(kLink);
    HandOver(u"https://second.example/");
    listWindow.Hide();
    EXPECT_TRUE(Launched().empty());
    ASSERT_TRUE(ListOpenForLink());
    EXPECT_EQ(listWindow.rows[0].text, u"\"second.example/\"を");
}

// --- Nothing lost --------------------------------------------------------------------------

std::u16string NthLink(int n) {
    return u"https://example.com/" + Utf8ToUtf16(std::to_string(n));
}

TEST_F(LinkRouting, ABurstOfTwentyWithAHotkeyHeldOpensTwentyInOrder) {
    HoldKey(vk::kF1 + 1);
    std::vector<std::u16string> expected;
    for (int n = 0; n < 20; ++n) {
        HandOver(NthLink(n));
        expected.push_back(LaunchOf(kBrowserB, NthLink(n)));
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Launched(), expected);
}

TEST_F(LinkRouting, ABurstOfTwentyWaitsBehindTheListAndEachIsPickedInOrder) {
    BrowsersComeUpAfter(400);
    for (int n = 0; n < 20; ++n) HandOver(NthLink(n));
    EXPECT_EQ(parts.links.WaitingCount(), 19u);
    std::vector<std::u16string> expected;
    for (int n = 0; n < 20; ++n) {
        ASSERT_TRUE(NextListOpens()) << n;
        EXPECT_EQ(desktop.GetForegroundWindow(), listWindow.Handle()) << n;
        EXPECT_EQ(listWindow.rows[ListLayout::kWaitingRow].text,
                  n < 19 ? Text(TextId::LinksWaiting, Utf8ToUtf16(std::to_string(19 - n))) : u" ");
        const int key = n % 2 == 0 ? '1' : '2';
        Press(key);
        expected.push_back(LaunchOf(n % 2 == 0 ? kBrowserA : kBrowserB, NthLink(n)));
    }
    EXPECT_FALSE(listWindow.IsVisible());
    EXPECT_EQ(Launched(), expected);
    EXPECT_EQ(parts.links.WaitingCount(), 0u);
}

// The hotkey held as a link arrives decides, even when it waits its turn behind the list.
TEST_F(LinkRouting, ALinkArrivingWhileTheListIsOpenKeepsTheHotkeyHeldAsItArrived) {
    HandOver(kLink);
    HoldKey(vk::kF1 + 1);
    HandOver(u"https://second.example/");
    LetGo(vk::kF1 + 1);
    EXPECT_TRUE(Launched().empty());
    Press(kVkEscape);
    EXPECT_EQ(Launched(), std::vector{LaunchOf(kBrowserB, u"https://second.example/")});
}

// A hand-off holding for its hotkey is a step: the link waits for its end, and the key held as it
// arrived (the hand-off's own) sends it after that page.
TEST_F(LinkRouting, ALinkArrivingDuringTheHandOffsHoldWaitsForItsEnd) {
    desktop.SetForeground(browserA);
    program.OnTick();
    HoldKey(vk::kF1 + 1);
    desktop.ScheduleKey(desktop.Now() + 500, vk::kF1 + 1, false);
    parts.handOff.Ask(u"https://page.example/");
    ASSERT_TRUE(parts.handOff.IsHolding());
    HandOver(kLink);
    EXPECT_EQ(Launched().size(), 1u);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Launched(), (std::vector{LaunchOf(kBrowserB, u"https://page.example/"),
                                       LaunchOf(kBrowserB, kLink)}));
}

TEST_F(LinkRouting, ALinkArrivingDuringTheCopyGestureWaitsForTheGestureToEnd) {
    desktop.SetForeground(browserA);
    program.OnTick();
    desktop.onSendInput = [this](const std::vector<InputRecord>& records) {
        if (records.size() == 4 && records[1].virtualKey == 'C')
            desktop.ScheduleClipboardText(desktop.Now() + 30, u"https://copied.example/");
    };
    for (int key : {vk::kNonConvert, vk::kLeftButton}) {
        desktop.SetKeyDown(key, true);
        desktop.ScheduleKey(desktop.Now() + 100, key, false);
    }
    desktop.PumpMessages();
    program.OnTick();
    ASSERT_TRUE(parts.queue.IsUnderWay(WorkQueue::Step::CopyGesture));
    HandOver(kLink);
    EXPECT_FALSE(listWindow.IsVisible());
    // The link arrived before the copy came: its list comes first, the copied page after it.
    ASSERT_TRUE(desktop.RunUntil([this] { return ListOpenForLink(); }, 10'000));
    EXPECT_TRUE(Launched().empty());
    // The keys were the browser's: the list is picked from by the pointer.
    program.ListEvents().OnClick(kLinkLayout.RowOfSlot(0));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Launched(), (std::vector{LaunchOf(kBrowserA, kLink),
                                       LaunchOf(kBrowserB, u"https://copied.example/")}));
}

// A browser started for a link takes the front when its window comes up: the next link's list
// waits for that, so that it keeps the front and the keys, or for a bound when the browser shows
// no window of its own. Times are from the pick in the first link's list.
struct ComingUpCase {
    const char* name;
    std::optional<std::uint32_t> windowAt;  // none: the browser shows no window
    std::uint32_t nextArrivesAt;            // 0: it waits already
    std::uint32_t listOpensAt;
    bool earlierWindowInFront = false;  // the browser's window from before comes to the front
};

class LinkBrowserComingUp : public LinkRouting,
                            public ::testing::WithParamInterface<ComingUpCase> {};

TEST_P(LinkBrowserComingUp, TheNextLinksListWaitsForTheStartedBrowsersWindow) {
    const ComingUpCase& c = GetParam();
    if (c.windowAt) BrowsersComeUpAfter(*c.windowAt);
    HandOver(kLink);
    if (c.nextArrivesAt == 0) HandOver(u"https://second.example/");
    Press('1');
    const std::uint32_t picked = desktop.Now();
    ASSERT_EQ(Launched().size(), 1u);
    // With nothing waiting, nothing waits: the queue is free for what the user does next.
    EXPECT_EQ(parts.queue.IsBusy(), c.nextArrivesAt == 0);
    if (c.nextArrivesAt > 0)
        desktop.ScheduleAfter(c.nextArrivesAt, [this] { HandOver(u"https://second.example/"); });
    if (c.earlierWindowInFront) {
        desktop.ScheduleAfter(100, [this] {
            desktop.SetForeground(browserA);
            program.OnTick();
        });
    }
    ASSERT_TRUE(desktop.RunUntil([this] { return ListOpenForLink(); }, 10'000));
    const std::uint32_t openedAfter = desktop.Now() - picked;
    // Within one look of the step's timer.
    EXPECT_GE(openedAfter, c.listOpensAt);
    EXPECT_LE(openedAfter, c.listOpensAt + 50);
    EXPECT_EQ(listWindow.rows[0].text, u"\"second.example/\"を");
    EXPECT_EQ(desktop.GetForegroundWindow(), listWindow.Handle());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkBrowserComingUp,
    ::testing::Values(ComingUpCase{"ComesUp", 400, 0, 400},
                      ComingUpCase{"NeverComesUp", std::nullopt, 0, kComingUpBound},
                      ComingUpCase{"SlowerThanTheBound", 5000, 0, kComingUpBound},
                      ComingUpCase{"ArrivesWhileItComesUp", 1500, 1000, 1500},
                      ComingUpCase{"ArrivesAfterItCameUp", 400, 1000, 1000},
                      ComingUpCase{"ArrivesAfterTheBound", std::nullopt, 3500, 3500},
                      ComingUpCase{"ItsEarlierWindowInFrontIsNotIt", 800, 0, 800, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Never a loop --------------------------------------------------------------------------

// A browser that passes its links on to the system's default hands Quillmere's own start straight
// back: within five seconds the list opens for it instead of the same road, after them it is a
// link as any other.
struct LoopCase {
    const char* name;
    std::uint32_t backAfterMs;
    std::u16string back;
    bool listOpens;
};

class LinkLoop : public LinkRouting, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LinkLoop, ALinkBackWithinFiveSecondsOfItsStartIsAskedInTheList) {
    HoldKey(vk::kF1 + 1);
    HandOver(kLink);
    ASSERT_EQ(Launched().size(), 1u);
    desktop.RunFor(GetParam().backAfterMs);
    HandOver(GetParam().back);
    EXPECT_EQ(NextListOpens(), GetParam().listOpens);
    EXPECT_EQ(Launched().size(), GetParam().listOpens ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkLoop,
                         ::testing::Values(LoopCase{"AtOnce", 0, kLink, true},
                                           LoopCase{"AfterFourSeconds", 4000, kLink, true},
                                           LoopCase{"AtFiveSeconds", 5000, kLink, true},
                                           LoopCase{"AfterFiveSeconds", 5001, kLink, false},
                                           LoopCase{"AnotherAddressAtOnce", 0,
                                                    u"https://other.example/", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkRouting, APageTheIconHandedOffThatComesBackIsAskedInTheList) {
    desktop.SetForeground(browserA);
    program.OnTick();
    parts.handOff.Ask(kLink);  // to the no-hotkey browser B
    ASSERT_EQ(Launched().size(), 1u);
    HoldKey(vk::kF1 + 1);
    HandOver(kLink);
    EXPECT_TRUE(ListOpenForLink());
    EXPECT_EQ(Launched().size(), 1u);
}

TEST_F(LinkRouting, WithOneBrowserALinkThatCameBackIsAskedInTheList) {
    Unregister({0, 2});
    HandOver(kLink);
    HandOver(kLink);
    EXPECT_TRUE(NextListOpens());
    EXPECT_EQ(Launched().size(), 1u);
}

// --- Rules, the program a link came from, and cleaning ---------------------------------------

constexpr char16_t kGone[] = u"C:\\Gone\\gone.exe";
constexpr char16_t kChat[] = u"C:\\Chat\\chat.exe";

struct RuledRouteCase {
    const char* name;
    std::vector<LinkRule> rules;
    std::u16string address;
    std::optional<int> heldKey;
    std::optional<std::u16string> launched;  // none: the list opens for it
};

class RuledLinkRoute : public LinkRouting, public ::testing::WithParamInterface<RuledRouteCase> {};

// The link is clicked in the mail program, which is in front as it arrives.
TEST_P(RuledLinkRoute, HeldHotkeyThenTheFirstRuleThatMatchesThenTheList) {
    for (const LinkRule& rule : GetParam().rules) ASSERT_TRUE(parts.linkRules.Add(rule));
    if (GetParam().heldKey) HoldKey(*GetParam().heldKey);
    HandOver(GetParam().address);
    if (GetParam().launched) {
        EXPECT_EQ(Launched(), std::vector{LaunchOf(*GetParam().launched, GetParam().address)});
        EXPECT_FALSE(listWindow.IsVisible());
    } else {
        EXPECT_TRUE(Launched().empty());
        EXPECT_TRUE(ListOpenForLink());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RuledLinkRoute,
    ::testing::Values(
        RuledRouteCase{"ByHost", {RuleTo(u"example.com", u"", kBrowserA)}, kLink, {}, kBrowserA},
        RuledRouteCase{"BySubdomainOfTheHost",
                       {RuleTo(u"example.com", u"", kBrowserA)},
                       u"https://docs.example.com/a",
                       {},
                       kBrowserA},
        RuledRouteCase{"NoRuleMatches", {RuleTo(u"other.test", u"", kBrowserA)}, kLink, {}, {}},
        RuledRouteCase{"ByTheProgramInFront",
                       {RuleTo(u"example.com", u"mail.exe", kBrowserA)},
                       kLink,
                       {},
                       kBrowserA},
        RuledRouteCase{"ByTheProgramInFrontWhateverItsCase",
                       {RuleTo(u"example.com", u"MAIL.EXE", kBrowserA)},
                       kLink,
                       {},
                       kBrowserA},
        RuledRouteCase{
            "ForAnotherProgram", {RuleTo(u"example.com", u"chat.exe", kBrowserA)}, kLink, {}, {}},
        RuledRouteCase{
            "FirstThatMatchesWins",
            {RuleTo(u"example.com", u"chat.exe", kBrowserB), RuleTo(u"other.test", u"", kBrowserB),
             RuleTo(u"example.com", u"", kBrowserA), RuleTo(u"example.com", u"", kBrowserB)},
            kLink,
            {},
            kBrowserA},
        // A rule whose browser is gone matches nothing: the next one decides.
        RuledRouteCase{"BrowserGone", {RuleTo(u"example.com", u"", kGone)}, kLink, {}, {}},
        RuledRouteCase{"BrowserGoneThenTheNextRule",
                       {RuleTo(u"example.com", u"", kGone), RuleTo(u"example.com", u"", kBrowserB)},
                       kLink,
                       {},
                       kBrowserB},
        RuledRouteCase{"HeldHotkeyOverTheRule",
                       {RuleTo(u"example.com", u"", kBrowserA)},
                       kLink,
                       vk::kF1 + 1,
                       kBrowserB},
        // A key of no browser chooses nothing: the rule does.
        RuledRouteCase{"HotkeyOfAnEmptySlotHeld",
                       {RuleTo(u"example.com", u"", kBrowserB)},
                       kLink,
                       vk::kF1 + 3,
                       kBrowserB}),
    [](const auto& info) { return std::string(info.param.name); });

// The program is the one in front as the link arrives: by its turn (behind the list open for an
// earlier link) the user may be in another.
TEST_F(LinkRouting, TheProgramIsTheOneInFrontAsTheLinkArrivesNotAtItsTurn) {
    ASSERT_TRUE(parts.linkRules.Add(RuleTo(u"example.com", u"chat.exe", kBrowserA)));
    ASSERT_TRUE(parts.linkRules.Add(RuleTo(u"second.test", u"mail.exe", kBrowserB)));
    const WindowHandle chat = OpenBrowser(kChat, {0, 0, 800, 600}, u"Chat");
    HandOver(u"https://first.test/");  // from the chat: no rule, so the list asks
    ASSERT_TRUE(ListOpenForLink());
    desktop.SetForeground(chat);
    HandOver(kLink);  // from the chat, which the chat rule takes
    desktop.SetForeground(mail);
    HandOver(u"https://second.test/");  // from the mail, which the mail rule takes
    // Back in the list, the user answers it: the two links are taken now, with the list in front.
    desktop.SetForeground(listWindow.Handle());
    program.ListEvents().OnActivated();
    Press(kVkEscape);
    EXPECT_FALSE(ListOpenForLink());
    EXPECT_EQ(Launched(), (std::vector{LaunchOf(kBrowserA, kLink),
                                       LaunchOf(kBrowserB, u"https://second.test/")}));
}

// This program's own windows are no program a rule names: the list in front is not the program
// the link came from.
TEST_F(LinkRouting, ThisProgramsOwnWindowInFrontIsNoProgram) {
    const std::u16string ownName =
        desktop.ExecutablePath().substr(desktop.ExecutablePath().find_last_of(u'\\') + 1);
    ASSERT_TRUE(parts.linkRules.Add(RuleTo(u"example.com", ownName, kBrowserA)));
    const WindowHandle own = OpenBrowser(desktop.ExecutablePath(), {0, 0, 400, 300}, u"Own");
    desktop.SetForeground(own);
    program.OnLinkArrived(kLink);
    EXPECT_TRUE(Launched().empty());
    EXPECT_TRUE(ListOpenForLink());
}

TEST_F(LinkRouting, ALinkThatCameBackIsAskedInTheListWhateverTheRules) {
    ASSERT_TRUE(parts.linkRules.Add(RuleTo(u"example.com", u"", kBrowserA)));
    HandOver(kLink);
    ASSERT_EQ(Launched(), std::vector{LaunchOf(kBrowserA, kLink)});
    HandOver(kLink);
    EXPECT_TRUE(NextListOpens());
    EXPECT_EQ(Launched().size(), 1u);
}

struct LinkCleaningCase {
    const char* name;
    CleaningChoices choices;
    std::u16string address;
    std::optional<std::u16string> launched;  // none: the list opens for it
    std::u16string opened;                   // what the browser is started with
};

class LinkCleaning : public LinkRouting, public ::testing::WithParamInterface<LinkCleaningCase> {
  protected:
    LinkCleaning() { UseStandInCleaner(parts.options, GetParam().choices); }
};

// Cleaned once, before the rules: the rule sees the wrapped link's target, and what is opened is
// the cleaned address, by a rule or by the list's pick.
TEST_P(LinkCleaning, TheCleanedAddressIsRuledAndOpened) {
    ASSERT_TRUE(parts.linkRules.Add(RuleTo(u"example.com", u"", kBrowserA)));
    HandOver(GetParam().address);
    if (!GetParam().launched) {
        ASSERT_TRUE(ListOpenForLink());
        Press('2');
    }
    EXPECT_EQ(Launched(),
              std::vector{LaunchOf(GetParam().launched.value_or(kBrowserB), GetParam().opened)});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkCleaning,
    ::testing::Values(LinkCleaningCase{"NothingChosen",
                                       {},
                                       std::u16string(kWrapper) + kLink,
                                       {},
                                       std::u16string(kWrapper) + kLink},
                      LinkCleaningCase{"WrapperUnwrappedThenRuled",
                                       {false, true},
                                       std::u16string(kWrapper) + kLink,
                                       kBrowserA,
                                       kLink},
                      LinkCleaningCase{"TrackingRemovedOnce",
                                       {true, false},
                                       kLink,
                                       kBrowserA,
                                       std::u16string(kLink) + kTrackingRemoved},
                      LinkCleaningCase{"BothOnce",
                                       {true, true},
                                       std::u16string(kWrapper) + kLink,
                                       kBrowserA,
                                       std::u16string(kLink) + kTrackingRemoved},
                      LinkCleaningCase{"PickInTheListOpensTheCleaned",
                                       {true, false},
                                       u"https://other.test/",
                                       {},
                                       std::u16string(u"https://other.test/") + kTrackingRemoved}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused address is told as it came, never cleaned into one the hand-off takes.
TEST_F(LinkRouting, ARefusedAddressIsToldAsItCameWithCleaningOn) {
    UseStandInCleaner(parts.options, {true, true});
    HandOver(u"ftp://example.com/");
    EXPECT_TRUE(Launched().empty());
    EXPECT_EQ(Messages(), std::vector{Text(TextId::LinkRefused, u"ftp://example.com/")});
}

// The browser hands back what it was started with: the cleaned address, which comes back as it
// is and is recognised.
TEST_F(LinkRouting, ACleanedLinkThatCameBackIsAskedInTheList) {
    UseStandInCleaner(parts.options, {true, false});
    HoldKey(vk::kF1 + 1);
    HandOver(kLink);
    ASSERT_EQ(Launched().size(), 1u);
    UseStandInCleaner(parts.options, {});
    HandOver(std::u16string(kLink) + kTrackingRemoved);
    EXPECT_TRUE(NextListOpens());
    EXPECT_EQ(Launched().size(), 1u);
}

// --- Before the start is done --------------------------------------------------------------

class LinkBeforeStart : public StartUpFixture {
  protected:
    LinkBeforeStart() {
        InstallBrowser(kBrowserA);
        InstallBrowser(kBrowserB);
        WriteConfig(std::u16string(u"[ToBrowser0]\r\nExeName=") + kBrowserA +
                    u"\r\n[ToBrowser1]\r\nExeName=" + kBrowserB + u"\r\n");
    }
};

// The address this process was started with, and any handed over meanwhile, wait until the
// slots are loaded and the start is done; then each is handled, in order.
TEST_F(LinkBeforeStart, LinksWaitForTheStartAndAreHandledInOrderOnceItIsDone) {
    program.OnLinkArrived(kLink);
    program.StartSettingsWindow();
    program.OnLinkArrived(u"https://second.example/");
    EXPECT_TRUE(desktop.shellLaunches.empty());
    EXPECT_EQ(parts.links.WaitingCount(), 2u);
    // Held in the program the link was clicked in, as the start ends: this process never had
    // the key's messages.
    desktop.SetKeyDownInAnotherProgram(vk::kF1 + 1, true);
    program.StartIconWindow();
    program.StartListWindow();
    program.OnShow();
    EXPECT_TRUE(desktop.shellLaunches.empty());
    program.OnIdle();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(desktop.shellLaunches.size(), 2u);
    EXPECT_EQ(desktop.shellLaunches[0].file, kBrowserB);
    EXPECT_EQ(desktop.shellLaunches[0].parameters, BrowserUrlArgument(kLink));
    EXPECT_EQ(desktop.shellLaunches[1].parameters, BrowserUrlArgument(u"https://second.example/"));
}

}  // namespace
}  // namespace quillmere::testing
