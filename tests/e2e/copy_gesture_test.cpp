#include <gtest/gtest.h>

#include "whole_road.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;

constexpr wchar_t kF3[] = L"F3";

// The browser in `slot` has started once, with the program and the page as its whole command
// line; its window is awaited so that the screenshot shows it.
void ExpectThePageStartedIn(const WholeRoad& road, int slot, const wchar_t* titlePart,
                            const std::wstring& shot) {
    ASSERT_TRUE(road.WaitForLaunches(slot, 1, 15s));
    EXPECT_TRUE(FindWindowByTitle(titlePart, 10s).has_value());
    SaveShot(shot);
    const std::vector<LaunchRecord> launches = road.Launches(slot);
    ASSERT_EQ(launches.size(), 1u);
    ASSERT_EQ(launches[0].argc, 2) << launches[0].commandLine;
    EXPECT_EQ(launches[0].args[1], WholeRoad::kPage);
}

TEST(CopyGesture, NonConvertClickSendsThePageToTheNoHotkeyBrowser) {
    WholeRoad road;
    ASSERT_TRUE(road.Open());
    ASSERT_TRUE(WriteClipboardText(L"copied earlier"));

    ASSERT_TRUE(road.CopyGestureInA().has_value());

    ExpectThePageStartedIn(road, WholeRoad::kSlotB, L"browserB - ",
                           L"copy-gesture-to-no-hotkey-browser");
    EXPECT_TRUE(WaitUntil([&] { return road.IsAMinimised(); }, 5s));
    EXPECT_TRUE(road.Launches(WholeRoad::kSlotC).empty());
    // Without the clearing option the copied page stays for the user to paste.
    EXPECT_EQ(ReadClipboardText(), std::wstring(WholeRoad::kPage));
}

TEST(CopyGesture, HeldHotkeyPicksItsBrowserAndIsWaitedForUntilReleased) {
    WholeRoad road;
    ASSERT_TRUE(road.Open());
    HeldXKey f3(kF3, VK_F3);
    ASSERT_TRUE(f3.IsDown());

    ASSERT_TRUE(road.CopyGestureInA().has_value());
    ExpectThePageStartedIn(road, WholeRoad::kSlotC, L"browserC - ", L"copy-gesture-with-f3-held");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(road.Launches(WholeRoad::kSlotB).empty());
    EXPECT_TRUE(WaitUntil([&] { return road.IsAMinimised(); }, 5s));

    // While F3 is still down the first gesture has not ended, so a second one is not taken up.
    ASSERT_TRUE(road.BringAToFront());
    ASSERT_TRUE(road.CopyGestureInA().has_value());
    EXPECT_TRUE(HoldsThroughout(
        [&] {
            return road.Launches(WholeRoad::kSlotC).size() == 1u &&
                   road.Launches(WholeRoad::kSlotB).empty();
        },
        2000ms));
    EXPECT_EQ(road.Launches(WholeRoad::kSlotC).size(), 1u);
    EXPECT_TRUE(road.Launches(WholeRoad::kSlotB).empty());

    // Once F3 is up the program is free again: the next gesture goes to the fallback browser.
    ASSERT_TRUE(f3.Release());
    ASSERT_TRUE(road.BringAToFront());
    ASSERT_TRUE(road.CopyGestureInA().has_value());
    EXPECT_TRUE(road.WaitForLaunches(WholeRoad::kSlotB, 1, 15s));
    EXPECT_EQ(road.Launches(WholeRoad::kSlotC).size(), 1u);
}

TEST(CopyGesture, UrlCopiedByHandStartsNothing) {
    WholeRoad road;
    ASSERT_TRUE(road.Open());
    ASSERT_TRUE(ShareClipboardText(WholeRoad::kPage));
    EXPECT_TRUE(HoldsThroughout(
        [&] {
            return road.Launches(WholeRoad::kSlotB).empty() &&
                   road.Launches(WholeRoad::kSlotC).empty();
        },
        1500ms));
    SaveShot(L"copy-gesture-url-copied-by-hand");
    EXPECT_TRUE(road.Launches(WholeRoad::kSlotB).empty());
    EXPECT_TRUE(road.Launches(WholeRoad::kSlotC).empty());
    EXPECT_FALSE(road.IsAMinimised());
}

TEST(CopyGesture, ClearingOptionLeavesNoUrlOnTheClipboard) {
    WholeRoad road({.clearUrlAfterHandOff = true});
    ASSERT_TRUE(road.Open());

    ASSERT_TRUE(road.CopyGestureInA().has_value());
    ExpectThePageStartedIn(road, WholeRoad::kSlotB, L"browserB - ",
                           L"copy-gesture-clipboard-cleared");
    EXPECT_TRUE(
        WaitUntil([] { return ReadClipboardText().value_or(L"") != WholeRoad::kPage; }, 5s));
    EXPECT_EQ(ReadClipboardText().value_or(L""), L"");
}

}  // namespace
}  // namespace quillmere::testing
