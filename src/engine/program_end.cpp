/*
 * Saves at the first call to end; a cancelled session end rearms that save.
 */
#include "engine/program_end.h"

namespace quillmere {

void ProgramEnd::Exit() {
    phase_.EndingChosen();
    SaveAllOnce(ExitCause::ProgramExit);
    programWindow_.End();
}

void ProgramEnd::OnSessionEndCancelled() {
    saved_ = false;
    exitSave_.OnSessionEndCancelled();
}

// The flag is set before saving, so a nested call returns at once.
void ProgramEnd::SaveAllOnce(ExitCause cause) {
    if (saved_) return;
    saved_ = true;
    exitSave_.SaveAllOnExit(cause, programWindow_.Handle());
}

}  // namespace quillmere
