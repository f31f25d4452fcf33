// The list opened for a link, with Shift (the pick also remembers the site's browser) and Ctrl
// (the browser becomes the no-hotkey one and the list goes on asking for the link).

#include <string>
#include <vector>

#include "core/launch_command.h"
#include "core/texts.h"
#include "mail_in_front_fixture.h"

namespace quillmere::testing {
namespace {

constexpr char16_t kLink[] = u"https://example.com/mail-link?a=1";
constexpr char16_t kSameSite[] = u"https://www.example.com/other";
constexpr int kVkShift = 0x10;
constexpr int kVkReturn = 0x0D;
constexpr int kVkDown = 0x28;
constexpr int kVkNumpad2 = 0x62;
constexpr ListLayout kLayout = ListLayout::ForLink();

// Each way the list picks slot 2, as the user gives it.
enum class Way { Click, Digit, KeypadDigit, Hotkey, Enter };

// Browser A in slot 1 (F1), browser B in slot 2 (F2, the no-hotkey browser), the Edge app in
// slot 3, slot 4 empty.
class LinkListTest : public MailInFrontFixture {
  protected:
    void Hold(int key, bool down = true) {
        desktop.SetKeyDown(key, down);
        desktop.PumpMessages();
    }

    void PickSlotTwo(Way way) {
        switch (way) {
            case Way::Click:
                program.ListEvents().OnClick(kLayout.RowOfSlot(1));
                return;
            case Way::Digit:
                Press('2');
                return;
            case Way::KeypadDigit:
                Press(kVkNumpad2);
                return;
            case Way::Hotkey:
                Press(vk::kF1 + 1);
                return;
            case Way::Enter:
                Press(kVkDown);
                Press(kVkDown);
                Press(kVkReturn);
                return;
        }
    }
};

struct PickKind {
    const char* name;
    Way way;
};

const PickKind kPicks[] = {{"Click", Way::Click},
                           {"Digit", Way::Digit},
                           {"KeypadDigit", Way::KeypadDigit},
                           {"Hotkey", Way::Hotkey},
                           {"Enter", Way::Enter}};

std::string PickName(const ::testing::TestParamInfo<PickKind>& info) {
    return info.param.name;
}

class ShiftPick : public LinkListTest, public ::testing::WithParamInterface<PickKind> {};

// The link opens in the picked browser as without Shift, the rule for its site comes first and
// is written at once, and the next link to that site goes straight to the browser.
TEST_P(ShiftPick, OpensTheLinkAndRemembersTheSitesBrowser) {
    HandOver(kLink);
    ASSERT_TRUE(ListOpenForLink());
    desktop.RemoveFile(ConfigPath());
    Hold(kVkShift);
    PickSlotTwo(GetParam().way);
    Hold(kVkShift, false);

    EXPECT_EQ(Launched(), std::vector{LaunchOf(kBrowserB, kLink)});
    EXPECT_FALSE(listWindow.IsVisible());
    ASSERT_EQ(parts.linkRules.Count(), 1u);
    ASSERT_TRUE(parts.linkRules.At(0).rule.has_value());
    EXPECT_EQ(parts.linkRules.At(0).rule->pattern, u"example.com");
    EXPECT_EQ(parts.linkRules.SlotOf(0), 1);
    EXPECT_TRUE(desktop.FileExists(ConfigPath()));
    EXPECT_TRUE(Messages().empty());

    HandOver(kSameSite);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(ListOpenForLink());
    EXPECT_EQ(Launched(),
              (std::vector{LaunchOf(kBrowserB, kLink), LaunchOf(kBrowserB, kSameSite)}));
}

INSTANTIATE_TEST_SUITE_P(Picks, ShiftPick, ::testing::ValuesIn(kPicks), PickName);

class PlainPick : public LinkListTest, public ::testing::WithParamInterface<PickKind> {};

TEST_P(PlainPick, OpensTheLinkAndRemembersNothing) {
    HandOver(kLink);
    desktop.RemoveFile(ConfigPath());
    PickSlotTwo(GetParam().way);

    EXPECT_EQ(Launched(), std::vector{LaunchOf(kBrowserB, kLink)});
    EXPECT_EQ(parts.linkRules.Count(), 0u);
    EXPECT_FALSE(desktop.FileExists(ConfigPath()));
    // Its list opens once the browser picked for the first has come up, or a bound has passed.
    HandOver(kSameSite);
    EXPECT_TRUE(desktop.RunUntil([this] { return ListOpenForLink(); }, 3100));
    EXPECT_EQ(Launched().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Picks, PlainPick, ::testing::ValuesIn(kPicks), PickName);

// A digit or a hotkey picks on its release: Shift held at its press or at its release counts,
// whichever key the fingers let go first.
struct ShiftOrderCase {
    const char* name;
    int key;
    bool shiftAtPress;
    bool shiftAtRelease;
    bool remembers;
};

class ShiftAroundTheKey : public LinkListTest,
                          public ::testing::WithParamInterface<ShiftOrderCase> {};

TEST_P(ShiftAroundTheKey, CountsAtThePressOrTheRelease) {
    const ShiftOrderCase& c = GetParam();
    HandOver(kLink);
    Hold(kVkShift, c.shiftAtPress);
    program.ListEvents().OnKeyDown(c.key);
    Hold(kVkShift, c.shiftAtRelease);
    program.ListEvents().OnKeyUp(c.key);
    EXPECT_EQ(Launched(), std::vector{LaunchOf(kBrowserB, kLink)});
    EXPECT_EQ(parts.linkRules.Count(), c.remembers ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftAroundTheKey,
    ::testing::Values(ShiftOrderCase{"DigitShiftLetGoFirst", '2', true, false, true},
                      ShiftOrderCase{"DigitShiftPressedLate", '2', false, true, true},
                      ShiftOrderCase{"HotkeyShiftLetGoFirst", vk::kF1 + 1, true, false, true},
                      ShiftOrderCase{"DigitNoShift", '2', false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Shift may be a slot's hotkey: pressed alone it picks that slot, and remembers nothing.
TEST_F(LinkListTest, ShiftAsASlotsHotkeyPicksWithoutRemembering) {
    Slots().SetHotkey(1, kVkShift, u"[Shift]");
    HandOver(kLink);
    Hold(kVkShift);
    program.ListEvents().OnKeyDown(kVkShift);
    Hold(kVkShift, false);
    program.ListEvents().OnKeyUp(kVkShift);
    EXPECT_EQ(Launched(), std::vector{LaunchOf(kBrowserB, kLink)});
    EXPECT_EQ(parts.linkRules.Count(), 0u);
}

class CtrlPick : public LinkListTest, public ::testing::WithParamInterface<PickKind> {};

// Ctrl keeps its meaning from the icon's list: the picked slot (2, after slot 1 was the no-hotkey
// browser) becomes the no-hotkey browser, written at once and shown green. The link stays, and a
// later pick opens it.
TEST_P(CtrlPick, MakesTheNoHotkeyBrowserAndTheListGoesOnAskingForTheLink) {
    parts.options.SetFallbackSlot(0);
    HandOver(kLink);
    ASSERT_EQ(listWindow.rows[kLayout.RowOfSlot(1)].textColour, list_colours::kText);
    Hold(vk::kControl);
    Hold(kVkShift);  // Ctrl wins: it opens nothing, so there is nothing to remember either
    PickSlotTwo(GetParam().way);
    Hold(kVkShift, false);
    Hold(vk::kControl, false);

    EXPECT_TRUE(Launched().empty());
    EXPECT_TRUE(ListOpenForLink());
    EXPECT_TRUE(parts.queue.IsUnderWay(WorkQueue::Step::LinkList));
    EXPECT_EQ(parts.options.FallbackSlot(), 1);
    EXPECT_EQ(view.fallbackSelection, 1);
    EXPECT_EQ(ReadConfig().ReadInteger(u"NoHotKeyBrowser", u"ID", -1), 1);
    EXPECT_EQ(listWindow.rows[kLayout.RowOfSlot(1)].textColour, list_colours::kFallbackText);
    EXPECT_EQ(listWindow.rows[kLayout.RowOfSlot(0)].textColour, list_colours::kText);
    EXPECT_EQ(listWindow.rows[kLayout.RowOfSlot(1)].text, u"2 ブラウザ2 [F2]");
    EXPECT_EQ(parts.linkRules.Count(), 0u);

    Press('1');
    EXPECT_EQ(Launched(), std::vector{LaunchOf(kBrowserA, kLink)});
    EXPECT_FALSE(listWindow.IsVisible());
}

INSTANTIATE_TEST_SUITE_P(Picks, CtrlPick, ::testing::ValuesIn(kPicks), PickName);

// As in the icon's list, Ctrl makes even a slot without a browser the no-hotkey one.
TEST_F(LinkListTest, CtrlClickOnAnEmptySlotMakesItTheNoHotkeyBrowserAndKeepsTheLink) {
    HandOver(kLink);
    Hold(vk::kControl);
    program.ListEvents().OnClick(kLayout.RowOfSlot(3));
    EXPECT_EQ(parts.options.FallbackSlot(), 3);
    EXPECT_TRUE(ListOpenForLink());
    EXPECT_TRUE(Launched().empty());
}

// A pick that cannot be remembered still opens the link; the user is told once, after.
struct RefusedCase {
    const char* name;
    std::u16string address;
    std::size_t rulesBefore;
    TextId told;
};

class RefusedRemember : public LinkListTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedRemember, StillOpensTheLinkAndTellsOnceAfter) {
    const RefusedCase& c = GetParam();
    for (std::size_t n = 0; n < c.rulesBefore; ++n)
        ASSERT_TRUE(parts.linkRules.Add(
            LinkRule{u"site" + Utf8ToUtf16(std::to_string(n)) + u".test", u"", kBrowserA, {}}));
    HandOver(c.address);
    std::size_t launchedWhenTold = 0;
    desktop.onMessageBox = [&](const fakes::ShownMessage&) {
        launchedWhenTold = desktop.shellLaunches.size();
    };
    Hold(kVkShift);
    Press('2');

    EXPECT_EQ(Launched(), std::vector{LaunchOf(kBrowserB, c.address)});
    EXPECT_EQ(Messages(), std::vector{Text(c.told)});
    EXPECT_EQ(launchedWhenTold, 1u);
    EXPECT_EQ(parts.linkRules.Count(), c.rulesBefore);
    EXPECT_FALSE(listWindow.IsVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedRemember,
                         ::testing::Values(RefusedCase{"NoSite", u"file:///C:/Docs/a.html", 0,
                                                       TextId::RememberNoSite},
                                           RefusedCase{"RulesFull", kLink, LinkRules::kMaxRules,
                                                       TextId::RememberRulesFull}),
                         [](const auto& info) { return std::string(info.param.name); });

// The file refused: told at once, as every setting the user changes, and the link still opens.
TEST_F(LinkListTest, ShiftPickWhoseRuleCannotBeWrittenIsToldAndStillOpens) {
    HandOver(kLink);
    desktop.writesFail = true;
    Hold(kVkShift);
    Press('2');
    desktop.writesFail = false;
    EXPECT_EQ(Messages(), std::vector{Text(TextId::ConfigWriteFailed) + ConfigPath()});
    EXPECT_EQ(Launched(), std::vector{LaunchOf(kBrowserB, kLink)});
}

// --- The remember line -----------------------------------------------------------------------

struct LineCase {
    const char* name;
    std::u16string address;
    std::u16string line;
};

class RememberLine : public LinkListTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(RememberLine, SaysWhatShiftRemembersBelowTheAddressAndAboveTheWaitingLine) {
    HandOver(GetParam().address);
    ASSERT_GT(listWindow.rows.size(), static_cast<std::size_t>(kLayout.CloseRow()));
    const ListRow& row = listWindow.rows[ListLayout::kRememberRow];
    EXPECT_EQ(row.text, GetParam().line);
    EXPECT_EQ(row.slot, std::nullopt);
    EXPECT_EQ(row.textColour, list_colours::kNoteText);
    EXPECT_EQ(listWindow.rows[ListLayout::kWaitingRow].text, u" ");
    EXPECT_EQ(listWindow.rows[kLayout.CloseRow()].text, Text(TextId::CloseList));
    // Nothing chooses it, under the pointer or by the arrows.
    program.ListEvents().OnPointerOverRow(ListLayout::kRememberRow);
    EXPECT_EQ(listWindow.highlighted, std::nullopt);
    Press(kVkDown);
    EXPECT_EQ(listWindow.highlighted, kLayout.RowOfSlot(0));
}

INSTANTIATE_TEST_SUITE_P(Cases, RememberLine,
                         ::testing::Values(LineCase{"Site", kLink,
                                                    Text(TextId::ListRemembers, u"example.com")},
                                           LineCase{"File", u"file:///C:/Docs/a.html",
                                                    Text(TextId::ListRemembersNothing)}),
                         [](const auto& info) { return std::string(info.param.name); });

// A long site widens the list up to a bound, then is cut; the bound scales with the DPI. The
// fake's metric is 6 pixels an ASCII unit and 12 any other at 96 DPI.
TEST_F(LinkListTest, RememberLineOfALongSiteIsCutToTheListsBound) {
    // Long, yet a host: no label of it is over DNS's 63 characters.
    const std::u16string label = std::u16string(50, u'w') + u".";
    const std::u16string site = label + label + label + label + u"example";
    for (const std::int32_t dpi : {96, 144, 192}) {
        listWindow.dpi = dpi;
        HandOver(u"https://" + site + u"/");
        const std::u16string& line = listWindow.rows[ListLayout::kRememberRow].text;
        const FontSpec font = parts.browserList.Font();
        EXPECT_LE(desktop.MeasureTextWidth(font, line), 420 * dpi / 96) << dpi;
        EXPECT_GT(desktop.MeasureTextWidth(font, line), 400 * dpi / 96) << dpi;
        EXPECT_NE(line.find(u"w..."), std::u16string::npos) << dpi;
        EXPECT_LE(listWindow.Bounds().Width(), (420 + 60) * dpi / 96) << dpi;
        Press(0x1B);
    }
}

}  // namespace
}  // namespace quillmere::testing
