#include <functional>
#include <string>

#include "core/texts.h"
#include "start_up_fixture.h"

namespace quillmere::testing {
namespace {

constexpr char16_t kUrl[] = u"https://example.com/";
// The program's own executable as a hand-edited Config.ini may spell it.
constexpr char16_t kProgramAsStored[] = u"c:\\quillmere\\QUILLMERE.EXE";

// Slot 0 browser A in front, slot 1 the program itself with the name the user gave it, slot 2
// browser B.
class ProgramInASlot : public StartUpFixture {
  protected:
    ProgramInASlot() {
        InstallBrowser(kBrowserA);
        InstallBrowser(kBrowserB);
        WriteConfig(std::u16string(u"[ToBrowser0]\r\nExeName=") + kBrowserA +
                    u"\r\n[ToBrowser1]\r\nExeName=" + kProgramAsStored +
                    u"\r\nBrowserName=Links\r\n[ToBrowser2]\r\nExeName=" + kBrowserB + u"\r\n");
        Start();
        source = OpenBrowser(kBrowserA, {100, 50, 1100, 750});
        program.OnTick();
        desktop.shellLaunches.clear();
        desktop.shownMessages.clear();
    }

    WindowHandle source = 0;
};

struct StartRoad {
    std::string name;
    std::function<void(Program::Parts&, fakes::FakeDesktop&)> ask;  // for slot 1's browser
};

class ProgramInASlotStarts : public ProgramInASlot,
                             public ::testing::WithParamInterface<StartRoad> {};

// The slot is kept as the user stored it; the program is never started as its browser, and the
// user learns why in one message.
TEST_P(ProgramInASlotStarts, NothingAndSaysWhy) {
    GetParam().ask(parts, desktop);
    Settle();
    EXPECT_TRUE(desktop.shellLaunches.empty());
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_TRUE(desktop.shownMessages[0].plain);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::SlotHoldsProgramItself, u"Links"));
    EXPECT_FALSE(desktop.IsIconic(source));
    EXPECT_EQ(Slots().At(1).exeName, kProgramAsStored);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, ProgramInASlotStarts,
    ::testing::Values(
        StartRoad{"HandOffByItsHotkey",
                  [](Program::Parts& parts, fakes::FakeDesktop& desktop) {
                      desktop.SetKeyDown(vk::kF1 + 1, true);
                      desktop.ScheduleKey(desktop.Now() + 50, vk::kF1 + 1, false);
                      parts.handOff.Ask(kUrl);
                  }},
        StartRoad{"HandOffToTheFallback",
                  [](Program::Parts& parts, fakes::FakeDesktop&) { parts.handOff.Ask(kUrl, 1); }},
        StartRoad{"ListPickWithoutAPage",
                  [](Program::Parts& parts, fakes::FakeDesktop&) { parts.browserList.Pick(1); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(ProgramInASlot, TheStoredSlotIsWrittenBackAsItWasAndOtherSlotsStillStart) {
    parts.handOff.Ask(kUrl, 2);
    Settle();
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].file, kBrowserB);

    SaveAllOnExit();
    const IniDocument ini = ReadConfig();
    EXPECT_EQ(ini.ReadString(u"ToBrowser1", u"ExeName", u""), kProgramAsStored);
    EXPECT_EQ(ini.ReadString(u"ToBrowser1", u"BrowserName", u""), u"Links");
}

// The program's own windows would otherwise be taken for that slot's browser and get the icon.
TEST_F(ProgramInASlot, TheProgramsOwnWindowIsNoBrowser) {
    OpenBrowser(desktop.ExecutablePath(), {200, 100, 900, 600}, u"Quillmere");
    program.OnTick();
    EXPECT_FALSE(iconWindow.IsVisible());
    EXPECT_EQ(LastBrowserWindow(), source);
}

}  // namespace
}  // namespace quillmere::testing
