/*
 * Checks how held hotkeys pick a slot, how the slots' executables are watched, and where process
 * paths and icons come from. The slot tests write to the shared model through Slots() and then ask
 * the code under test; the StartUpFixture tests run the whole program from a config text and read
 * its journal and message boxes. Input and time are virtual, so a test pumps messages after a key
 * change before it asks for the result, and moves the clock itself.
 */
#include "component_fixture.h"
#include "engine/held_hotkey.h"
#include "settings/browser_identity.h"

namespace quillmere::testing {
namespace {

struct HeldCase {
    const char* name;
    // Slots given an executable name; a slot outside this list keeps its default hotkey but counts
    // as empty.
    std::vector<int> registered;
    std::vector<int> held;  // slots whose hotkey is down
    std::optional<int> expected;
};

// The six slots of every start, F1 to F6, none registered.
class SixSlots : public SharedStateFixture {
  protected:
    SixSlots() { PrepareSixSlots(); }
};

class HeldHotkey : public SixSlots, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldHotkey, TheLowestHeldSlotDecides) {
    for (int slot : GetParam().registered) Slots().SetExeName(slot, u"C:\\b\\x.exe");
    // A slot's default hotkey is F1 plus its index, so holding slot 2 means pressing F3.
    for (int slot : GetParam().held) desktop.SetKeyDown(vk::kF1 + slot, true);
    desktop.PumpMessages();  // the program reads the queued key state
    EXPECT_EQ(HeldHotkeySlot(desktop, Slots()), GetParam().expected);
}

// LowestHeldIsEmpty is the telling case: F2 and F4 are down and only slot 3 is registered, yet the
// answer is none, not 3. The lowest held hotkey is chosen first and registration is looked at
// afterwards, so an empty slot shadows the ones above it.
INSTANTIATE_TEST_SUITE_P(Cases, HeldHotkey,
                         ::testing::Values(HeldCase{"NothingHeld", {0, 1}, {}, std::nullopt},
                                           HeldCase{"OneHeld", {0, 1}, {1}, 1},
                                           HeldCase{"TwoHeldBothRegistered", {1, 3}, {1, 3}, 1},
                                           HeldCase{"LowestHeldIsEmpty", {3}, {1, 3}, std::nullopt},
                                           HeldCase{"HeldButEmpty", {}, {2}, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SixSlots, HotkeyOfZeroOrLessNeverCountsAsHeld) {
    Slots().SetExeName(0, u"C:\\b\\x.exe");
    Slots().SetHotkey(0, 0, u"");
    // Key code 0 is down and slot 0 is registered, so nothing but the check on the hotkey's value
    // keeps the slot from matching.
    desktop.SetKeyDown(0, true);
    desktop.PumpMessages();
    EXPECT_EQ(HeldHotkeySlot(desktop, Slots()), std::nullopt);
}

TEST_F(StartUpFixture, MissingExecutablesAreReportedInSlotOrderAndTheLastGetsTheFocus) {
    InstallBrowser(u"C:\\b\\here.exe");
    // Slot 0 has its file, slot 1 names the Edge app, which is no file path and is not reported,
    // and slots 3 and 5 have no section. That leaves 2 and 4 to be reported.
    WriteConfig(
        u"[ToBrowser0]\r\nExeName=C:\\b\\here.exe\r\n"
        u"[ToBrowser1]\r\nExeName=Microsoft Edge\r\n"
        u"[ToBrowser2]\r\nExeName=C:\\gone\\two.exe\r\n"
        u"[ToBrowser4]\r\nExeName=C:\\gone\\four.exe\r\nBrowserName=Four\r\n");
    Start();
    ASSERT_EQ(desktop.shownMessages.size(), 2u);
    // Slot 2 has no BrowserName, so the message uses its caption, which counts from 1.
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::ExeMissing, u"ブラウザ3"));
    EXPECT_EQ(desktop.shownMessages[1].text, Text(TextId::ExeMissing, u"Four"));
    EXPECT_EQ(journal.back(), "ticking");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "focus exe 4"), journal.end());
}

TEST_F(StartUpFixture, TickRunsTheExecutableCheckHourlyWhileTheWindowIsMinimised) {
    InstallBrowser(u"C:\\b\\a.exe");
    InstallBrowser(u"C:\\b\\b.exe");
    WriteConfig(
        u"[ToBrowser0]\r\nExeName=C:\\b\\a.exe\r\n[ToBrowser1]\r\nExeName=C:\\b\\b.exe\r\n");
    Start();
    // The start has run the check once, so the hour counts from this time and not from the first
    // tick.
    const std::uint32_t checked = parts.executableCheck.LastRunTime();
    desktop.RemoveFile(u"C:\\b\\b.exe");
    // The check is due once a full 3600000 ms have passed: at 3599999 the tick does nothing, and
    // one millisecond later it reports the file removed above.
    desktop.AdvanceTime(3599999);
    program.OnTick();
    EXPECT_TRUE(desktop.shownMessages.empty());
    desktop.AdvanceTime(1);
    program.OnTick();
    EXPECT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(parts.executableCheck.LastRunTime(), checked + 3600000);
}

// Each listener is posted each change on its own: one that never answers holds up nothing, and
// the program has nothing to pass on to anyone.
TEST_F(StartUpFixture, ClipboardIsListenedToForTheProgramsLifeBesideAListenerThatNeverAnswers) {
    fakes::FakeWindow other;
    std::vector<std::uint32_t> received;
    other.handler = [&](std::uint32_t message, std::uintptr_t, std::intptr_t) -> std::intptr_t {
        received.push_back(message);
        return 0;
    };
    // Copied before the flag is set, so the first window goes on answering. The copy's handler
    // writes to the same vector, so the single entry expected below also rules out a message
    // handled by the hung window.
    fakes::FakeWindow hung = other;
    hung.hung = true;
    // The hung window joins first, so a listener able to block the next would keep the change from
    // both the program and the other window.
    ASSERT_TRUE(desktop.AddClipboardFormatListener(desktop.AddWindow(hung)));
    Start();
    ASSERT_TRUE(desktop.IsListening(programWindow.Handle()));
    ASSERT_TRUE(desktop.AddClipboardFormatListener(desktop.AddWindow(other)));

    const std::size_t sent = desktop.sentMessages.size();
    desktop.ScheduleClipboardText(desktop.Now(), u"https://example.com/");
    desktop.PumpMessages();
    EXPECT_EQ(received, std::vector<std::uint32_t>{wm::kClipboardUpdate});
    EXPECT_EQ(journal.back(), "clipboard update");
    EXPECT_EQ(desktop.sentMessages.size(), sent);  // nothing sent on to anyone

    program.OnProgramWindowDestroyed();
    EXPECT_FALSE(desktop.IsListening(programWindow.Handle()));
}

TEST(BrowserIdentity, ProcessPathIsTheImagePathWhileTheProcessLives) {
    fakes::FakeDesktop desktop;
    SlotModel slots;
    BrowserIdentity identity(desktop, slots, u"C:\\Quillmere\\");
    const ProcessId browser = desktop.AddProcess({u"C:\\b\\browser.exe"});
    EXPECT_EQ(identity.ProcessImagePath(browser), u"C:\\b\\browser.exe");
    desktop.Process(browser).ended = true;
    EXPECT_EQ(identity.ProcessImagePath(browser), u"");
}

TEST(BrowserIdentity, WindowIconFallsBackFromBigToSmallToClassIcon) {
    fakes::FakeDesktop desktop;
    SlotModel slots;
    BrowserIdentity identity(desktop, slots, u"C:\\Quillmere\\");
    const IconHandle big = desktop.AddIcon(SolidIcon(1));
    const IconHandle small = desktop.AddIcon(SolidIcon(2));
    const IconHandle cls = desktop.AddIcon(SolidIcon(3));

    fakes::FakeWindow window;
    window.bigIcon = big;
    window.small2Icon = small;
    window.classSmallIcon = cls;
    EXPECT_EQ(identity.WindowIcon(desktop.AddWindow(window)), big);
    // Each round takes away the best icon left and adds a new window, so the next source in line
    // must answer.
    window.bigIcon = 0;
    EXPECT_EQ(identity.WindowIcon(desktop.AddWindow(window)), small);
    window.small2Icon = 0;
    EXPECT_EQ(identity.WindowIcon(desktop.AddWindow(window)), cls);

    window.hung = true;  // answers nothing: two bounded waits, then the class icon
    const std::uint32_t before = desktop.Now();
    EXPECT_EQ(identity.WindowIcon(desktop.AddWindow(window)), cls);
    // The big and small icons are 0 by now, so getting the class icon proves little by itself; the
    // elapsed virtual time shows that both queries were tried and cut off at the timeout.
    EXPECT_EQ(desktop.Now() - before, 2 * BrowserIdentity::kIconQueryTimeoutMs);
}

TEST_F(SixSlots, IconsAreStoredAsSlotFilesAndOnlyExtractedOnesAreReleased) {
    const std::u16string exe = InstallBrowser(u"C:\\b\\a.exe", 0xFF0000FF);
    ASSERT_TRUE(identity.SaveIconFromExe(3, exe));
    EXPECT_TRUE(desktop.FileExists(DataPath(u"Browser3.ico")));
    EXPECT_EQ(Slots().At(3).icon->bgra.front(), 0xFF0000FFu);
    // An icon extracted from an executable has to be destroyed by whoever extracted it; a count
    // above 0 here would be a leak.
    EXPECT_EQ(desktop.LiveExtractedIcons(), 0u);

    fakes::FakeWindow window;
    window.small2Icon = desktop.AddIcon(SolidIcon(0xFF00FF00));
    ASSERT_TRUE(identity.SaveIconFromWindow(3, desktop.AddWindow(window)));
    EXPECT_EQ(Slots().At(3).icon->bgra.front(), 0xFF00FF00u);
    EXPECT_EQ(
        std::count(desktop.destroyedIcons.begin(), desktop.destroyedIcons.end(), window.small2Icon),
        0);  // the window's icon is the window's
}

// An icon that cannot be stored is reported and leaves the slot's file and picture as they were.
struct UnstoredIconCase {
    const char* name;
    // False leaves a file at the path with no icon in it, so it is the extraction that fails and
    // not the file lookup.
    bool exeHasIcon;
    bool writesFail;
};

class UnstoredIcon : public SixSlots, public ::testing::WithParamInterface<UnstoredIconCase> {};

TEST_P(UnstoredIcon, LeavesTheSlotFileAndPictureAlone) {
    desktop.WriteHostFile(DataPath(u"Browser2.ico"), EncodeIco(SolidIcon(0xFF123456)));
    ASSERT_TRUE(identity.LoadSlotIcon(2, DataPath(u"Browser2.ico")));
    const std::u16string exe = u"C:\\b\\a.exe";
    if (GetParam().exeHasIcon) {
        InstallBrowser(exe, 0xFF0000FF);
    } else {
        desktop.WriteHostFile(exe, "MZ");
    }
    // Refused just for the call under test: the set-up above and the reading below run with writes
    // allowed.
    desktop.writesFail = GetParam().writesFail;
    EXPECT_FALSE(identity.SaveIconFromExe(2, exe));
    desktop.writesFail = false;
    EXPECT_EQ(desktop.ReadFileBytes(DataPath(u"Browser2.ico")), EncodeIco(SolidIcon(0xFF123456)));
    // In WriteRefused a new icon was there to be used, so the old pixel shows that the slot's
    // picture does not change when its file cannot be written.
    EXPECT_EQ(Slots().At(2).icon->bgra.front(), 0xFF123456u);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnstoredIcon,
                         ::testing::Values(UnstoredIconCase{"ExecutableWithoutIcons", false, false},
                                           UnstoredIconCase{"WriteRefused", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmere::testing
