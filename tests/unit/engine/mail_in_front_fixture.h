#pragma once

#include <string>
#include <vector>

#include "core/launch_command.h"
#include "start_up_fixture.h"

namespace quillmere::testing {

// Browser A was last under the icon; now a mail program is in front, and a link clicked in it
// reaches the program as the process the click started hands it over: that process may take the
// foreground (the program in front started it) and allows it to the program first.
class MailInFrontFixture : public RegisteredBrowsersFixture {
  protected:
    static constexpr char16_t kMail[] = u"C:\\Mail\\mail.exe";
    static constexpr Point kPointer{900, 500};

    MailInFrontFixture() {
        browserA = OpenBrowser(kBrowserA, {100, 50, 1100, 750});
        program.OnTick();
        mail = OpenBrowser(kMail, {200, 100, 1200, 800}, u"Inbox");
        program.OnTick();
        desktop.SetCursor(kPointer);
        desktop.shellLaunches.clear();
        desktop.shownMessages.clear();
    }

    void HandOver(const std::u16string& address) {
        (void)desktop.AllowForegroundBy(desktop.GetWindowProcessId(mail),
                                        fakes::FakeShell::kThisProgram);
        program.OnLinkArrived(address);
    }
    // A key pressed and let go while the list has the keyboard.
    void Press(int key) {
        program.ListEvents().OnKeyDown(key);
        program.ListEvents().OnKeyUp(key);
    }
    bool ListOpenForLink() { return listWindow.IsVisible() && parts.browserList.IsOpenForLink(); }
    std::vector<std::u16string> Launched() {
        std::vector<std::u16string> launched;
        for (const fakes::ShellLaunch& launch : desktop.shellLaunches)
            launched.push_back(launch.file + u" " + launch.parameters);
        return launched;
    }
    static std::u16string LaunchOf(const std::u16string& exe, const std::u16string& address) {
        return exe + u" " + BrowserUrlArgument(address);
    }
    std::vector<std::u16string> Messages() {
        std::vector<std::u16string> texts;
        for (const fakes::ShownMessage& shown : desktop.shownMessages) texts.push_back(shown.text);
        return texts;
    }

    WindowHandle browserA = 0;
    WindowHandle mail = 0;
};

}  // namespace quillmere::testing
