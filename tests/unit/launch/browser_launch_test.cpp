#include "engine/browser_launch.h"

#include <gtest/gtest.h>

#include "core/browser_rules.h"
#include "core/launch_command.h"
#include "core/texts.h"
#include "fakes/fake_desktop.h"

namespace quillmere {
namespace {

constexpr WindowHandle kOwner = 0x4321;

std::intptr_t Start(fakes::FakeDesktop& desktop, std::u16string_view executable,
                    const LaunchOptions& options, std::u16string_view url) {
    return StartPlanned(desktop, kOwner,
                        PlanBrowserStart(executable, options, url, InheritedEnvironment(desktop)));
}

// The user's session defines variables that a command processor or the shell's expansion would
// put into the address: a browser gets the URL as it is, the Edge app each stray '%' as %25.
TEST(LaunchRoads, NeitherTheEdgeAppNorABrowserHasAnythingOfTheAddressExpanded) {
    fakes::FakeDesktop desktop;
    desktop.WriteEnvironment(u"PATH", u"C:\\Windows");
    EXPECT_TRUE(
        ShellSucceeded(Start(desktop, kEdgeMarker, {}, u"https://e/?p=%PATH%&q=%E6%97%A5")));
    EXPECT_TRUE(ShellSucceeded(Start(desktop, u"C:\\b\\browser.exe", {}, u"https://e/?p=%PATH%")));
    ASSERT_EQ(desktop.shellLaunches.size(), 2u);
    EXPECT_EQ(desktop.shellLaunches[0].file, u"microsoft-edge:https://e/?p=%25PATH%25&q=%E6%97%A5");
    EXPECT_EQ(desktop.shellLaunches[0].parameters, u"");
    EXPECT_EQ(desktop.shellLaunches[1].parameters, u"\"https://e/?p=%PATH%\"");
    for (const fakes::ShellLaunch& launch : desktop.shellLaunches) {
        EXPECT_EQ(launch.owner, kOwner);
        EXPECT_EQ(launch.show, ShowCommand::ShowNormal);
        EXPECT_TRUE(launch.environment.empty() || launch.environment.count(u"QUILLMERE_URL") == 0);
    }
    EXPECT_TRUE(desktop.shownMessages.empty());
}

// Wine's shell expands environment strings in a protocol handler's command: a name that begins
// with an escape's two hex digits stays in the address, and while the program's environment
// defines it, the Edge app is not given the address at all. A browser gets the URL as it is.
TEST(LaunchRoads, EdgeAddressNamingADefinedVariableIsRefusedWithItsName) {
    fakes::FakeDesktop desktop;
    desktop.WriteEnvironment(u"DEADBEEF", u"secret");
    EXPECT_EQ(Start(desktop, kEdgeMarker, {}, u"https://e/?p=%DEADBEEF%"), kLaunchRefused);
    EXPECT_TRUE(ShellSucceeded(Start(desktop, kEdgeMarker, {}, u"https://e/?p=%DEADBEE%")));
    EXPECT_TRUE(
        ShellSucceeded(Start(desktop, u"C:\\b\\browser.exe", {}, u"https://e/?p=%DEADBEEF%")));
    ASSERT_EQ(desktop.shellLaunches.size(), 2u);
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_TRUE(desktop.shownMessages[0].plain);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::EdgeUrlRefused, u"DEADBEEF"));
}

TEST(LaunchRoads, RefusedPlanStartsNothingAndIsToldOnce) {
    fakes::FakeDesktop desktop;
    LaunchPlan plan =
        PlanBrowserStart(u"C:\\b\\browser.exe", {}, u"https://e/", InheritedEnvironment(desktop));
    plan.refusal = u"no";
    EXPECT_EQ(StartPlanned(desktop, kOwner, plan), kLaunchRefused);
    EXPECT_TRUE(desktop.shellLaunches.empty());
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text, u"no");
    EXPECT_TRUE(desktop.shownMessages[0].plain);
}

// The slot's options go before the address for a browser of a known family; the Edge app's road
// through its scheme is the same with or without them.
TEST(SlotOptionsAtLaunch, BrowserGetsThemFirstAndTheEdgeAppNone) {
    const LaunchOptions options{.profile = u"Profile 1", .privateWindow = true};
    fakes::FakeDesktop desktop;
    Start(desktop, u"C:\\Chrome\\chrome.exe", options, u"https://e/");
    Start(desktop, u"C:\\Chrome\\chrome.exe", options, u"");
    Start(desktop, kEdgeMarker, options, u"https://e/");
    Start(desktop, kEdgeMarker, {}, u"https://e/");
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
