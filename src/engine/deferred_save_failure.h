#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/desktop_files.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_shell.h"

namespace quillmere {

// A save refused while Windows was ending could not be shown then: nothing modal may hold the
// end of a session. It is kept as a note of its own beside Config.ini, so the program stays
// portable and a read-only Config.ini (the usual refusal) does not stop the note, and it is told
// at the next start. A folder that refuses every write cannot keep it; nothing is kept then.
class DeferredSaveFailure {
  public:
    using Roles = DesktopRoles<DesktopShell, DesktopFiles>;
    DeferredSaveFailure(Roles desktop, const std::u16string& programFolder,
                        std::u16string configPath);

    void Keep();
    // True once for a kept failure, which is then forgotten.
    [[nodiscard]] bool Take();

  private:
    bool TakeNote();
    bool TakeEarlierVersionsNote();
    std::optional<std::u16string> EarlierVersionsRecord();

    DesktopShell& shell_;
    DesktopFiles& files_;
    std::u16string notePath_;
    std::u16string configPath_;
};

}  // namespace quillmere
