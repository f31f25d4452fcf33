#include "engine/program.h"

#include "platform/waiting.h"

namespace quillmere {

Program::Program(Desktop& desktop, const ProgramViews& views)
    : desktop_(desktop),
      programWindow_(views.programWindow),
      store_(desktop, FolderOf(desktop.ExecutablePath())),
      identity_(desktop, slots_, store_.ProgramFolder()),
      state_{store_, slots_, identity_, phase_, placement_, options_, images_},
      views_(views),
      clipboardViewer_(desktop, views.programWindow),
      tracker_(desktop, slots_, identity_, placement_, views.iconWindow, views.listWindow),
      handOff_(desktop, state_, views_, tracker_, clipboardViewer_),
      copyGesture_(desktop, options_, clipboardViewer_, phase_),
      hotkeyCapture_(desktop, slots_, store_, views.settingsWindow),
      executableCheck_(desktop, slots_, views.settingsWindow),
      iconHint_(desktop, slots_, options_, views.iconWindow),
      browserList_(desktop, state_, views_, handOff_, tracker_, iconHint_),
      floatingIcon_(desktop, state_, views_, tracker_, iconHint_, handOff_, browserList_),
      iconSteps_(floatingIcon_),
      controller_(desktop, state_, views_, clipboardViewer_, executableCheck_, tracker_),
      listWindow_(views.listWindow),
      registrationCapture_(desktop, state_, views_, tracker_),
      picker_(desktop, state_, views.settingsWindow, controller_.Roster()),
      end_(phase_, controller_, views.programWindow),
      menu_(desktop, state_, views_, controller_, end_, browserList_, iconHint_, tracker_) {}

void Program::StartIconWindow() {
    // The icon window's part needs the loaded settings; the settings window's part may still be
    // answering a box of its own.
    PumpWhile(desktop_, [this] { return !phase_.HasSettingsWindowStarted(); });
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
    if (iconSteps_.IsRunning()) return;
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
}

void Program::OnClipboardChanged() {
    if (const std::optional<std::u16string> address = clipboardViewer_.TakeCopiedAddress())
        handOff_.Open(*address);
    // Passed on only after the hand-off, so the next viewer hears of the change after it.
    clipboardViewer_.PassChangeOn();
}

}  // namespace quillmere
