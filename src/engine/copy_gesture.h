#pragma once

#include <optional>

#include "engine/clipboard_viewer.h"
#include "engine/hand_off_options.h"
#include "engine/program_phase.h"
#include "engine/tracked_browser.h"
#include "platform/desktop_clock.h"
#include "platform/desktop_input.h"
#include "platform/desktop_roles.h"

namespace quillmere {

// NonConvert + a left click in a registered browser types Ctrl+A, Ctrl+C into it; the copied
// address comes back through the clipboard-viewer chain and goes to the hand-off there.
class CopyGesture {
  public:
    using Roles = DesktopRoles<DesktopInput, DesktopClock>;
    CopyGesture(Roles desktop, const HandOffOptions& options, ClipboardViewer& clipboardViewer,
                const ProgramPhase& phase);

    // A step of the tick, given the browser the tick put the icon on.
    void Step(const std::optional<TrackedBrowser>& browser);

    // Ticks nested in the gesture's waits never start another gesture.
    bool IsRunning() const { return running_; }

  private:
    bool IsWanted(const std::optional<TrackedBrowser>& browser);
    void SendCtrlShortcut(std::uint16_t key);

    DesktopInput& input_;
    DesktopClock& clock_;
    const HandOffOptions& options_;
    ClipboardViewer& clipboardViewer_;
    const ProgramPhase& phase_;
    bool running_ = false;
};

}  // namespace quillmere
