// The user's link rules and the cleaning of addresses, on the link road (a link clicked in another
// program, link_desk.h) and on the icon's road: rules written to Config.ini before Quillmere
// starts, as an earlier run or the rules window leaves them, and one made by Shift + a pick.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "icon_and_list.h"
#include "icon_road.h"
#include "link_desk.h"
#include "link_rules_config.h"
#include "whole_road.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;

// The desk with the user's rules and cleaning choices in its Config.ini.
class RuledDesk : public LinkRoad {
  protected:
    void SetUp() override {}  // each test prepares the desk with its own rules

    // The link reaches `slot`'s browser as `opened`, with no list shown on the way, and no
    // other browser starts.
    void ExpectStraightTo(int slot, const std::wstring& opened) {
        const auto launch = WaitForAddressIn(slot, opened);
        EXPECT_FALSE(windows_->ListVisible()) << ListState();
        ASSERT_TRUE(launch.has_value()) << "slot " << slot << " was not started with "
                                        << WideToUtf8(opened) << ": " << ListState();
        EXPECT_EQ(launch->argc, 2) << WideToUtf8(launch->commandLine);
        for (int other : {kSlotA, kSlotB, kSlotC}) {
            if (other != slot) {
                EXPECT_TRUE(Launches(other).empty()) << "slot " << other;
            }
        }
    }
    // The list opened for the link, as without rules; Esc closes it, and no browser starts.
    void ExpectTheListAndCloseIt(const std::wstring& shown) {
        const std::size_t before = Starts();
        ASSERT_TRUE(WaitForListShowing(shown)) << ListState();
        ASSERT_TRUE(PressKey(VK_ESCAPE));
        EXPECT_TRUE(WaitForListClosed());
        EXPECT_TRUE(HoldsThroughout([&] { return Starts() == before; }, 1000ms));
        EXPECT_EQ(Starts(), before);
    }
    // Every start of the desk's browsers so far.
    std::size_t Starts() const {
        return Launches(kSlotA).size() + Launches(kSlotB).size() + Launches(kSlotC).size();
    }
};

// ---- A rule by host --------------------------------------------------------------------------

struct HostCase {
    const char* name;
    const wchar_t* address;
    int slot;  // kNoSlot: no rule matches, the list opens
    const wchar_t* shown;
};

void PrintTo(const HostCase& c, std::ostream* out) {
    *out << c.name;
}

class RuleByHost : public RuledDesk, public ::testing::WithParamInterface<HostCase> {};

// The first rule that matches in the user's order gives the browser: the narrower rule for the
// docs is first, the whole site's second. A host no rule names is the list's, as before.
TEST_P(RuleByHost, SendsTheLinkStraightToTheRulesBrowser) {
    const HostCase& c = GetParam();
    Prepare({.rules = {{L"rules.example/docs", L"", kSlotA}, {L"rules.example", L"", kSlotC}}});
    ASSERT_TRUE(StartQuillmere());
    ASSERT_TRUE(OpenLink(c.address));
    if (c.slot == kNoSlot) {
        ExpectTheListAndCloseIt(c.shown);
        return;
    }
    ExpectStraightTo(c.slot, c.address);
    SaveShot(std::wstring(L"rules-by-host-") + Utf8ToWide(c.name));
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, RuleByHost,
    ::testing::Values(HostCase{"Site", L"https://rules.example/page?id=3", kSlotC, nullptr},
                      HostCase{"Subdomain", L"https://news.rules.example/today", kSlotC, nullptr},
                      HostCase{"DocsFirst", L"https://rules.example/docs/intro", kSlotA, nullptr},
                      HostCase{"OtherHost", L"https://elsewhere.example/page", kNoSlot,
                               L"elsewhere.example"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A rule by program -----------------------------------------------------------------------

// A copy of the demo desk's window of links under another file name: the program a link comes
// from is the one whose window is in front when the address arrives, and a click on a link in
// the desk puts it there as it opens the link through the shell.
class LinkOpener {
  public:
    LinkOpener(const std::filesystem::path& folder, const std::wstring& fileName,
               const std::wstring& address)
        : exe_(folder / L"Programs" / fileName), title_(L"Mail desk - " + fileName) {
        std::error_code failed;
        std::filesystem::create_directories(exe_.parent_path(), failed);
        std::filesystem::copy_file(BinFolder() / L"helpers" / L"linkdesk.exe", exe_,
                                   std::filesystem::copy_options::overwrite_existing, failed);
        if (failed) return;
        process_ = Process::Launch(L"\"" + exe_.wstring() + L"\" \"--title=" + title_ + L"\" \"" +
                                   address + L"\"");
        if (!process_) return;
        if (const auto window = FindWindowByTitle(title_, 20s)) window_ = window->handle;
    }

    bool Up() const { return window_ != nullptr; }

    // Brings the desk to the front and clicks its first line, the address.
    bool ClickTheLink() const {
        if (!BringToFront(window_)) return false;
        // Where the desk draws its first line: a margin of 16 pixels at 96 DPI, scaled.
        const int dpi = static_cast<int>(::GetDpiForWindow(window_));
        POINT onTheLink{::MulDiv(16 + 12, dpi, 96), ::MulDiv(16 + 6, dpi, 96)};
        return ::ClientToScreen(window_, &onTheLink) && XLeftClickAt(onTheLink);
    }

  private:
    std::filesystem::path exe_;
    std::wstring title_;
    std::optional<Process> process_;
    HWND window_ = nullptr;
};

struct ProgramCase {
    const char* name;
    const wchar_t* opener;  // the desk's file name; nullptr: the driver, which has no window
    int slot;               // kNoSlot: the list
};

void PrintTo(const ProgramCase& c, std::ostream* out) {
    *out << c.name;
}

class RuleByProgram : public RuledDesk, public ::testing::WithParamInterface<ProgramCase> {};

// The rule names outlook.exe: a link clicked in outlook.exe goes to B, whatever case its file
// name is spelt in; the same link from another program, or from one with no window in front,
// opens the list as without the rule.
TEST_P(RuleByProgram, SendsALinkFromThatProgramToItsBrowser) {
    const ProgramCase& c = GetParam();
    constexpr wchar_t kMailLink[] = L"https://mail.example/message?id=12";
    Prepare({.rules = {{L"mail.example", L"outlook.exe", kSlotB}}});
    ASSERT_TRUE(StartQuillmere());
    std::optional<LinkOpener> opener;
    if (c.opener) {
        opener.emplace(folder_.Path(), c.opener, kMailLink);
        ASSERT_TRUE(opener->Up()) << "the desk did not come up";
        ASSERT_TRUE(opener->ClickTheLink());
    } else {
        ASSERT_TRUE(OpenLink(kMailLink));
    }
    if (c.slot == kNoSlot) {
        ExpectTheListAndCloseIt(L"mail.example");
        return;
    }
    ExpectStraightTo(c.slot, kMailLink);
    SaveShot(std::wstring(L"rules-by-program-") + Utf8ToWide(c.name));
}

INSTANTIATE_TEST_SUITE_P(Openers, RuleByProgram,
                         ::testing::Values(ProgramCase{"Outlook", L"outlook.exe", kSlotB},
                                           ProgramCase{"OutlookInCapitals", L"OUTLOOK.EXE", kSlotB},
                                           ProgramCase{"ChatProgram", L"chat.exe", kNoSlot},
                                           ProgramCase{"Driver", nullptr, kNoSlot}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Remember with Shift ---------------------------------------------------------------------

// Shift + 2 in the list opens the link in B and writes a rule for its host at once; the next
// link to that host goes to B with no list, and another host still opens the list.
TEST_F(RuledDesk, ShiftAndAPickRemembersTheSite) {
    constexpr wchar_t kFirst[] = L"https://remember.example/first?id=1";
    constexpr wchar_t kSecond[] = L"https://remember.example/second";
    Prepare({});
    ASSERT_TRUE(StartQuillmere());
    ASSERT_TRUE(OpenLink(kFirst));
    ASSERT_TRUE(WaitForListShowing(L"remember.example/first")) << ListState();
    ASSERT_TRUE(WaitUntilTheScreenSettles());
    SaveShot(L"rules-remember-list");
    ASSERT_TRUE(PressChord({VK_SHIFT, '2'}));
    ASSERT_TRUE(WaitForAddressIn(kSlotB, kFirst).has_value()) << ListState();
    EXPECT_TRUE(WaitForListClosed());

    std::optional<IniDocument> config;
    EXPECT_TRUE(WaitUntil(
        [&] {
            config = folder_.ReadConfig();
            return config && config->Find(u"LinkRule1", u"Pattern").has_value();
        },
        5s))
        << "no rule was written";
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->ReadInteger(u"LinkRules", u"Count", 0), 1);
    EXPECT_EQ(config->Find(u"LinkRule1", u"Pattern"),
              std::optional<std::u16string>(u"remember.example"));
    EXPECT_EQ(config->Find(u"LinkRule1", u"ExeName"), std::optional(ToU16(Browser(kSlotB))));
    EXPECT_EQ(config->ReadString(u"LinkRule1", u"Program", u""), u"") << "a rule for any program";

    ASSERT_TRUE(OpenLink(kSecond));
    const auto second = WaitForAddressIn(kSlotB, kSecond);
    EXPECT_FALSE(windows_->ListVisible()) << ListState();
    ASSERT_TRUE(second.has_value()) << "the remembered site opened no browser: " << ListState();
    EXPECT_EQ(Launches(kSlotB).size(), 2u);

    ASSERT_TRUE(OpenLink(L"https://forgotten.example/"));
    ExpectTheListAndCloseIt(L"forgotten.example");
}

// ---- Cleaning --------------------------------------------------------------------------------

struct CleaningCase {
    const char* name;
    bool trackingParameters;
    bool redirectWrappers;
    const wchar_t* address;
    const wchar_t* opened;  // what the browser is started with
    int slot;
    bool throughTheList;  // else straight, by the rule for example.test
};

void PrintTo(const CleaningCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr wchar_t kTracked[] = L"https://shop.example/item?utm_source=mail&id=7&lang=en";
constexpr wchar_t kSafeLink[] =
    L"https://nam12.safelinks.protection.outlook.com/?url=https%3A%2F%2Fexample.test%2Fpage"
    L"&data=05%7C02%7Cuser%40example.test%7C0123456789abcdef&sdata=AbCdEf%3D&reserved=0";

class Cleaning : public RuledDesk, public ::testing::WithParamInterface<CleaningCase> {};

// What the browser is started with: the tracking parameter dropped and the others kept in their
// order, or the target of Outlook's wrapper, only with its choice on. The rule for the target's
// host applies to the unwrapped address, so cleaning comes before the rules.
TEST_P(Cleaning, TheBrowserGetsTheCleanedAddressOnlyWithItsChoiceOn) {
    const CleaningCase& c = GetParam();
    Prepare({.rules = {{L"example.test", L"", kSlotC}},
             .cleanTrackingParameters = c.trackingParameters,
             .cleanRedirectWrappers = c.redirectWrappers});
    ASSERT_TRUE(StartQuillmere());
    ASSERT_TRUE(OpenLink(c.address));
    if (c.throughTheList) {
        ASSERT_TRUE(WaitForListShowing(L"")) << ListState();
        ASSERT_TRUE(PressKey(static_cast<WORD>('1' + c.slot)));
        const auto launch = WaitForAddressIn(c.slot, c.opened);
        ASSERT_TRUE(launch.has_value())
            << "not started with " << WideToUtf8(c.opened) << "; started with: "
            << (Launches(c.slot).empty() ? "-" : WideToUtf8(Launches(c.slot).back().commandLine));
        EXPECT_EQ(launch->argc, 2) << WideToUtf8(launch->commandLine);
        return;
    }
    ExpectStraightTo(c.slot, c.opened);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, Cleaning,
    ::testing::Values(
        CleaningCase{"TrackingOn", true, false, kTracked, L"https://shop.example/item?id=7&lang=en",
                     kSlotB, true},
        CleaningCase{"TrackingOff", false, false, kTracked, kTracked, kSlotB, true},
        CleaningCase{"TrackingOnLeavesTheWrapper", true, false, kSafeLink, kSafeLink, kSlotB, true},
        CleaningCase{"RedirectsOn", false, true, kSafeLink, L"https://example.test/page", kSlotC,
                     false},
        CleaningCase{"RedirectsOff", false, false, kSafeLink, kSafeLink, kSlotB, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The page already open -------------------------------------------------------------------

struct IconCase {
    const char* name;
    int ruleSlot;  // the rule for rules.example names this slot's browser
    int opened;    // the slot whose browser the click starts
};

void PrintTo(const IconCase& c, std::ostream* out) {
    *out << c.name;
}

// The icon's road with a rule: browsers A, B (the no-hotkey browser) and C, A in front with a
// page of its own and the icon on it, the address to hand over on the clipboard.
class PageFollowsTheRules : public IconRoad, public ::testing::WithParamInterface<IconCase> {
  protected:
    static constexpr wchar_t kCopied[] = L"https://rules.example/icon?id=4";

    PageFollowsTheRules() : IconRoad({.rules = {{L"rules.example", L"", GetParam().ruleSlot}}}) {}
};

// A click on the icon with no hotkey held hands the copied address to the browser of the rule
// that matches it, and the hint names that browser first; a rule naming the browser the page is
// already in leaves the no-hotkey browser, B, as without rules.
TEST_P(PageFollowsTheRules, TheIconClickGoesToTheRulesBrowserAndTheHintSaysSo) {
    const IconCase& c = GetParam();
    ASSERT_TRUE(ShareClipboardText(kCopied));
    const std::wstring named = L"ブラウザ" + std::to_wstring(c.opened + 1) + L"で表示";
    ASSERT_TRUE(PointUntilTheHint([&](const std::wstring& hint) {
        return hint.starts_with(L"\"rules.example/") && hint.ends_with(named);
    })) << WideToUtf8(windows_->HintText());
    ASSERT_TRUE(WaitUntilTheScreenSettles());
    SaveShot(std::wstring(L"rules-icon-hint-") + Utf8ToWide(c.name));

    ASSERT_TRUE(XLeftClickAt(*windows_->IconCentre()));
    ASSERT_TRUE(road_.WaitForLaunches(c.opened, 1, 15s));
    const std::vector<LaunchRecord> launches = road_.Launches(c.opened);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].argc, 2) << WideToUtf8(launches[0].commandLine);
    EXPECT_EQ(launches[0].args.back(), kCopied);
    for (int other : {WholeRoad::kSlotB, WholeRoad::kSlotC}) {
        if (other != c.opened) {
            EXPECT_TRUE(road_.Launches(other).empty()) << "slot " << other;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PageFollowsTheRules,
    ::testing::Values(IconCase{"RuleForC", WholeRoad::kSlotC, WholeRoad::kSlotC},
                      IconCase{"RuleForThePagesBrowser", WholeRoad::kSlotA, WholeRoad::kSlotB}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmere::testing
