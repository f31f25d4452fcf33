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
    MessageHandler handler = head->handler;
    handler(wm::kDrawClipboard, 0, 0);
}

bool FakeClipboard::OpenClipboard(WindowHandle) {
    if (clipboardOpenCount_ == 0 && clipboardHeldByOther_) return false;
    ++clipboardOpenCount_;
    return true;
}

void FakeClipboard::CloseClipboard() {
    if (clipboardOpenCount_ == 0) return;
    if (--clipboardOpenCount_ > 0 || !clipboardChangedWhileOpen_) return;
    // Viewers on this thread hear of our own change as the clipboard closes.
    clipboardChangedWhileOpen_ = false;
    NotifyClipboardViewers();
}

std::u16string FakeClipboard::GetClipboardText() {
    if (!OpenClipboard(0)) return {};
    std::u16string text = clipboardHasText_ ? clipboardText_ : std::u16string{};
    CloseClipboard();
    return text;
}

bool FakeClipboard::SetClipboardText(const std::u16string& text) {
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
