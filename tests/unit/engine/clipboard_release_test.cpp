/*
 * Takes the program through four ways of using the clipboard while another fake program keeps
 * trying to open it, and requires that no try is refused. Key releases and the copied text are
 * scheduled ahead on the fake desktop's clock, so the program has real waits to get through. Each
 * case brings a function that drives the fixture, the number of launches expected and the text
 * left on the clipboard; one test body judges them all.
 */
#include <gtest/gtest.h>

#include "start_up_fixture.h"

namespace quillmere::testing {
namespace {

constexpr char16_t kUrl[] = u"https://example.com/copied";
constexpr std::int32_t kNonConvert = 0x1D;
constexpr std::int32_t kLeftButton = 0x01;
constexpr std::int32_t kF2 = 0x71;  // browser B's hotkey
constexpr std::uint32_t kHotkeyHeldMs = 3000;
// Clipboard history opens the clipboard right after each change; a try every few
// milliseconds finds any moment the program holds it while time passes.
constexpr std::uint32_t kOtherProgramEveryMs = 5;

// Browser A in front and tracked, with the pointer inside it; browser A answers Ctrl+C by
// putting its address on the clipboard a moment later. Another program opens the clipboard
// again and again from the start of each road.
class ClipboardRelease : public RegisteredBrowsersFixture {
  protected:
    ClipboardRelease() {
        OpenBrowser(kBrowserA, {100, 50, 1100, 750});
        desktop.SetCursor({500, 300});
        program.OnTick();
        desktop.onSendInput = [this](const std::vector<InputRecord>& records) {
            // Only a sequence of four key records whose second is C gets an answer, as in Ctrl
            // down, C down, C up, Ctrl up. The text comes 30 ms later, so the program has to wait
            // for it.
            if (records.size() == 4 && records[1].virtualKey == 'C')
                desktop.ScheduleClipboardText(desktop.Now() + 30, kUrl);
        };
        // Launches are counted per road, so those from the set-up must not be in the list.
        desktop.shellLaunches.clear();
    }

    void HoldHotkey() {
        desktop.SetKeyDown(kF2, true);
        // The release is scheduled instead of carried out, so that F2 is still down while the
        // program begins to act on it.
        desktop.ScheduleKey(desktop.Now() + kHotkeyHeldMs, kF2, false);
        desktop.PumpMessages();
    }

    void CopyGesture() {
        // The order matters: the NonConvert key is down before the button, so the click happens
        // with it held. Both are let go 100 ms later.
        for (int key : {kNonConvert, kLeftButton}) {
            desktop.SetKeyDown(key, true);
            desktop.ScheduleKey(desktop.Now() + 100, key, false);
        }
        desktop.PumpMessages();
        program.OnTick();
    }
};

// Declared early because the two types need each other: a case holds a function taking the
// fixture, and the fixture is parametrised by the case.
class ClipboardRoads;

struct RoadCase {
    const char* name;
    void (*run)(ClipboardRoads&);
    std::size_t launches;
    std::u16string clipboardAfter;
};

// GoogleTest finds this by its name and parameter type and prints the case's name instead of its
// raw bytes.
void PrintTo(const RoadCase& c, std::ostream* out) {
    *out << c.name;
}

class ClipboardRoads : public ClipboardRelease, public ::testing::WithParamInterface<RoadCase> {
  public:
    using ClipboardRelease::CopyGesture;
    using ClipboardRelease::HoldHotkey;
    // The road functions are not members of the fixture and cannot reach its protected parts, so
    // these accessors and the using lines open what they need.
    fakes::FakeDesktop& Desktop() { return desktop; }
    Program::Parts& Parts() { return parts; }
};

TEST_P(ClipboardRoads, NoOtherProgramIsRefusedTheClipboardWhileTheRoadWaits) {
    const RoadCase& road = GetParam();
    const std::uint32_t start = desktop.Now();
    desktop.StartOtherProgramOpening(kOtherProgramEveryMs);

    road.run(*this);
    ASSERT_TRUE(Settle());
    desktop.Sleep(kOtherProgramEveryMs);  // and the other program finds it free afterwards

    EXPECT_EQ(desktop.OtherProgramRefusedOpens(), 0);
    // Without this check, zero refusals would also pass if the other program had never tried.
    EXPECT_GT(desktop.OtherProgramOpens(), 0);
    // Read or written and let go at once: no wait, however long, runs while it is held.
    ASSERT_FALSE(desktop.ClipboardHolds().empty());
    // Stricter than counting refusals: a hold from +31 to +34 would slip between tries at +30 and
    // +35, but its two times differ and it fails here.
    for (const auto& hold : desktop.ClipboardHolds())
        EXPECT_EQ(hold.releasedAt, hold.openedAt) << "held from +" << hold.openedAt - start;
    EXPECT_EQ(desktop.shellLaunches.size(), road.launches);
    EXPECT_EQ(desktop.GetClipboardText(), road.clipboardAfter);
}

// The three roads that hand over an address launch one browser and the menu launches none. The
// address stays on the clipboard only in the first, where clearing is not switched on.
INSTANTIATE_TEST_SUITE_P(Roads, ClipboardRoads,
                         ::testing::Values(RoadCase{"CopyGestureWithTheHotkeyHeldForSeconds",
                                                    [](ClipboardRoads& t) {
                                                        t.HoldHotkey();
                                                        t.CopyGesture();
                                                    },
                                                    1, kUrl},
                                           RoadCase{"CopyGestureThatClearsTheAddressItHandedOver",
                                                    [](ClipboardRoads& t) {
                                                        t.Parts().options.SetClearsClipboard(true);
                                                        t.HoldHotkey();
                                                        t.CopyGesture();
                                                    },
                                                    1, u""},
                                           RoadCase{"ListPickOfTheCopiedAddressWithTheHotkeyHeld",
                                                    [](ClipboardRoads& t) {
                                                        t.Parts().options.SetClearsClipboard(true);
                                                        // The address is placed directly, without a copy
                                                        // gesture, so this road covers reading and clearing
                                                        // text that is already there.
                                                        t.Desktop().SetClipboardText(kUrl);
                                                        t.HoldHotkey();
                                                        t.Parts().browserList.Pick(1);
                                                    },
                                                    1, u""},
                                           RoadCase{"MenuClearsTheClipboard",
                                                    [](ClipboardRoads& t) {
                                                        t.Desktop().SetClipboardText(kUrl);
                                                        t.Parts().menu.Choose(
                                                            MenuCommand::ClearClipboard);
                                                    },
                                                    0, u""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmere::testing
