#pragma once

// What a user sees of the floating icon window and the browser list window of a running
// Quillmere: where they are, what the icon's hint says, the list's rows and where to point at
// them. Read from outside the process, as any program could.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "driver.h"
#include "quillmere_session.h"

namespace quillmere::testing {

class IconAndList {
  public:
    explicit IconAndList(DWORD process) : process_(process) {}

    std::optional<WindowInfo> Icon() const;
    std::optional<WindowInfo> List() const;
    bool IconVisible() const;
    bool ListVisible() const;
    bool WaitForIconAt(LONG left, LONG top, Milliseconds timeout) const;

    // The centre of the program's icon in the icon window, in screen pixels.
    std::optional<POINT> IconCentre() const;
    // The hint under the icon: its text, and whether it and the target's picture show.
    std::wstring HintText() const;
    bool HintShown() const;
    bool TargetShown() const;
    RECT HintRect() const;  // in screen pixels
    bool WaitForHint(const std::function<bool(const std::wstring&)>& matches,
                     Milliseconds timeout) const;

    // Points at the icon as a hand does, settling there, until the list opens (a page at hand and
    // no hotkey held), leaving and coming back when Wine's lag swallowed the pointer's arrival:
    // the X server's shape of the colour-keyed icon lags its painting for a moment after a tick
    // raises it, and a pointer arriving then is seen by the window below.
    bool PointAtTheIconUntilTheListOpens() const;

    std::vector<std::wstring> ListRows() const;
    std::optional<POINT> ListRowCentre(int row) const;
    // The list box has the keyboard focus of its thread and its window is in front.
    bool ListHasTheKeyboard() const;

  private:
    std::optional<WindowInfo> Find(const wchar_t* className) const;
    HWND Hint() const;
    HWND Target() const;
    HWND ListBox() const;

    DWORD process_;
};

// Where the icon's scenarios begin: Quillmere started on the folder's Config.ini, its settings
// window up, a browser in front and the icon shown on it.
class IconOnBrowser {
  public:
    // Starts `browser` (a copy of the fake browser in `folder`) on a page of its own at `rect`.
    // False at the first step that did not happen.
    bool Open(const ProgramFolder& folder, const std::filesystem::path& browser, const RECT& rect,
              Milliseconds iconTimeout);

    QuillmereRun& Run() { return *run_; }
    bool Started() const { return run_ && run_->Started(); }
    HWND BrowserWindow() const { return browser_->window; }
    const IconAndList& Windows() const { return *windows_; }

  private:
    std::optional<QuillmereRun> run_;
    std::optional<BrowserInFront> browser_;
    std::optional<IconAndList> windows_;
};

}  // namespace quillmere::testing
