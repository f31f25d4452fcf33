#include "engine/program.h"

#include <utility>

namespace quillmere {

Program::Program(Desktop& desktop, ProgramWindowView& programWindow, SettingsView& settingsWindow,
                 IconWindowView& iconWindow, ListWindowView& listWindow,
                 AboutWindowView& aboutWindow, MenuView& menuView, RulesWindowView& rulesWindow)
    : programWindow_(programWindow),
      listWindow_(listWindow),
      store_(desktop, FolderOf(desktop.ExecutablePath())),
      identity_(desktop, slots_, store_.ProgramFolder()),
      linkRules_(slots_),
      address_(desktop),
      clipboardWatcher_(desktop, programWindow),
      tracker_(desktop, slots_, identity_, placement_, iconWindow, listWindow_),
      handOff_(desktop, slots_, options_, linkRules_, tracker_, iconWindow, clipboardWatcher_,
               settingsWindow, programWindow, queue_),
      copyGesture_(desktop, options_, clipboardWatcher_, phase_, programWindow, queue_),
      hotkeyCapture_(desktop, slots_, store_, settingsWindow),
      executableCheck_(desktop, slots_, settingsWindow),
      iconHint_(desktop, slots_, options_, linkRules_, tracker_, address_, iconWindow),
      browserList_(desktop, slots_, options_, linkRules_, images_, store_, address_, listWindow_,
                   iconWindow, settingsWindow, handOff_, tracker_, iconHint_, queue_),
      loader_(desktop, settingsWindow, slots_, identity_, store_, placement_),
      roster_(desktop, settingsWindow, slots_, identity_, store_, options_, loader_),
      exitSave_(desktop, store_, slots_, identity_, placement_, options_, phase_, loader_,
                settingsWindow),
      start_(desktop, settingsWindow, slots_, identity_, store_, phase_, placement_, options_,
             linkRules_, clipboardWatcher_, executableCheck_, loader_, roster_, exitSave_),
      registrationCapture_(desktop, settingsWindow, listWindow_, slots_, identity_, options_,
                           tracker_),
      picker_(desktop, settingsWindow, slots_, identity_, store_, options_, roster_),
      browserRegistration_(desktop, phase_, settingsWindow),
      rulesWindowHandlers_(desktop, rulesWindow, linkRules_, slots_, options_, store_),
      settingsHandlers_(desktop, settingsWindow, iconWindow, listWindow_, slots_, store_, phase_,
                        placement_, options_, tracker_, roster_, registrationCapture_, picker_,
                        hotkeyCapture_, browserRegistration_, rulesWindowHandlers_),
      end_(phase_, exitSave_, programWindow),
      menu_(desktop, menuView, store_, phase_, options_, settingsWindow, iconWindow, aboutWindow,
            settingsHandlers_, end_, browserList_, iconHint_, tracker_, browserRegistration_,
            rulesWindowHandlers_),
      aboutHandlers_(desktop, aboutWindow),
      floatingIcon_(desktop, slots_, placement_, address_, iconWindow, settingsWindow, tracker_,
                    iconHint_, handOff_, browserList_, menu_, queue_),
      links_(desktop, slots_, identity_, phase_, linkRules_, handOff_, browserList_, tracker_,
             programWindow, queue_) {}

void Program::StartSettingsWindow() {
    start_.StartSettingsWindow();
    // A few reads of the user's hive, and writes only where the program has moved since it
    // registered.
    browserRegistration_.CorrectAtStart();
    if (!std::exchange(iconWindowAwaitsSettings_, false)) return;
    StartIconWindow();
}

void Program::StartIconWindow() {
    if (!phase_.HasSettingsWindowStarted()) {
        iconWindowAwaitsSettings_ = true;
        return;
    }
    start_.TakeHandOffOptions();
    menu_.LookForStartupShortcut();
}

void Program::OnIdle() {
    const bool wasStarting = phase_.IsStarting();
    start_.OnIdle();
    if (!wasStarting || phase_.IsStarting()) return;
    programWindow_.StartTicking();
    // The icon goes on the browser in front as soon as the start is over, not one timer
    // interval later.
    if (!phase_.IsEnding()) OnTick();
    // Links handed over while the program started are handled now that the slots are known.
    links_.OnStartFinished();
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
        case StepTimer::LinkBrowserComingUp:
            links_.OnStepTimer();
            break;
    }
    queue_.RunWaiting();
}

// With the window go its timers and the clipboard's news: a step under way ends here.
void Program::OnProgramWindowDestroyed() {
    clipboardWatcher_.StopListening();
    copyGesture_.Cancel();
    handOff_.Cancel();
    links_.Cancel();
}

void Program::OnClipboardUpdate() {
    if (const std::optional<std::u16string> address = copyGesture_.OnClipboardUpdate())
        handOff_.Ask(*address);
    queue_.RunWaiting();
}

}  // namespace quillmere
