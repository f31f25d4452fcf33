#pragma once

#include <optional>
#include <set>

#include "engine/clipboard_viewer.h"
#include "engine/hand_off_options.h"
#include "engine/program_phase.h"
#include "engine/tracked_browser.h"
#include "platform/desktop_clock.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_input.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_shell.h"
#include "platform/desktop_windows.h"

namespace quillmere {

// NonConvert + a left click in a registered browser types Ctrl+A, Ctrl+C into it; the copied
// address comes back through the clipboard-viewer chain and goes to the hand-off there. A browser
// that the system keeps the keys from (one run as administrator) is told to the user instead,
// once per browser process: nothing is awaited then, so nothing the user copies later is taken
// for the page.
class CopyGesture {
  public:
    using Roles =
        DesktopRoles<DesktopWindows, DesktopInput, DesktopShell, DesktopClock, DesktopDialogs>;
    CopyGesture(Roles desktop, const HandOffOptions& options, ClipboardViewer& clipboardViewer,
                const ProgramPhase& phase);

    // A step of the tick, given the browser the tick put the icon on.
    void Step(const std::optional<TrackedBrowser>& browser);

    // Ticks nested in the gesture's waits never start another gesture.
    bool IsRunning() const { return running_; }

  private:
    bool IsWanted(const std::optional<TrackedBrowser>& browser);
    bool MayTypeInto(ProcessId browser);
    bool TypeCopyShortcuts();
    bool SendCtrlShortcut(std::uint16_t key);
    void TellKeysRefused(ProcessId browser);

    DesktopWindows& windows_;
    DesktopInput& input_;
    DesktopShell& shell_;
    DesktopClock& clock_;
    DesktopDialogs& dialogs_;
    const HandOffOptions& options_;
    ClipboardViewer& clipboardViewer_;
    const ProgramPhase& phase_;
    bool running_ = false;
    std::set<ProcessId> toldRefused_;  // browser processes the user was told of in this run
};

}  // namespace quillmere
