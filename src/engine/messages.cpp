#include "engine/messages.h"

#include "core/texts.h"

namespace quillmere {

void ShowInformation(DesktopDialogs& dialogs, WindowHandle owner, const std::u16string& text) {
    dialogs.ShowMessageBox(owner, text, texts::kProductName, mb::kIconInformation);
}

}  // namespace quillmere
