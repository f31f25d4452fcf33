#pragma once

#include <string>

#include "platform/desktop_types.h"

namespace quillmere {

// The About window, as the icon menu opens it: each time it is shown it checks the version.
class AboutWindowView {
  public:
    virtual void Show() = 0;
    // 0 until the window is first shown: most runs never make it.
    virtual WindowHandle Handle() const = 0;

  protected:
    ~AboutWindowView() = default;
};

// What the About window passes on to the engine.
class AboutWindowEvents {
  public:
    // The window is about to show, where it was left the last time.
    virtual void OnShowing() = 0;
    // The user asked for one of the author's pages: the link, or the download of the newest
    // version.
    virtual void OnPageChosen(const std::u16string& address) = 0;

  protected:
    ~AboutWindowEvents() = default;
};

}  // namespace quillmere
