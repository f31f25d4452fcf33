#include "engine/single_instance.h"

#include "core/texts.h"

namespace quillmere {

bool ContinueAsOnlyInstance(Desktop& desktop) {
    if (desktop.CreateAndTestMutex(kSingleInstanceMutex) != kWaitTimeout) return true;
    desktop.ShowMessageBox(0, texts::kAlreadyRunning, texts::kProductName,
                           mb::kTopmost | mb::kIconInformation);
    return false;
}

}  // namespace quillmere
