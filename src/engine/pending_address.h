#pragma once

#include <string>

#include "core/drop_data.h"
#include "platform/desktop_clipboard.h"

namespace quillmere {

// The one address the icon's click, the list's pick and the hint read: a link dropped on the icon
// that waits for a pick in the list, else the clipboard's text; and, while a link is dragged over
// the icon, that link, whose title the hint quotes.
class PendingAddress {
  public:
    explicit PendingAddress(DesktopClipboard& clipboard) : clipboard_(clipboard) {}

    // A link dragged over the icon holds the left button down in the program it comes from, from
    // its entry to its leave or drop.
    void LinkDraggedOver(const DraggedLink& link);
    void LinkDragEnded() { linkOver_ = false; }
    bool IsLinkOver() const { return linkOver_; }
    const DraggedLink& LastDraggedLink() const { return dragged_; }

    // A dropped link waits for the list's pick, or until the user lets it go.
    void KeepDropped(std::u16string url) { dropped_ = std::move(url); }
    void LetDroppedGo() { dropped_.clear(); }
    const std::u16string& Dropped() const { return dropped_; }

    std::u16string ClipboardText() { return clipboard_.GetClipboardText(); }
    // A dropped link, or an address on the clipboard.
    bool IsAtHand();
    // What a click or a pick hands over: the dropped link, used once, else the clipboard's text.
    std::u16string Take();

  private:
    DesktopClipboard& clipboard_;
    DraggedLink dragged_;
    bool linkOver_ = false;
    std::u16string dropped_;
};

}  // namespace quillmere
