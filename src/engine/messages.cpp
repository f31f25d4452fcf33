#include "engine/messages.h"

#include "core/texts.h"

namespace quillmere {

void ShowInformation(Desktop& desktop, WindowHandle owner, const std::u16string& text) {
    desktop.ShowMessageBox(owner, text, texts::kProductName, mb::kIconInformation);
}

}  // namespace quillmere
