#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "component_fixture.h"

namespace quillmere::testing {
namespace {

// Gives each slot its own path. The file does not exist until a test passes the path to
// InstallBrowser.
std::u16string Exe(int slot) {
    return u"C:\\b\\browser" + Utf8ToUtf16(std::to_string(slot)) + u".exe";
}

// After the start, with `count` slots of which `registered` hold a browser, and the
// fallback browser `fallback`.
class SettingsPanels : public SettingsWindowComponents {
  protected:
    void StartWith(int count, const std::set<int>& registered, int fallback = 1) {
        std::u16string text = u"[ToBrowser]\r\nCount=" + Utf8ToUtf16(std::to_string(count)) +
                              u"\r\n[NoHotKeyBrowser]\r\nID=" +
                              Utf8ToUtf16(std::to_string(fallback)) + u"\r\n";
        for (int slot : registered) {
            text += u"[ToBrowser" + Utf8ToUtf16(std::to_string(slot)) + u"]\r\nExeName=" +
                    Exe(slot) + u"\r\nBrowserName=B" + Utf8ToUtf16(std::to_string(slot)) + u"\r\n";
        }
        LoadAsTheStartDoes(text);
        desktop.shownMessages.clear();
        journal.clear();
    }
    bool Journaled(const std::string& entry) const {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }
};

TEST_F(SettingsPanels, AddMakesTwoEmptySlotsInEveryListAndStoresTheCountAtOnce) {
    StartWith(6, {0, 1});
    handlers.OnAddButton();

    ASSERT_EQ(Slots().Count(), 8);
    for (int slot : {6, 7}) {
        EXPECT_EQ(Slots().At(slot).hotkey, -1);
        EXPECT_EQ(Slots().At(slot).hotkeyLabel, u"");
        EXPECT_FALSE(Slots().At(slot).icon.has_value());  // the application's icon
    }
    ASSERT_EQ(view.fallbackChoices.size(), 8u);
    EXPECT_EQ(view.fallbackChoices[6], u"ブラウザ7");
    EXPECT_EQ(view.fallbackChoices[7], u"ブラウザ8");
    EXPECT_EQ(view.fallbackSelection, 1);
    EXPECT_EQ(images.Count(), 8);
    EXPECT_TRUE(Journaled("panels from 6"));
    EXPECT_TRUE(Journaled("scroll to end"));
    EXPECT_EQ(ReadConfig().ReadInteger(u"ToBrowser", u"Count", 0), 8);
}

TEST_F(SettingsPanels, AddStopsAtTheBoundWithTheButtonGreyedOut) {
    StartWith(60, {0, 1});
    EXPECT_TRUE(view.addingAllowed);
    handlers.OnAddButton();
    EXPECT_TRUE(view.addingAllowed);
    handlers.OnAddButton();
    EXPECT_EQ(Slots().Count(), 64);
    EXPECT_FALSE(view.addingAllowed);

    desktop.RemoveFile(ConfigPath());
    handlers.OnAddButton();  // a click that still reaches the handler changes nothing
    EXPECT_EQ(Slots().Count(), 64);
    EXPECT_FALSE(desktop.FileExists(ConfigPath()));

    // Deleting gives the room back.
    handlers.OnDeleteButton(63);
    EXPECT_EQ(Slots().Count(), 6);
    EXPECT_TRUE(view.addingAllowed);
}

TEST_F(StartUpFixture, StartAtTheBoundGreysOutTheButton) {
    WriteConfig(u"[ToBrowser]\r\nCount=64\r\n");
    Start();
    EXPECT_FALSE(view.addingAllowed);
}

// One delete: the state before it, the slot and the answer given, and the state expected after it.
// Slots count from 0.
struct DeleteCase {
    std::string name;
    int count;
    std::set<int> registered;
    int fallback;
    int deleted;
    int answer;
    int countAfter;
    int fallbackAfter;
    // Whether Config.ini exists afterwards, which happens only when the count changed.
    bool countWritten;
};

class DeletingASlot : public SettingsPanels, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeletingASlot, ClearsOnYesAndRemovesEmptySlotsAtTheEnd) {
    const DeleteCase& c = GetParam();
    StartWith(c.count, c.registered, c.fallback);
    desktop.RemoveFile(ConfigPath());
    desktop.messageBoxAnswers.push_back(c.answer);

    handlers.OnDeleteButton(c.deleted);

    ASSERT_EQ(desktop.shownMessages.size(), 1u);  // the question, whatever follows
    EXPECT_EQ(desktop.shownMessages[0].flags, mb::kIconQuestion | mb::kYesNo);
    EXPECT_EQ(Slots().Count(), c.countAfter);
    EXPECT_EQ(images.Count(), c.countAfter);
    EXPECT_EQ(view.fallbackChoices.size(), static_cast<std::size_t>(c.countAfter));
    EXPECT_EQ(options.FallbackSlot(), c.fallbackAfter);
    EXPECT_EQ(view.fallbackSelection, c.fallbackAfter);
    if (Slots().IsValid(c.deleted)) {
        EXPECT_EQ(Slots().IsRegistered(c.deleted),
                  c.answer != mb::kIdYes && c.registered.count(c.deleted) != 0);
    }
    for (int slot : c.registered)
        EXPECT_TRUE(slot == c.deleted || Slots().IsRegistered(slot)) << "slot " << slot;
    EXPECT_EQ(desktop.FileExists(ConfigPath()), c.countWritten);
    if (c.countWritten) {
        EXPECT_EQ(ReadConfig().ReadInteger(u"ToBrowser", u"Count", 0), c.countAfter);
    }
}

// After a delete above the first six, the count drops to the last registered slot's number plus
// one, rounded up to even and at least 6. With 0, 1, 6 and 11 registered, deleting 11 leaves slot
// 6 as the last: 7 slots, rounded to 8. A result that is not below the present count changes and
// writes nothing. Clearing slot 1 while it is the fallback leaves the fallback at 1, because the
// slot itself stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeletingASlot,
    ::testing::Values(
        // The last of eight is deleted while the seventh stays registered: nothing goes.
        DeleteCase{
            "LastOfEightWithTheSeventhRegistered", 8, {0, 1, 6, 7}, 1, 7, mb::kIdYes, 8, 1, false},
        // Ten slots, the last four empty: even a No removes them.
        DeleteCase{"NoStillRemovesTheEmptyEnd", 10, {0, 1}, 1, 6, mb::kIdNo, 6, 1, true},
        DeleteCase{"YesOnTheOnlyRegisteredExtraSlot", 10, {0, 1, 7}, 1, 7, mb::kIdYes, 6, 1, true},
        // The seventh slot registered keeps a pair: the count becomes 8.
        DeleteCase{"EndShrinksToThePairOfTheLastRegistered",
                   12,
                   {0, 1, 6, 11},
                   1,
                   11,
                   mb::kIdYes,
                   8,
                   1,
                   true},
        // The fallback browser's slot goes: the second slot is the fallback again.
        DeleteCase{"FallbackSlotRemoved", 10, {0, 1, 8}, 8, 8, mb::kIdYes, 6, 1, true},
        DeleteCase{"FallbackSlotKeptWhenItStays", 10, {0, 1, 6, 8}, 6, 8, mb::kIdYes, 8, 6, true},
        // The first six slots never go and never trigger the removal.
        DeleteCase{"FirstSixLeaveTheEndAlone", 10, {0, 1}, 1, 1, mb::kIdYes, 10, 1, false},
        // A count a file stored odd is never raised by a delete.
        DeleteCase{"OddStoredCountNeverGrows", 7, {0, 1, 6}, 1, 6, mb::kIdNo, 7, 1, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(SettingsPanels, DeleteAsksByCaptionAndClearsTheSlotItsFileAndPicturesButKeepsTheHotkey) {
    InstallBrowser(Exe(1));
    StartWith(6, {0, 1});
    ASSERT_TRUE(desktop.FileExists(DataPath(u"Browser1.ico")));
    ASSERT_TRUE(images.At(1).has_value());
    desktop.RemoveFile(ConfigPath());
    desktop.messageBoxAnswers.push_back(mb::kIdYes);

    handlers.OnDeleteButton(1);

    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::DeleteQuestion, u"B1"));
    EXPECT_EQ(desktop.shownMessages[0].title, Text(TextId::ProductName));
    EXPECT_EQ(desktop.shownMessages[0].owner, view.Handle());
    const BrowserSlot& slot = Slots().At(1);
    EXPECT_EQ(slot.exeName, u"");
    EXPECT_EQ(Slots().Caption(1), u"ブラウザ2");
    EXPECT_EQ(view.fallbackChoices[1], u"ブラウザ2");
    EXPECT_FALSE(slot.icon.has_value());
    EXPECT_FALSE(images.At(1).has_value());
    EXPECT_FALSE(desktop.FileExists(DataPath(u"Browser1.ico")));
    EXPECT_EQ(slot.hotkey, vk::kF1 + 1);
    EXPECT_EQ(slot.hotkeyLabel, u"[F2]");
    EXPECT_FALSE(desktop.FileExists(ConfigPath()));  // saved with the window, not here
}

TEST_F(SettingsPanels, DeletedSlotNoLongerBlocksTheCloseButton) {
    StartWith(8, {0, 1, 6});
    // With more than six slots stored, slots without a hotkey section have none.
    Slots().SetHotkey(0, vk::kF1, u"[F1]");
    Slots().SetHotkey(1, vk::kF1 + 1, u"[F2]");
    handlers.OnCloseButton();
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::SetHotkey, u"B6"));

    desktop.messageBoxAnswers.push_back(mb::kIdYes);
    handlers.OnDeleteButton(6);
    desktop.shownMessages.clear();
    handlers.OnCloseButton();
    EXPECT_TRUE(desktop.shownMessages.empty());
    EXPECT_FALSE(view.normal);
    EXPECT_EQ(ReadConfig().ReadInteger(u"ToBrowser", u"Count", 0), 6);
}

TEST_F(SettingsPanels, FileWithMoreSlotsThanTheBoundKeepsItsCountWhenTheEndIsRemoved) {
    StartWith(100, {0, 1});
    ASSERT_EQ(Slots().Count(), 64);
    handlers.OnDeleteButton(63);
    EXPECT_EQ(Slots().Count(), 6);
    EXPECT_EQ(ReadConfig().ReadInteger(u"ToBrowser", u"Count", 0), 100);
}

TEST_F(SettingsPanels, NameReachesTheCaptionAndTheFallbackChoiceButNotDuringTheStart) {
    StartWith(6, {0, 1});
    handlers.OnBrowserNameChanged(2, u"Vivaldi");
    EXPECT_EQ(Slots().Caption(2), u"Vivaldi");
    EXPECT_EQ(view.fallbackChoices[2], u"Vivaldi");
    EXPECT_EQ(view.fallbackSelection, 1);

    handlers.OnBrowserNameChanged(2, u"");  // cleared by hand
    EXPECT_EQ(Slots().Caption(2), u"ブラウザ3");
    EXPECT_EQ(view.fallbackChoices[2], u"ブラウザ3");
}

TEST_F(StartUpFixture, NameSetDuringTheStartLeavesTheFallbackChoiceToTheStart) {
    program.StartSettingsWindow();
    journal.clear();
    settingsEvents.OnBrowserNameChanged(3, u"Early");
    EXPECT_EQ(Slots().Caption(3), u"Early");
    EXPECT_TRUE(journal.empty());
}

// `chosen` is the slot picked in the list. The two expected values are separate because the list
// can show a slot that did not become the fallback.
struct FallbackCase {
    std::string name;
    std::set<int> registered;
    int fallback;
    int chosen;
    int fallbackAfter;
    int selectionAfter;
};

class ChoosingTheFallback : public SettingsPanels,
                            public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(ChoosingTheFallback, TakesOnlyRegisteredBrowsers) {
    const FallbackCase& c = GetParam();
    StartWith(6, c.registered, c.fallback);
    view.fallbackSelection = c.chosen;  // what the user picked in the list
    handlers.OnFallbackChosen(c.chosen);
    EXPECT_EQ(options.FallbackSlot(), c.fallbackAfter);
    EXPECT_EQ(view.fallbackSelection, c.selectionAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChoosingTheFallback,
    ::testing::Values(FallbackCase{"RegisteredIsTaken", {0, 1, 2}, 1, 2, 2, 2},
                      FallbackCase{"UnregisteredSnapsBack", {0, 1}, 1, 4, 1, 1},
                      // Nothing registered to go back to: the choice shows, the fallback stays.
                      FallbackCase{"UnregisteredOverUnregisteredStaysShown", {0}, 1, 4, 1, 4}),
    [](const auto& info) { return info.param.name; });

TEST_F(StartUpFixture, ControlsSetDuringTheStartAreNotTakenAsTheUsersChoice) {
    WriteConfig(std::u16string(u"[ToBrowser0]\r\nExeName=") + kBrowserA +
                u"\r\n[ToBrowser2]\r\nExeName=" + kBrowserB + u"\r\n");
    program.StartSettingsWindow();
    program.StartIconWindow();
    desktop.RemoveFile(ConfigPath());

    settingsEvents.OnFallbackChosen(2);
    settingsEvents.OnPlacementChosen(IconPlacement::OutsideRight);
    settingsEvents.OnMarginSliderMoved(-500);

    EXPECT_EQ(parts.options.FallbackSlot(), 1);
    EXPECT_EQ(parts.placement.Choice(), IconPlacement::Inside);
    EXPECT_EQ(parts.placement.RightMargin(), 280);
    EXPECT_FALSE(desktop.FileExists(ConfigPath()));
}

TEST_F(SettingsPanels, PlacementIsStoredAtOnceAndTheMarginOnlyWithTheExitSave) {
    StartWith(6, {0, 1});
    handlers.OnPlacementChosen(IconPlacement::OutsideLeft);
    EXPECT_EQ(placement.Choice(), IconPlacement::OutsideLeft);
    EXPECT_EQ(ReadConfig().ReadInteger(u"IconPosMode", u"Value", -9), 1);
    handlers.OnPlacementChosen(IconPlacement::OutsideRight);
    EXPECT_EQ(ReadConfig().ReadInteger(u"IconPosMode", u"Value", -9), 2);

    handlers.OnMarginSliderMoved(-450);  // the slider shows the margin negated
    EXPECT_EQ(placement.RightMargin(), 450);
    EXPECT_FALSE(ReadConfig().Find(u"IconFormRightMargin", u"Value").has_value());
}

TEST_F(SettingsPanels, AnotherProgramTakingTheActivationPutsTheListAway) {
    StartWith(6, {0, 1});
    const int before = listWindow.hides;
    handlers.OnApplicationDeactivated();
    EXPECT_EQ(listWindow.hides, before + 1);
}

}  // namespace
}  // namespace quillmere::testing
