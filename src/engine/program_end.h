#pragma once

#include "engine/exit_save.h"
#include "engine/program_phase.h"
#include "engine/window_views.h"

namespace quillmere {

// How the program ends: by the user's choice, or with the Windows session. Either way every
// setting is written once, however many of the system's messages announce the end.
class ProgramEnd {
  public:
    ProgramEnd(ProgramPhase& phase, ExitSave& exitSave, ProgramWindowView& programWindow)
        : phase_(phase), exitSave_(exitSave), programWindow_(programWindow) {}

    // The user's way out: the exit save runs and the program window goes.
    void Exit();
    // The session asks to end: the settings are written now, while nothing modal may be shown.
    void OnSessionEnding() { SaveAllOnce(ExitCause::SessionEnd); }
    void OnSessionEnded() { exitSave_.OnSessionEnded(); }
    // The session goes on: a later end saves what changes from now on.
    void OnSessionEndCancelled();

  private:
    void SaveAllOnce(ExitCause cause);

    ProgramPhase& phase_;
    ExitSave& exitSave_;
    ProgramWindowView& programWindow_;
    bool saved_ = false;
};

}  // namespace quillmere
