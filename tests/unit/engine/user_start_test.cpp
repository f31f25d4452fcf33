#include "engine/user_start.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "component_fixture.h"
#include "core/texts.h"
#include "engine/about_window_handlers.h"
#include "engine/browser_launch.h"
#include "fakes/fake_secondary_windows.h"

namespace quillmere::testing {
namespace {

constexpr char16_t kAuthorPage[] = u"https://quillmere.example/";

// What the user opens from the program's windows: the settings window's help button, the About
// window's link. The window the user clicked is the program's and in front, so the program may
// hand the foreground on.
class UserStartRoads : public SettingsWindowComponents {
  protected:
    UserStartRoads() {
        about.events = &aboutHandlers;
        about.Show();
        desktop.onShellLaunch = [this](const fakes::ShellLaunch&) {
            allowancesAtLaunch.push_back(desktop.foregroundAllowances.size());
        };
    }

    // The user clicks in `window`, a window of the program.
    void ClickIn(WindowHandle window) {
        desktop.SetForeground(window);
        desktop.UserInputTo(fakes::FakeShell::kThisProgram);
    }

    fakes::FakeAboutWindow about{desktop};
    AboutWindowHandlers aboutHandlers{desktop, about};
    std::vector<std::size_t> allowancesAtLaunch;  // how many allowances each launch came after
};

enum class Clicked { HelpButton, AboutWindowPage };

struct UserStartRoad {
    const char* name;
    Language language;
    Clicked clicked;
    std::u16string opened;  // the ReadMe's name in the program folder, or the page's address
};

class UserStartOpens : public UserStartRoads, public ::testing::WithParamInterface<UserStartRoad> {
  protected:
    bool OnHelpButton() const { return GetParam().clicked == Clicked::HelpButton; }
    WindowHandle Owner() const { return OnHelpButton() ? view.Handle() : about.Handle(); }
    std::u16string Opened() const {
        return OnHelpButton() ? Folder() + GetParam().opened : GetParam().opened;
    }
    void Click() {
        ClickIn(Owner());
        if (OnHelpButton())
            handlers.OnHelpButton();
        else
            aboutHandlers.OnPageChosen(GetParam().opened);
    }
};

// The shell opens what was asked for, owned by the window clicked, after every process was allowed
// to the front (a browser that runs already is handed the address and raises its own window), and
// without any box when it works.
TEST_P(UserStartOpens, ThroughTheProgramsStartWithTheForegroundHandedOn) {
    const fakes::TextLanguageScope language(GetParam().language);
    Click();
    ASSERT_EQ(desktop.shellLaunches.size(), 1u);
    const fakes::ShellLaunch& launch = desktop.shellLaunches[0];
    EXPECT_EQ(launch.file, Opened());
    EXPECT_EQ(launch.parameters, u"");
    EXPECT_EQ(launch.directory, u"");
    EXPECT_EQ(launch.show, ShowCommand::ShowNormal);
    EXPECT_EQ(launch.owner, Owner());
    EXPECT_TRUE(launch.startedMayTakeForeground);
    EXPECT_EQ(
        desktop.foregroundAllowances,
        (std::vector<fakes::ForegroundAllowance>{{fakes::FakeShell::kThisProgram, kAnyProcess}}));
    EXPECT_EQ(allowancesAtLaunch, std::vector<std::size_t>{1}) << "allowed only after the launch";
    EXPECT_TRUE(desktop.shownMessages.empty());
}

// The system shows no box of its own for a start of the program's, so a failure is the program's
// own message, in the user's language, naming what could not be opened, owned by the window
// clicked. 32 is the last of the shell's failures.
TEST_P(UserStartOpens, WhatCannotBeOpenedIsToldInTheProgramsOwnMessage) {
    const fakes::TextLanguageScope language(GetParam().language);
    for (const std::intptr_t failure : {0, 2, 5, 31, 32}) {
        desktop.shownMessages.clear();
        desktop.shellResults = {failure};
        Click();
        ASSERT_EQ(desktop.shownMessages.size(), 1u) << "shell result " << failure;
        const fakes::ShownMessage& shown = desktop.shownMessages[0];
        EXPECT_EQ(shown.text, Text(TextId::OpenFailed) + Opened());
        EXPECT_EQ(shown.title, Text(TextId::ProductName));
        EXPECT_EQ(shown.owner, Owner());
        EXPECT_EQ(shown.flags, mb::kIconError);
        EXPECT_FALSE(shown.plain);
    }
    desktop.shownMessages.clear();
    desktop.shellResults = {33};
    Click();
    EXPECT_TRUE(desktop.shownMessages.empty()) << "33 is the shell's first success";
}

INSTANTIATE_TEST_SUITE_P(
    Roads, UserStartOpens,
    ::testing::Values(UserStartRoad{"HelpButtonOpensTheReadMe", Language::Japanese,
                                    Clicked::HelpButton, u"ReadMe.txt"},
                      UserStartRoad{"HelpButtonOnAnEnglishWindowsOpensTheEnglishReadMe",
                                    Language::English, Clicked::HelpButton, u"ReadMe-en.txt"},
                      UserStartRoad{"AboutWindowsLinkOpensTheAuthorsPage", Language::Japanese,
                                    Clicked::AboutWindowPage, kAuthorPage},
                      UserStartRoad{"AboutWindowsDownloadButtonOpensTheDownloadPage",
                                    Language::English, Clicked::AboutWindowPage,
                                    u"https://quillmere.example/download/"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmere::testing
