#pragma once

#include <optional>
#include <set>
#include <string>

#include "engine/clipboard_watcher.h"
#include "engine/hand_off_options.h"
#include "engine/program_phase.h"
#include "engine/tracked_browser.h"
#include "engine/window_views.h"
#include "engine/work_queue.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_input.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_shell.h"
#include "platform/desktop_windows.h"

namespace quillmere {

// NonConvert + a left click in a registered browser types Ctrl+A, Ctrl+C into it; the copied
// address comes back as a clipboard change and goes to the hand-off. A browser that the system
// keeps the keys from (one run as administrator) is told to the user instead, once per browser
// process: nothing is awaited then, so nothing the user copies later is taken for the page.
//
// The gesture is a step that waits: for the keys' release, the browser's two pauses and the copy.
// Each wait is a stage the program window's step timer or the clipboard's change moves on, so
// the program answers everything else meanwhile and nothing runs inside the gesture.
class CopyGesture {
  public:
    using Roles = DesktopRoles<DesktopWindows, DesktopInput, DesktopShell, DesktopDialogs>;
    CopyGesture(Roles desktop, const HandOffOptions& options, ClipboardWatcher& watcher,
                const ProgramPhase& phase, ProgramWindowView& timers, WorkQueue& queue);

    // A step of the tick, given the browser the tick put the icon on: starts the gesture.
    void Step(const std::optional<TrackedBrowser>& browser);
    // The gesture's step timer came due.
    void OnStepTimer();
    // A clipboard change: the awaited copy, when it is an address, ends the gesture and is
    // returned for the hand-off.
    std::optional<std::u16string> OnClipboardUpdate();

    bool IsUnderWay() const { return stage_ != Stage::Idle; }
    // The program window is gone, and with it what would move the gesture on.
    void Cancel() {
        if (IsUnderWay()) Finish();
    }

  private:
    enum class Stage {
        Idle,
        AwaitingRelease,
        PausingAfterRelease,
        PausingBetweenShortcuts,
        AwaitingCopy
    };

    bool IsWanted(const std::optional<TrackedBrowser>& browser);
    void AwaitRelease();
    void SelectAll();
    void Copy();
    void Wait(Stage stage, std::uint32_t milliseconds);
    void RefuseKeys();
    void Finish();
    bool MayTypeInto(ProcessId browser);
    bool SendCtrlShortcut(std::uint16_t key);

    DesktopWindows& windows_;
    DesktopInput& input_;
    DesktopShell& shell_;
    DesktopDialogs& dialogs_;
    const HandOffOptions& options_;
    ClipboardWatcher& watcher_;
    const ProgramPhase& phase_;
    ProgramWindowView& timers_;
    WorkQueue& queue_;
    Stage stage_ = Stage::Idle;
    ProcessId browserProcess_ = 0;     // the process in front when the keys are typed
    std::set<ProcessId> toldRefused_;  // browser processes the user was told of in this run
};

}  // namespace quillmere
