#pragma once

#include <string>

#include "engine/about_window_view.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_screens.h"
#include "platform/desktop_shell.h"
#include "platform/desktop_window_actions.h"
#include "platform/desktop_windows.h"

namespace quillmere {

// What the user does with the About window: it comes back onto the desk each time it shows, and
// its pages open through the program's start, as every other start does.
class AboutWindowHandlers final : public AboutWindowEvents {
  public:
    using Roles = DesktopRoles<DesktopWindows, DesktopWindowActions, DesktopScreens, DesktopShell,
                               DesktopDialogs>;
    AboutWindowHandlers(Roles desktop, const AboutWindowView& aboutWindow);

    void OnShowing() override;
    void OnPageChosen(const std::u16string& address) override;

  private:
    Roles desktop_;
    const AboutWindowView& aboutWindow_;
};

}  // namespace quillmere
