#include "fakes/fake_clipboard.h"

#include <algorithm>

namespace quillmere::fakes {

void FakeClipboard::ScheduleClipboardText(std::uint32_t at, std::u16string text) {
    clock_.ScheduleWorldChange(at, [this, at, text = std::move(text)] {
        clipboardText_ = text;
        clipboardHasText_ = true;
        clock_.ScheduleAt(at, [this] { PostClipboardUpdate(); });
    });
}

void FakeClipboard::ScheduleClipboardPicture(std::uint32_t at) {
    clock_.ScheduleWorldChange(at, [this, at] {
        clipboardText_.clear();
        clipboardHasText_ = false;
        clock_.ScheduleAt(at, [this] { PostClipboardUpdate(); });
    });
}

// Posted to each listener on its own, as the system does: a listener hears of the change at its
// next pump, and one that never answers holds up no other.
void FakeClipboard::PostClipboardUpdate() {
    for (const WindowHandle listener : listeners_) {
        clock_.ScheduleAt(clock_.Now(), [this, listener] {
            FakeWindow* window = windows_.LiveWindow(listener);
            if (!window || window->hung || !window->handler) return;
            MessageHandler handler = window->handler;
            handler(wm::kClipboardUpdate, 0, 0);
        });
    }
}

void FakeClipboard::StartOtherProgramOpening(std::uint32_t interval) {
    clock_.ScheduleWorldChange(clock_.Now() + interval,
                               [this, interval] { OtherProgramTriesToOpen(interval); });
}

// Runs as time passes, whether the program pumps or not; the next try counts from the clock's
// time, so one long sleep makes one try, as the clipboard cannot change during it.
void FakeClipboard::OtherProgramTriesToOpen(std::uint32_t interval) {
    if (clipboardOpenCount_ > 0)
        ++otherProgramRefusedOpens_;
    else
        ++otherProgramOpens_;
    StartOtherProgramOpening(interval);
}

bool FakeClipboard::OpenClipboard(WindowHandle) {
    // Only an outermost open can be refused; a nested one succeeds even if the other program's
    // flag was set meanwhile.
    if (clipboardOpenCount_ == 0 && clipboardHeldByOther_) return false;
    if (clipboardOpenCount_++ == 0) openedAt_ = clock_.Now();
    return true;
}

void FakeClipboard::CloseClipboard() {
    if (clipboardOpenCount_ == 0) return;
    if (--clipboardOpenCount_ == 0) holds_.push_back({openedAt_, clock_.Now()});
    if (clipboardOpenCount_ > 0 || !clipboardChangedWhileOpen_) return;
    // The listeners are posted our own change as the clipboard closes.
    clipboardChangedWhileOpen_ = false;
    PostClipboardUpdate();
}

std::u16string FakeClipboard::GetClipboardText() {
    if (!OpenClipboard(0)) return {};
    std::u16string text = clipboardHasText_ ? clipboardText_ : std::u16string{};
    CloseClipboard();
    return text;
}

bool FakeClipboard::SetClipboardText(const std::u16string& text) {
    // Inside an open of the caller this only raises the count, so viewers hear at the caller's own
    // close.
    if (!OpenClipboard(0)) return false;
    clipboardText_ = text;
    clipboardHasText_ = true;
    clipboardChangedWhileOpen_ = true;
    CloseClipboard();
    return true;
}

bool FakeClipboard::EmptyClipboard() {
    if (!OpenClipboard(0)) return false;
    clipboardText_.clear();
    clipboardHasText_ = false;
    clipboardChangedWhileOpen_ = true;
    CloseClipboard();
    return true;
}

bool FakeClipboard::AddClipboardFormatListener(WindowHandle listener) {
    if (!windows_.LiveWindow(listener) || IsListening(listener)) return false;
    listeners_.push_back(listener);
    return true;
}

bool FakeClipboard::RemoveClipboardFormatListener(WindowHandle listener) {
    const auto found = std::find(listeners_.begin(), listeners_.end(), listener);
    if (found == listeners_.end()) return false;
    listeners_.erase(found);
    return true;
}

bool FakeClipboard::IsListening(WindowHandle window) const {
    return std::find(listeners_.begin(), listeners_.end(), window) != listeners_.end();
}

}  // namespace quillmere::fakes
