// The link road's scenarios on the desk of link_desk.h.

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "link_desk.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;

constexpr wchar_t kAddress[] = L"https://example.com/mail?id=7&from=%22inbox%22";
// How the list's first line shows kAddress, shortened as the icon's hint shortens it.
constexpr wchar_t kAddressShown[] = L"example.com/mail";

struct HeldCase {
    const char* name;
    const wchar_t* keysym;
    WORD virtualKey;
    int slot;
    bool running;  // else the link starts Quillmere, the key held through its start
};

class HeldHotkey : public LinkRoad, public ::testing::WithParamInterface<HeldCase> {};

// A slot's hotkey held when the link arrives sends it to that slot's browser, the list unopened.
// The key went to the program the link was clicked in, never to Quillmere.
TEST_P(HeldHotkey, SendsTheLinkToTheSlotsBrowser) {
    const HeldCase& c = GetParam();
    if (c.running) {
        ASSERT_TRUE(StartQuillmere());
    }
    HeldXKey key(c.keysym, c.virtualKey);
    ASSERT_TRUE(key.IsDown());
    ASSERT_TRUE(OpenLink(kAddress));
    if (!c.running) {
        ASSERT_TRUE(AdoptTheQuillmereTheShellStarted().has_value());
    }
    const auto launch = WaitForAddressIn(c.slot, kAddress);
    EXPECT_FALSE(windows_->ListVisible()) << ListState();
    ASSERT_TRUE(WaitUntilTheScreenSettles());
    SaveShot(std::wstring(L"link-held-") + Utf8ToWide(c.name));
    EXPECT_TRUE(key.Release());
    ASSERT_TRUE(launch.has_value()) << "the held hotkey's browser was not started: " << ListState();
    EXPECT_EQ(launch->argc, 2) << WideToUtf8(launch->commandLine);
    for (int other : {kSlotA, kSlotB, kSlotC}) {
        if (other != c.slot) {
            EXPECT_TRUE(Launches(other).empty()) << "slot " << other;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Slots, HeldHotkey,
                         ::testing::Values(HeldCase{"F2", L"F2", VK_F2, kSlotB, true},
                                           HeldCase{"F3", L"F3", VK_F3, kSlotC, true},
                                           HeldCase{"F2NotRunning", L"F2", VK_F2, kSlotB, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PickCase {
    const char* name;
    std::vector<WORD> keys;
    int slot;  // kNoSlot: nothing opens
};

class ListForALink : public LinkRoad, public ::testing::WithParamInterface<PickCase> {};

// With nothing held the list opens at the pointer, in front with the keyboard, its first line
// the address; a key picks the browser, or Esc closes it and opens nothing.
TEST_P(ListForALink, OpensAtThePointerAndTheKeyDecides) {
    const PickCase& c = GetParam();
    ASSERT_TRUE(StartQuillmere());
    ASSERT_TRUE(OpenLink(kAddress));
    ASSERT_TRUE(WaitForListShowing(kAddressShown)) << ListState();
    const auto list = windows_->List();
    ASSERT_TRUE(list.has_value());
    RECT nearPointer = list->rect;
    ::InflateRect(&nearPointer, 32, 32);
    EXPECT_TRUE(::PtInRect(&nearPointer, kPointerRest))
        << "list at " << list->rect.left << "," << list->rect.top;
    ASSERT_TRUE(WaitUntilTheScreenSettles());
    SaveShot(std::wstring(L"link-list-") + Utf8ToWide(c.name));

    for (WORD key : c.keys) ASSERT_TRUE(PressKey(key));
    EXPECT_TRUE(WaitForListClosed());
    if (c.slot == kNoSlot) {
        EXPECT_TRUE(HoldsThroughout([&] { return NoBrowserStarted(); }, 1000ms));
        return;
    }
    const auto launch = WaitForAddressIn(c.slot, kAddress);
    ASSERT_TRUE(launch.has_value()) << "the picked browser was not started";
    EXPECT_EQ(launch->argc, 2) << WideToUtf8(launch->commandLine);
}

INSTANTIATE_TEST_SUITE_P(Keys, ListForALink,
                         ::testing::Values(PickCase{"Digit2", {'2'}, kSlotB},
                                           PickCase{"Digit3", {'3'}, kSlotC},
                                           PickCase{"HotkeyF1", {VK_F1}, kSlotA},
                                           PickCase{"Escape", {VK_ESCAPE}, kNoSlot}),
                         [](const auto& info) { return std::string(info.param.name); });

// Quillmere not running: the shell's Quillmere.exe starts as usual, and the link is handled once
// the start is done, with three browsers by the list.
TEST_F(LinkRoad, NotRunningStartsAndThenHandlesTheLink) {
    ASSERT_TRUE(OpenLink(kAddress));
    const std::optional<DWORD> started = AdoptTheQuillmereTheShellStarted();
    ASSERT_TRUE(started.has_value());
    ASSERT_TRUE(WaitForListShowing(kAddressShown, 40s)) << ListState();
    const std::wstring settingsTitle = ShownText(TextId::SettingsTitle);
    EXPECT_TRUE(WaitForTopLevelWindow(
                    [&](const WindowInfo& w) {
                        return w.processId == *started && w.title == settingsTitle;
                    },
                    0ms)
                    .has_value())
        << "the list opened before the start was done";
    ASSERT_TRUE(WaitUntilTheScreenSettles());
    SaveShot(L"link-list-after-start");
    ASSERT_TRUE(PressKey('2'));
    EXPECT_TRUE(WaitForAddressIn(kSlotB, kAddress).has_value());
}

// Twenty links opened one after another as fast as the shell takes them, while the list is open
// for the first: each waits its turn and is picked by a key, the list telling how many wait.
TEST_F(LinkRoad, BurstOfTwentyIsTwentyStartsInOrder) {
    constexpr int kBurst = 20;
    ASSERT_TRUE(StartQuillmere());
    std::vector<std::wstring> addresses;
    for (int i = 1; i <= kBurst; ++i)
        addresses.push_back(L"https://example.com/burst/" + std::to_wstring(100 + i));
    auto driver = OpenThroughTheShell(addresses, L"open-and-wait");
    ASSERT_TRUE(driver.has_value());
    ASSERT_TRUE(driver->WaitForExit(120s)) << "the links were not all handed over";
    ASSERT_EQ(driver->ExitCode(), 0u);

    ASSERT_TRUE(WaitForListShowing(L"burst/101"));
    EXPECT_TRUE(WaitUntil([&] { return ListTexts().find(L"19") != std::wstring::npos; }, 5s))
        << "the list does not say that 19 wait: " << WideToUtf8(ListTexts());
    ASSERT_TRUE(WaitUntilTheScreenSettles());
    SaveShot(L"link-list-burst");
    for (int i = 0; i < kBurst; ++i) {
        // The list shows the next one, in front with the keyboard, once the browser started for
        // the last has come up and taken the front as a started browser does; a key pressed
        // before would go to that browser.
        ASSERT_TRUE(WaitForListShowing(L"burst/" + std::to_wstring(101 + i)))
            << "link " << i + 1 << ": " << ListState();
        ASSERT_TRUE(PressKey('2'));
        ASSERT_TRUE(WaitUntil([&] { return Launches(kSlotB).size() == std::size_t(i + 1); }, 20s))
            << "link " << i + 1 << " started nothing: " << ListState();
        ASSERT_TRUE(FindWindowByTitle(L"browserB - " + addresses[static_cast<std::size_t>(i)], 20s))
            << "the browser of link " << i + 1 << " showed no window";
    }
    std::vector<std::wstring> opened;
    for (const LaunchRecord& record : Launches(kSlotB))
        opened.push_back(record.args.empty() ? L"" : record.args.back());
    EXPECT_EQ(opened, addresses);
}

// Shift with the digit is a pick that remembers: the list says so in a line of its own, the link
// opens in browser 2 as a plain 2 opens it, and the rule for its site, with browser 2's
// executable, is in Config.ini at once.
TEST_F(LinkRoad, ShiftAndTwoOpensInBrowserTwoAndWritesTheSitesRule) {
    ASSERT_TRUE(StartQuillmere());
    ASSERT_TRUE(OpenLink(kAddress));
    ASSERT_TRUE(WaitForListShowing(kAddressShown)) << ListState();
    const std::wstring remembers = ShownText(TextId::ListRemembers);
    const std::wstring line = remembers.substr(0, remembers.find(L"{}")) + L"example.com";
    EXPECT_NE(ListTexts().find(line), std::wstring::npos) << WideToUtf8(ListTexts());

    ASSERT_TRUE(PressChord({VK_SHIFT, '2'}));
    EXPECT_TRUE(WaitForListClosed());
    const auto launch = WaitForAddressIn(kSlotB, kAddress);
    ASSERT_TRUE(launch.has_value()) << "the picked browser was not started: " << ListState();
    EXPECT_EQ(launch->argc, 2) << WideToUtf8(launch->commandLine);

    std::optional<IniDocument> config;
    EXPECT_TRUE(WaitUntil(
        [&] {
            config = folder_.ReadConfig();
            return config && config->ReadString(u"LinkRule1", u"Pattern", u"") == u"example.com";
        },
        10s))
        << "no rule for the site in Config.ini";
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->ReadString(u"LinkRules", u"Count", u""), u"1");
    EXPECT_EQ(config->ReadString(u"LinkRule1", u"ExeName", u""), ToU16(Browser(kSlotB).wstring()));
    EXPECT_EQ(config->ReadString(u"LinkRule1", u"Program", u""), u"");
    EXPECT_TRUE(Launches(kSlotA).empty());
    EXPECT_TRUE(Launches(kSlotC).empty());
}

class HandedBack : public LinkRoad {
  protected:
    void SetUp() override { Prepare({.handBackSlot = kSlotC}); }
};

// C passes every link it is started with to the shell again, whose default is Quillmere: the
// address comes back at once and is not routed again; the list opens for it, and C starts once.
TEST_F(HandedBack, TheLinkComingBackOpensTheListInsteadOfALoop) {
    ASSERT_TRUE(StartQuillmere());
    ASSERT_TRUE(OpenLink(kAddress));
    ASSERT_TRUE(WaitForListShowing(kAddressShown));
    ASSERT_TRUE(PressKey('3'));
    ASSERT_TRUE(WaitForAddressIn(kSlotC, kAddress).has_value());

    ASSERT_TRUE(WaitForListShowing(kAddressShown))
        << "the link handed back opened no list: " << ListState();
    ASSERT_TRUE(WaitUntilTheScreenSettles());
    SaveShot(L"link-list-handed-back");
    EXPECT_TRUE(HoldsThroughout([&] { return Launches(kSlotC).size() == 1u; }, 1000ms));
    ASSERT_TRUE(PressKey(VK_ESCAPE));
    EXPECT_TRUE(WaitForListClosed());
    EXPECT_EQ(Launches(kSlotC).size(), 1u);
}

}  // namespace
}  // namespace quillmere::testing
