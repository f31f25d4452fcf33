/*
 * Serves a kept dropped link ahead of the clipboard's text.
 */
#include "engine/pending_address.h"

#include <utility>

#include "core/launch_command.h"

namespace quillmere {

void PendingAddress::LinkDraggedOver(const DraggedLink& link) {
    dragged_ = link;
    linkOver_ = true;
}

bool PendingAddress::IsAtHand() {
    return !dropped_.empty() || IsHandOverUrl(ClipboardText());
}

std::u16string PendingAddress::Take() {
    // The exchange empties the kept link, so a second Take reads the clipboard.
    if (!dropped_.empty()) return std::exchange(dropped_, std::u16string{});
    return ClipboardText();
}

}  // namespace quillmere
