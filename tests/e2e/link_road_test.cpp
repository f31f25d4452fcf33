// A link clicked in another program, as Windows hands it to the default browser: the prefix's
// http/https commands point at Quillmere.exe (the user's choice in Default apps, played in the
// machine's classes, where Wine's shell reads it), and a driver process opens the address with
// ShellExecuteW as a mail program does. Three fake browsers are registered, A, B and C in slots
// 1-3 with F1-F3.

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "icon_and_list.h"
#include "link_handler.h"
#include "quillmere_session.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kSlotA = 0;
constexpr int kSlotB = 1;
constexpr int kSlotC = 2;
constexpr int kNoSlot = -1;
constexpr wchar_t kAddress[] = L"https://example.com/mail?id=7&from=%22inbox%22";
// How the list's first line shows kAddress, shortened as the icon's hint shortens it.
constexpr wchar_t kAddressShown[] = L"example.com/mail";
// Where the pointer rests when a link arrives: the list opens there.
constexpr POINT kPointerRest{520, 360};

std::u16string Number(int value) {
    return ToU16(std::to_wstring(value));
}

std::wstring Quoted(const std::wstring& text) {
    return L"\"" + text + L"\"";
}

struct DeskOptions {
    // A slot whose browser passes every link it is started with back to the shell.
    int handBackSlot = kNoSlot;
};

class LinkRoad : public ::testing::Test {
  protected:
    void SetUp() override { Prepare({}); }

    void Prepare(const DeskOptions& options) {
        for (const wchar_t* name : {L"browserA.exe", L"browserB.exe", L"browserC.exe"})
            browsers_.push_back(folder_.InstallBrowser(name));
        std::u16string config = u"[NoHotKeyBrowser]\r\nID=" + Number(kSlotB) + u"\r\n";
        for (int slot = kSlotA; slot <= kSlotC; ++slot) {
            config += u"[ToBrowser" + Number(slot) + u"]\r\nExeName=" +
                      ToU16(browsers_[static_cast<std::size_t>(slot)]) + u"\r\n";
            if (slot == options.handBackSlot) config += u"Arguments=--hand-back\r\n";
            config += u"[HotKey" + Number(slot) + u"]\r\nValue=" + Number(VK_F1 + slot) +
                      u"\r\nName=F" + Number(slot + 1) + u"\r\n";
        }
        ASSERT_TRUE(folder_.WriteConfig(config));
        association_.emplace(Exe());
        ASSERT_TRUE(association_->Pointed());
        ASSERT_TRUE(XMovePointer(kPointerRest));
    }

    void TearDown() override {
        for (const auto& browser : browsers_)
            for (DWORD process : ProcessesRunning(browser)) TerminateProcessById(process);
        if (run_ && run_->Started()) (void)run_->EndSession();  // ended below if it did not
        // A Quillmere the shell started is no process of the test's own.
        for (DWORD process : ProcessesRunning(Exe())) TerminateProcessById(process);
    }

    std::filesystem::path Exe() const { return folder_.Path() / L"Quillmere.exe"; }
    const std::filesystem::path& Browser(int slot) const {
        return browsers_[static_cast<std::size_t>(slot)];
    }
    std::vector<LaunchRecord> Launches(int slot) const {
        return ReadLaunchLog(LaunchLogOf(Browser(slot)));
    }
    bool NoBrowserStarted() const {
        return Launches(kSlotA).empty() && Launches(kSlotB).empty() && Launches(kSlotC).empty();
    }
    // The newest start of the slot's browser with `address` as its last argument.
    std::optional<LaunchRecord> WaitForAddressIn(int slot, const std::wstring& address) const {
        return WaitForLaunchRecord(
            LaunchLogOf(Browser(slot)),
            [&](const LaunchRecord& record) {
                return !record.args.empty() && record.args.back() == address;
            },
            20s);
    }

    // Quillmere started by the test, up with its settings window, the desk's browsers in none.
    bool StartQuillmere() {
        run_.emplace(folder_);
        if (!run_->Started() || !run_->WaitForSettingsWindow()) return false;
        windows_.emplace(run_->Exe().Id());
        return true;
    }

    // The one Quillmere the shell started for a link, once it runs: its windows are the test's.
    std::optional<DWORD> AdoptTheQuillmereTheShellStarted() {
        std::vector<DWORD> started;
        const bool running = WaitUntil(
            [&] {
                started = ProcessesRunning(Exe());
                return !started.empty();
            },
            20s);
        if (!running || started.size() != 1) return std::nullopt;
        windows_.emplace(started.front());
        return started.front();
    }

    // What a mail program does with a clicked link, in a process of its own: the driver's
    // ShellExecuteW. `command` is "open" (each address handed to the shell at once) or
    // "open-and-wait" (each once the program started for the one before has ended).
    static std::optional<Process> OpenThroughTheShell(const std::vector<std::wstring>& addresses,
                                                      const wchar_t* command = L"open") {
        std::wstring commandLine =
            Quoted((BinFolder() / L"helpers" / L"driver.exe").wstring()) + L" " + command;
        for (const std::wstring& address : addresses) commandLine += L" " + Quoted(address);
        return Process::Launch(commandLine);
    }
    static bool OpenLink(const std::wstring& address) {
        auto driver = OpenThroughTheShell({address});
        return driver && driver->WaitForExit(20s) && driver->ExitCode() == 0u;
    }

    // Every text the list shows: its rows and its other controls.
    std::wstring ListTexts() const {
        std::wstring all;
        for (const std::wstring& row : windows_->ListRows()) all += row + L"\n";
        const auto list = windows_->List();
        if (!list) return all;
        for (HWND child = ::GetWindow(list->handle, GW_CHILD); child;
             child = ::GetWindow(child, GW_HWNDNEXT))
            all += ControlText(child) + L"\n";
        return all;
    }
    // What a failure shows of the list: whether it is open, what is in front, and its texts.
    std::string ListState() const {
        const auto front = DescribeWindow(::GetForegroundWindow());
        return std::string("list ") + (windows_->ListVisible() ? "open" : "not open") +
               (windows_->ListHasTheKeyboard() ? ", with the keyboard" : ", without the keyboard") +
               "; in front: " + (front ? WideToUtf8(front->className + L" " + front->title) : "-") +
               "\n" + WideToUtf8(ListTexts());
    }
    // The list is open in front, has the keyboard and shows `shown` (a part of the address).
    bool WaitForListShowing(const std::wstring& shown, Milliseconds timeout = 20s) const {
        return WaitUntil(
            [&] {
                return windows_->ListVisible() && windows_->ListHasTheKeyboard() &&
                       ListTexts().find(shown) != std::wstring::npos;
            },
            timeout);
    }
    bool WaitForListClosed() const {
        return WaitUntil([&] { return !windows_->ListVisible(); }, 10s);
    }

    ProgramFolder folder_;
    std::vector<std::filesystem::path> browsers_;
    std::optional<LinkHandler> association_;
    std::optional<QuillmereRun> run_;
    std::optional<IconAndList> windows_;
};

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
