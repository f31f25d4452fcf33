/*
 * Keeps a clipboard's content and open count in memory and turns each change into a message to the
 * head of the viewer chain. The program's reads and writes go through OpenClipboard and
 * CloseClipboard, so opens nest by count and its changes are announced at the last close. Another
 * program's changes run on the shared clock instead: the content changes as time passes, while the
 * message waits for a pump.
 */
#include "fakes/fake_clipboard.h"

namespace quillmere::fakes {

void FakeClipboard::ScheduleClipboardText(std::uint32_t at, std::u16string text) {
    clock_.ScheduleWorldChange(at, [this, at, text = std::move(text)] {
        clipboardText_ = text;
        clipboardHasText_ = true;
        clock_.ScheduleAt(at, [this] { NotifyClipboardViewers(); });
    });
}

void FakeClipboard::ScheduleClipboardPicture(std::uint32_t at) {
    clock_.ScheduleWorldChange(at, [this, at] {
        clipboardText_.clear();
        clipboardHasText_ = false;
        clock_.ScheduleAt(at, [this] { NotifyClipboardViewers(); });
    });
}

void FakeClipboard::NotifyClipboardViewers() {
    FakeWindow* head = windows_.LiveWindow(clipboardViewer_);
    if (!head || !head->handler) return;
    // The handler is copied because it may destroy its own window while it runs.
    MessageHandler handler = head->handler;
    handler(wm::kDrawClipboard, 0, 0);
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
    // Nested opens make one hold: opened at 100 and 120, closed at 130 and 150, gives {100, 150}.
    if (--clipboardOpenCount_ == 0) holds_.push_back({openedAt_, clock_.Now()});
    if (clipboardOpenCount_ > 0 || !clipboardChangedWhileOpen_) return;
    // Viewers on this thread hear of our own change as the clipboard closes.
    clipboardChangedWhileOpen_ = false;
    // The flag is lowered first, since a viewer that reads the clipboard closes it again and would
    // otherwise be notified without end.
    NotifyClipboardViewers();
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

WindowHandle FakeClipboard::SetClipboardViewer(WindowHandle viewer) {
    const WindowHandle next = clipboardViewer_;
    clipboardViewer_ = viewer;
    NotifyClipboardViewers();  // a new viewer hears at once what the clipboard holds
    return next;
}

bool FakeClipboard::ChangeClipboardChain(WindowHandle leaving, WindowHandle next) {
    if (clipboardViewer_ == leaving) clipboardViewer_ = next;
    if (FakeWindow* head = windows_.LiveWindow(clipboardViewer_); head && head->handler) {
        MessageHandler handler = head->handler;
        handler(wm::kChangeCbChain, leaving, static_cast<std::intptr_t>(next));
    }
    return true;
}

}  // namespace quillmere::fakes
