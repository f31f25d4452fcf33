/*
 * Checks the path and title rules of browser_rules.h against literal texts. Display names and
 * visible titles are table-driven: a struct pairs an input with its expected result, and one
 * parameterised body compares the two. The launcher, shell and key label rules use plain
 * assertions instead. The tests share no state, so they can run in any order.
 */
#include "core/browser_rules.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

struct NameCase {
    std::u16string executable;
    std::u16string displayName;
};

class DisplayName : public ::testing::TestWithParam<NameCase> {};

TEST_P(DisplayName, IsTheKnownNameOrTheFileNameWithoutExtension) {
    EXPECT_EQ(GetBrowserDisplayName(GetParam().executable), GetParam().displayName);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayName,
    ::testing::Values(NameCase{u"C:\\Program Files\\Mozilla Firefox\\firefox.exe",
                               u"Mozilla Firefox"},
                      NameCase{u"C:\\G\\chrome.exe", u"Google Chrome"},
                      NameCase{u"C:\\G\\Chrome.exe", u"Chrome"},  // compared with case
                      NameCase{u"C:\\IE\\iexplore.exe", u"インターネットエクスプローラ"},
                      NameCase{u"C:\\O\\opera.exe", u"Opera"},
                      NameCase{u"C:\\v.1\\vivaldi.portable.exe", u"vivaldi.portable"},
                      NameCase{u"Microsoft Edge", u"Microsoft Edge"},
                      NameCase{u"C:\\noext\\browser", u"browser"}, NameCase{u"", u""}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(EdgeLauncher, IsRecognisedByItsExactFileNameEnding) {
    EXPECT_TRUE(IsEdgeLauncher(u"C:\\Windows\\SystemApps\\Edge\\LaunchWinApp.exe"));
    EXPECT_FALSE(IsEdgeLauncher(u"C:\\x\\launchwinapp.exe"));
    // This text is shorter than the launcher's file name, so comparing endings must cope with too
    // few characters.
    EXPECT_FALSE(IsEdgeLauncher(u"App.exe"));
    // Slots count from 0 and the labels from 1, so slot 11 shows F12.
    EXPECT_EQ(FunctionKeyLabel(0), u"[F1]");
    EXPECT_EQ(FunctionKeyLabel(11), u"[F12]");
}

TEST(ShellExecutable, IsExplorerExeInAnyCaseAndOnlyAsTheWholeFileName) {
    EXPECT_TRUE(IsShellExecutable(u"C:\\Windows\\explorer.exe"));
    EXPECT_TRUE(IsShellExecutable(u"C:\\Windows\\EXPLORER.EXE"));
    EXPECT_TRUE(IsShellExecutable(u"D:/tools/Explorer.Exe"));
    EXPECT_TRUE(IsShellExecutable(u"explorer.exe"));
    // The name ends in explorer.exe, so a bare comparison of endings would wrongly accept it.
    EXPECT_FALSE(IsShellExecutable(u"C:\\x\\iexplorer.exe"));
    // Only the last path component counts; a folder of that name does not.
    EXPECT_FALSE(IsShellExecutable(u"C:\\explorer.exe\\browser.exe"));
    EXPECT_FALSE(IsShellExecutable(u"Microsoft Edge"));
}

struct TitleCase {
    std::u16string title;
    std::u16string visible;
};

class VisibleTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(VisibleTitle, LosesOnlyTheInvisibleFormatCharacters) {
    EXPECT_EQ(WithoutInvisibleFormatting(GetParam().title), GetParam().visible);
}

// U+200A, U+2010 and U+202F lie directly beside the removed characters U+200B, U+200F and U+202E,
// so a range that is one too wide fails here.
INSTANTIATE_TEST_SUITE_P(
    Cases, VisibleTitle,
    ::testing::Values(
        // What current Edge titles end in, and each other invisible character in its place.
        TitleCase{u"新しいタブ - 個人 - Microsoft\u200B Edge",
                  u"新しいタブ - 個人 - Microsoft Edge"},
        TitleCase{u"Microsoft\u200C Edge", u"Microsoft Edge"},
        TitleCase{u"Microsoft\u200D Edge", u"Microsoft Edge"},
        TitleCase{u"Microsoft\u2060 Edge", u"Microsoft Edge"},
        TitleCase{u"\uFEFFMicrosoft Edge\uFEFF", u"Microsoft Edge"},
        TitleCase{u"\u200EMicrosoft\u200F Edge", u"Microsoft Edge"},
        TitleCase{u"\u202A\u202B\u202CMicrosoft\u202D Edge\u202E", u"Microsoft Edge"},
        TitleCase{u"\u2066Microsoft\u2069 Edge", u"Microsoft Edge"},
        // Visible neighbours of those ranges stay: spaces, dashes, quotes and the ellipsis.
        TitleCase{u"a\u200Ab\u2010c\u2011d\u2019e\u2026f\u202Fg\u205Fh\u00A0i",
                  u"a\u200Ab\u2010c\u2011d\u2019e\u2026f\u202Fg\u205Fh\u00A0i"},
        TitleCase{u"Microsoft Edge", u"Microsoft Edge"}, TitleCase{u"\u200B", u""},
        TitleCase{u"", u""}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace quillmere
