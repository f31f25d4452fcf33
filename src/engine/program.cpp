#include "engine/program.h"

#include <utility>

namespace quillmere {

Program::Program(Desktop& desktop, const ProgramViews& views)
    : desktop_(desktop),
      programWindow_(views.programWindow),
      store_(desktop, FolderOf(desktop.ExecutablePath())),
      identity_(desktop, slots_, store_.ProgramFolder()),
      state_{store_, slots_, identity_, phase_, placement_, options_, images_},
      views_(views),
      clipboardWatcher_(desktop, views.programWindow),
      tracker_(desktop, slots_, identity_, placement_, views.iconWindow, views.listWindow),
      handOff_(desktop, slots_, options_, tracker_, views.iconWindow, clipboardWatcher_,
               views.settingsWindow, views.programWindow, queue_),
      copyGesture_(desktop, options_, clipboardWatcher_, phase_, views.programWindow, queue_),
      hotkeyCapture_(desktop, slots_, store_, views.settingsWindow),
      executableCheck_(desktop, slots_, views.settingsWindow),
      iconHint_(desktop, slots_, options_, views.iconWindow),
      browserList_(desktop, state_, views_, handOff_, tracker_, iconHint_, queue_),
      floatingIcon_(desktop, state_, views_, tracker_, iconHint_, handOff_, browserList_, queue_),
      controller_(desktop, state_, views_, clipboardWatcher_, executableCheck_, tracker_),
      listWindow_(views.listWindow),
      registrationCapture_(desktop, state_, views_, tracker_),
      picker_(desktop, state_, views.settingsWindow, controller_.Roster()),
      end_(phase_, controller_, views.programWindow),
      menu_(desktop, state_, views_, controller_, end_, browserList_, iconHint_, tracker_) {}

void Program::StartSettingsWindow() {
    controller_.Start();
    if (!std::exchange(iconWindowAwaitsSettings_, false)) return;
    StartIconWindow();
}

void Program::StartIconWindow() {
    if (!phase_.HasSettingsWindowStarted()) {
        iconWindowAwaitsSettings_ = true;
        return;
    }
    controller_.TakeHandOffOptions();
    menu_.LookForStartupShortcut();
}

void Program::OnIdle() {
    const bool wasStarting = phase_.IsStarting();
    controller_.OnIdle();
    if (!wasStarting || phase_.IsStarting()) return;
    programWindow_.StartTicking();
    // The icon goes on the browser in front as soon as the start is over, not one timer
    // interval later.
    if (!phase_.IsEnding()) OnTick();
}

void Program::OnTick() {
    // Inside the system's move of the icon a tick would put it back at the old margin, and inside
    // a box that a piece of work shows it would move or hide the icon under it.
    if (floatingIcon_.IsInSystemMove() || queue_.IsCarryingOut()) return;
    const std::optional<TrackedBrowser> browser = tracker_.Tick();
    // The already-registered message ends the tick: the user has just been told, and the
    // copy gesture has nothing to do with a capture.
    if (registrationCapture_.IsOpen() &&
        registrationCapture_.Step(tracker_.Foreground()) == RegistrationCapture::Outcome::EndTick)
        return;
    hotkeyCapture_.CloseIfExpired();
    floatingIcon_.RefreshHintWhileHotkeyHeld();
    copyGesture_.Step(browser);
    executableCheck_.RunIfAnHourPassed();
    queue_.RunWaiting();
}

void Program::OnStepTimer(StepTimer timer) {
    switch (timer) {
        case StepTimer::CopyGesture:
            copyGesture_.OnStepTimer();
            break;
        case StepTimer::HandOffHold:
            handOff_.OnStepTimer();
            break;
    }
    queue_.RunWaiting();
}

// With the window go its timers and the clipboard's news: a step under way ends here.
void Program::OnProgramWindowDestroyed() {
    clipboardWatcher_.StopListening();
    copyGesture_.Cancel();
    handOff_.Cancel();
}

void Program::OnClipboardUpdate() {
    if (const std::optional<std::u16string> address = copyGesture_.OnClipboardUpdate())
        handOff_.Ask(*address);
    queue_.RunWaiting();
}

}  // namespace quillmere
