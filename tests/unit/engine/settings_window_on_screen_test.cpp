#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component_fixture.h"
#include "engine/about_window_handlers.h"
#include "fakes/fake_secondary_windows.h"

namespace quillmere::testing {
namespace {

// A primary monitor with its taskbar below, and a second one to its left, as Windows numbers
// them: the second's coordinates are negative.
constexpr MonitorInfo kPrimary{{0, 0, 1280, 800}, {0, 0, 1280, 760}};
constexpr MonitorInfo kLeftOfPrimary{{-1920, 0, 0, 1080}, {-1920, 0, 0, 1040}};

struct OnScreenCase {
    const char* name;
    std::vector<MonitorInfo> monitors;  // the desk when the window is shown again
    Rect left;                          // where the window was left
    Rect shown;
};

const std::vector<OnScreenCase> kDesks{
    OnScreenCase{"OnThePrimary", {kPrimary}, {100, 80, 700, 580}, {100, 80, 700, 580}},
    OnScreenCase{"LeftOnAMonitorThatIsGone", {kPrimary}, {-1500, 80, -900, 580}, {0, 80, 600, 580}},
    OnScreenCase{"LeftAboveTheDeskOnAMonitorThatIsGone",
                 {kPrimary},
                 {300, -900, 900, -400},
                 {300, 0, 900, 500}},
    OnScreenCase{"PartlyOffTheRight", {kPrimary}, {1000, 80, 1600, 580}, {680, 80, 1280, 580}},
    OnScreenCase{"PartlyUnderTheTaskbar", {kPrimary}, {100, 500, 700, 1000}, {100, 260, 700, 760}},
    OnScreenCase{"OnTheSecondMonitorAtNegativeCoordinates",
                 {kPrimary, kLeftOfPrimary},
                 {-1500, 80, -900, 580},
                 {-1500, 80, -900, 580}},
    OnScreenCase{"StraddlingTwoMonitorsTakesTheOneWithMoreOfIt",
                 {kPrimary, kLeftOfPrimary},
                 {-400, 80, 200, 580},
                 {-600, 80, 0, 580}},
    OnScreenCase{"LargerThanTheWorkArea", {kPrimary}, {200, 100, 1700, 1000}, {0, 0, 1500, 900}}};

class SettingsWindowOnScreen : public SettingsWindowComponents,
                               public ::testing::WithParamInterface<OnScreenCase> {
  protected:
    void LeaveWindowAt(const Rect& bounds) {
        desktop.SetMonitors(GetParam().monitors);
        desktop.Window(view.Handle()).rect = bounds;
    }
    Rect Shown() { return desktop.Window(view.Handle()).rect; }
};

// Shown again from the menu or restored from its taskbar button, the settings window is never
// left off every monitor, nor partly off the one it is on.
TEST_P(SettingsWindowOnScreen, ComesBackWholeOntoTheNearestMonitor) {
    LeaveWindowAt(GetParam().left);
    handlers.ShowOverBrowser();
    EXPECT_EQ(Shown(), GetParam().shown) << "shown from the menu";

    LeaveWindowAt(GetParam().left);
    handlers.OnRestored();
    EXPECT_EQ(Shown(), GetParam().shown) << "restored from the taskbar";
}

// The About window, shown again from the menu, comes back onto the desk by the same rule.
class AboutWindowOnScreen : public DesktopFixture,
                            public ::testing::WithParamInterface<OnScreenCase> {
  protected:
    AboutWindowOnScreen() { about.events = &handlers; }

    fakes::FakeAboutWindow about{desktop};
    AboutWindowHandlers handlers{desktop, about};
};

TEST_P(AboutWindowOnScreen, ComesBackWholeOntoTheNearestMonitor) {
    desktop.SetMonitors(GetParam().monitors);
    about.LeaveAt(GetParam().left);
    about.Show();
    EXPECT_EQ(about.Bounds(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Desks, SettingsWindowOnScreen, ::testing::ValuesIn(kDesks),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Desks, AboutWindowOnScreen, ::testing::ValuesIn(kDesks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmere::testing
