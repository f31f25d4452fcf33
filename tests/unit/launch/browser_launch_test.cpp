#include "engine/browser_launch.h"

#include <gtest/gtest.h>

#include "core/browser_rules.h"
#include "core/launch_command.h"
#include "core/texts.h"
#include "fakes/fake_desktop.h"

namespace quillmere {
namespace {

constexpr WindowHandle kOwner = 0x4321;

// The user's session defines PATH and, unusually, a variable whose name an escape could begin.
class EdgeLaunchRoad : public ::testing::Test {
  protected:
    EdgeLaunchRoad() {
        desktop.WriteEnvironment(u"PATH", u"C:\\Windows");
        desktop.WriteEnvironment(u"DEADBEEF", u"secret");
        desktop.WriteEnvironment(kEdgeUrlVariable, u"earlier");
    }

    fakes::FakeDesktop desktop;
};

TEST_F(EdgeLaunchRoad, StrayPercentTravelsEncodedAndTheVariableIsPutBack) {
    const std::intptr_t result =
        StartBrowser(desktop, kOwner, kEdgeMarker, {}, u"https://e/?p=%PATH%&q=%E6%97%A5");
    EXPECT_TRUE(ShellSucceeded(result));
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].environment.at(kEdgeUrlVariable),
              u"https://e/?p=%25PATH%25&q=%E6%97%A5");
    EXPECT_TRUE(desktop.shownMessages.empty());
    EXPECT_EQ(desktop.ReadEnvironment(kEdgeUrlVariable), u"earlier");
}

TEST_F(EdgeLaunchRoad, AddressNamingADefinedVariableIsRefusedWithAMessageAndNothingStarts) {
    const std::intptr_t result =
        StartBrowser(desktop, kOwner, kEdgeMarker, {}, u"https://e/?p=%DEADBEEF%");
    EXPECT_EQ(result, kLaunchRefused);
    EXPECT_FALSE(ShellSucceeded(result));
    EXPECT_TRUE(desktop.shellLaunches.empty());
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_TRUE(desktop.shownMessages[0].plain);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::EdgeUrlRefused, u"DEADBEEF"));
    EXPECT_EQ(desktop.ReadEnvironment(kEdgeUrlVariable), u"earlier");
}

// Only the Edge road goes through the shell's expansion: a browser gets the URL as it is.
TEST_F(EdgeLaunchRoad, OtherBrowsersGetTheUrlUntouched) {
    StartBrowser(desktop, kOwner, u"C:\\b\\browser.exe", {}, u"https://e/?p=%DEADBEEF%");
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    EXPECT_EQ(desktop.shellLaunches[0].parameters, u"\"https://e/?p=%DEADBEEF%\"");
    EXPECT_TRUE(desktop.shownMessages.empty());
}

// The slot's options go before the address for a browser of a known family; the Edge app's road
// through the command processor is the same with or without them.
TEST(SlotOptionsAtLaunch, BrowserGetsThemFirstAndTheEdgeAppNone) {
    const LaunchOptions options{.profile = u"Profile 1", .privateWindow = true};
    fakes::FakeDesktop desktop;
    StartBrowser(desktop, kOwner, u"C:\\Chrome\\chrome.exe", options, u"https://e/");
    StartBrowser(desktop, kOwner, u"C:\\Chrome\\chrome.exe", options, u"");
    StartBrowser(desktop, kOwner, kEdgeMarker, options, u"https://e/");
    StartBrowser(desktop, kOwner, kEdgeMarker, {}, u"https://e/");
    ASSERT_EQ(desktop.shellLaunches.size(), 4u);
    EXPECT_EQ(desktop.shellLaunches[0].parameters,
              u"\"--profile-directory=Profile 1\" --incognito \"https://e/\"");
    EXPECT_EQ(desktop.shellLaunches[1].parameters,
              u"\"--profile-directory=Profile 1\" --incognito");
    EXPECT_EQ(desktop.shellLaunches[2].file, desktop.shellLaunches[3].file);
    EXPECT_EQ(desktop.shellLaunches[2].parameters, desktop.shellLaunches[3].parameters);
}

}  // namespace
}  // namespace quillmere
