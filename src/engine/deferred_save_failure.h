#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/desktop.h"

namespace quillmere {

// A save refused while Windows was ending could not be shown then: nothing modal may hold the
// end of a session. It is kept in the user's local application data (the program folder may be
// exactly where writing fails) and told at the next start.
class DeferredSaveFailure {
public:
    DeferredSaveFailure(Desktop& desktop, std::u16string configPath);

    void Keep();
    // True once for a failure kept for this Config.ini, which is then forgotten.
    [[nodiscard]] bool Take();

private:
    std::optional<std::u16string> RecordPath();
    std::vector<std::u16string> ReadKept();
    void WriteKept(const std::vector<std::u16string>& paths);

    Desktop& desktop_;
    std::u16string configPath_;
};

}  // namespace quillmere
