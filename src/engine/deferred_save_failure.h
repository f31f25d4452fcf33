#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/desktop_files.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_shell.h"

namespace quillmere {

// A save refused while Windows was ending could not be shown then: nothing modal may hold the
// end of a session. It is kept in the user's local application data (the program folder may be
// exactly where writing fails) and told at the next start.
class DeferredSaveFailure {
  public:
    using Roles = DesktopRoles<DesktopShell, DesktopFiles>;
    DeferredSaveFailure(Roles desktop, std::u16string configPath);

    void Keep();
    // True once for a failure kept for this Config.ini, which is then forgotten.
    [[nodiscard]] bool Take();

  private:
    std::optional<std::u16string> RecordPath();
    std::vector<std::u16string> ReadKept();
    void WriteKept(const std::vector<std::u16string>& paths);

    DesktopShell& shell_;
    DesktopFiles& files_;
    std::u16string configPath_;
};

}  // namespace quillmere
