#pragma once

#include <optional>
#include <string>

#include "engine/executable_paths.h"
#include "engine/icon_placement.h"
#include "engine/tracked_browser.h"
#include "engine/window_views.h"
#include "platform/desktop_files.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_screens.h"
#include "platform/desktop_shell.h"
#include "platform/desktop_windows.h"
#include "settings/browser_identity.h"
#include "settings/slot_model.h"

namespace quillmere {

// Five times a second: finds the registered browser in front and keeps the floating icon on it;
// with anything else in front the icon and the browser list go away.
class Tracker {
  public:
    using Roles = DesktopRoles<DesktopWindows, DesktopScreens, DesktopFiles, DesktopShell>;
    Tracker(Roles desktop, const SlotModel& slots, BrowserIdentity& identity,
            const IconPlacementSettings& placement, IconWindowView& iconWindow,
            ListWindowView& listWindow);

    // One tick. Returns the browser the icon was put on in this tick, if any.
    [[nodiscard]] std::optional<TrackedBrowser> Tick();

    // The browser the icon was last put on: the window a hand-off minimises. It stays known
    // after the icon went away.
    const std::optional<TrackedBrowser>& LastBrowser() const { return lastBrowser_; }

    // The window in front as the last tick found it: the rest of the tick does not ask again.
    WindowHandle Foreground() const { return lastForeground_; }

    // The icon menu needs the program in front while it is open: the icon stays where it is
    // meanwhile, on the browser the menu was opened from.
    void SetMenuOpen(bool open) { menuOpen_ = open; }

  private:
    bool IsIconOrListWindow(WindowHandle window) const;
    std::optional<int> RecognizeSlot(WindowHandle window);
    const std::u16string& ProcessPathOf(WindowHandle window);
    std::optional<TrackedBrowser> PutIconOn(WindowHandle browser, int slot);
    bool IsMinimised(WindowHandle browser, const Rect& rect);
    bool IsPageWindow(WindowHandle window);
    void HideIconAndList();

    DesktopWindows& windows_;
    DesktopScreens& screens_;
    const SlotModel& slots_;
    BrowserIdentity& identity_;
    const IconPlacementSettings& placement_;
    IconWindowView& iconWindow_;
    ListWindowView& listWindow_;
    ExecutablePaths executablePaths_;
    const std::u16string ownExecutable_;
    std::optional<TrackedBrowser> lastBrowser_;

    // The last process path read, kept for as long as the same window is in front.
    struct ProcessPathRead {
        WindowHandle window;
        std::u16string path;
    };
    std::optional<ProcessPathRead> pathRead_;

    // Whether the window in front is a page window, asked once each time it comes to the front.
    struct PageWindowRead {
        WindowHandle window;
        bool isPage;
    };
    std::optional<PageWindowRead> pageRead_;
    WindowHandle lastForeground_ = 0;
    Rect lastWindowRect_;  // the window rectangle of lastBrowser_, for the minimised check
    bool menuOpen_ = false;
};

}  // namespace quillmere
