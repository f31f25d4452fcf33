#include "engine/program.h"

#include "platform/waiting.h"

namespace quillmere {

Program::Program(Desktop& desktop, SettingsView& settingsWindow, IconWindowView& iconWindow,
                 ListWindowView& listWindow, AboutWindowView& aboutWindow)
    : desktop_(desktop),
      settingsWindow_(settingsWindow),
      store_(desktop, FolderOf(desktop.ExecutablePath())),
      identity_(desktop, slots_, store_.ProgramFolder()),
      state_{store_, slots_, identity_, phase_, placement_, options_, images_},
      views_{settingsWindow, iconWindow, listWindow, aboutWindow},
      clipboardViewer_(desktop, settingsWindow),
      tracker_(desktop, slots_, identity_, placement_, iconWindow, listWindow),
      handOff_(desktop, state_, views_, tracker_, clipboardViewer_),
      copyGesture_(desktop, options_, clipboardViewer_, phase_),
      hotkeyCapture_(desktop, slots_, store_, settingsWindow),
      executableCheck_(desktop, slots_, settingsWindow),
      iconHint_(desktop, slots_, options_, iconWindow),
      browserList_(desktop, state_, views_, handOff_, tracker_, iconHint_),
      floatingIcon_(desktop, state_, views_, tracker_, iconHint_, handOff_, browserList_),
      controller_(desktop, state_, views_, clipboardViewer_, executableCheck_, tracker_),
      listWindow_(listWindow),
      registrationCapture_(desktop, state_, views_, tracker_),
      menu_(desktop, state_, views_, controller_, browserList_, iconHint_) {}

void Program::StartIconWindow() {
    PumpWhile(desktop_, [this] { return !phase_.HasSettingsWindowStarted(); });
    controller_.TakeHandOffOptions();
    menu_.LookForStartupShortcut();
}

void Program::Exit() {
    phase_.EndingChosen();
    settingsWindow_.Close();
}

void Program::OnIdle() {
    const bool wasStarting = phase_.IsStarting();
    controller_.OnIdle();
    // The icon goes on the browser in front as soon as the start is over, not one timer
    // interval later.
    if (wasStarting && !phase_.IsStarting() && !phase_.IsEnding()) OnTick();
}

void Program::OnTick() {
    const std::optional<TrackedBrowser> browser = tracker_.Tick();
    // The already-registered message ends the tick: the user has just been told, and the
    // copy gesture has nothing to do with a capture.
    if (registrationCapture_.IsOpen() &&
        registrationCapture_.Step(tracker_.Foreground()) ==
            RegistrationCapture::Outcome::EndTick)
        return;
    hotkeyCapture_.CloseIfExpired();
    floatingIcon_.RefreshHintWhileHotkeyHeld();
    copyGesture_.Step(browser);
    executableCheck_.RunIfAnHourPassed();
}

}  // namespace quillmere
