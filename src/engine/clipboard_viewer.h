#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/window_views.h"
#include "platform/desktop_clipboard.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_window_actions.h"

namespace quillmere {

// The program window's place in the clipboard-viewer chain, for the program's whole life, and
// the one clipboard change it waits for: the copy that the copy gesture asked for.
class ClipboardViewer {
  public:
    using Roles = DesktopRoles<DesktopWindowActions, DesktopClipboard>;
    ClipboardViewer(Roles desktop, const ProgramWindowView& window);

    void Join();
    // Leaves even as the chain's last member, so the system drops the window from it.
    void Leave();

    // Only a change after AwaitCopy is acted on; every other change is passed on untouched.
    void AwaitCopy() { awaitingCopy_ = true; }
    void StopAwaitingCopy() { awaitingCopy_ = false; }
    bool IsAwaitingCopy() const { return awaitingCopy_; }

    // WM_DRAWCLIPBOARD, in two halves: first the awaited copy, when it is an address, goes to
    // the caller; then, once the caller has acted on it, the next viewer hears of the change.
    std::optional<std::u16string> TakeCopiedAddress();
    void PassChangeOn();
    // WM_CHANGECBCHAIN.
    std::intptr_t OnChainChanged(WindowHandle leaving, WindowHandle next);

    WindowHandle NextViewer() const { return nextViewer_; }

  private:
    DesktopWindowActions& windowActions_;
    DesktopClipboard& clipboard_;
    const ProgramWindowView& window_;
    WindowHandle nextViewer_ = 0;
    bool awaitingCopy_ = false;
};

}  // namespace quillmere
