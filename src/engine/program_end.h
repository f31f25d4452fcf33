#pragma once

#include "engine/program_phase.h"
#include "engine/settings_controller.h"
#include "engine/window_views.h"

namespace quillmere {

// How the program ends: by the user's choice, or with the Windows session. Either way every
// setting is written once, however many of the system's messages announce the end.
class ProgramEnd {
  public:
    ProgramEnd(ProgramPhase& phase, SettingsController& controller,
               ProgramWindowView& programWindow)
        : phase_(phase), controller_(controller), programWindow_(programWindow) {}

    // The user's way out: the exit save runs and the program window goes.
    void Exit();
    // The session asks to end: the settings are written now, while nothing modal may be shown.
    void OnSessionEnding() { SaveAllOnce(ExitCause::SessionEnd); }
    void OnSessionEnded() { controller_.OnSessionEnded(); }
    // The session goes on: a later end saves what changes from now on.
    void OnSessionEndCancelled();

  private:
    void SaveAllOnce(ExitCause cause);

    ProgramPhase& phase_;
    SettingsController& controller_;
    ProgramWindowView& programWindow_;
    bool saved_ = false;
};

}  // namespace quillmere
