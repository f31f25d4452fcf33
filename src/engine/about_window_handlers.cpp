/*
 * Turns the About window's events into helper calls on its current handle.
 */
#include "engine/about_window_handlers.h"

#include "engine/user_start.h"
#include "engine/work_area.h"

namespace quillmere {

// The view is held by reference and must outlive this object.
AboutWindowHandlers::AboutWindowHandlers(Roles desktop, const AboutWindowView& aboutWindow)
    : desktop_(desktop), aboutWindow_(aboutWindow) {}

void AboutWindowHandlers::OnShowing() {
    KeepOnWorkArea(desktop_, aboutWindow_.Handle());
}

void AboutWindowHandlers::OnPageChosen(const std::u16string& address) {
    OpenForUser(desktop_, aboutWindow_.Handle(), address);
}

}  // namespace quillmere
