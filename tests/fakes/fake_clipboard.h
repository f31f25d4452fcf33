#pragma once

// The fake's clipboard: text or other content, counted opens, another program that may hold
// it or try to open it while the program does, and the clipboard format listeners, each posted
// WM_CLIPBOARDUPDATE after every change through its window's handler.

#include <cstdint>
#include <string>
#include <vector>

#include "fakes/fake_clock.h"
#include "fakes/fake_windows.h"
#include "platform/desktop_clipboard.h"

namespace quillmere::fakes {

class FakeClipboard : public virtual DesktopClipboard {
  public:
    FakeClipboard(FakeClock& clock, FakeWindows& windows) : clock_(clock), windows_(windows) {}

    // Another program's change at time `at`; listeners hear of it at the next pump.
    void ScheduleClipboardText(std::uint32_t at, std::u16string text);
    void ScheduleClipboardPicture(std::uint32_t at);  // content without text
    void SetClipboardHeldByOtherProgram(bool held) { clipboardHeldByOther_ = held; }
    int ClipboardOpenCount() const { return clipboardOpenCount_; }

    // Another program that opens the clipboard every `interval` ms as time passes, as clipboard
    // history, cloud clipboard and remote desktop do after each change. Windows lets no one else
    // open a clipboard the program holds (Wine does), so the opens it is refused are counted.
    void StartOtherProgramOpening(std::uint32_t interval);
    int OtherProgramOpens() const { return otherProgramOpens_; }
    int OtherProgramRefusedOpens() const { return otherProgramRefusedOpens_; }
    // Each time the program held the clipboard: from its first open to the close that let it go.
    struct Hold {
        std::uint32_t openedAt;
        std::uint32_t releasedAt;
    };
    const std::vector<Hold>& ClipboardHolds() const { return holds_; }
    bool IsListening(WindowHandle window) const;

    // --- DesktopClipboard --------------------------------------------------------------------
    bool OpenClipboard(WindowHandle owner) override;
    void CloseClipboard() override;
    bool ClipboardHasText() override { return clipboardHasText_; }
    std::u16string GetClipboardText() override;
    bool SetClipboardText(const std::u16string& text) override;
    bool EmptyClipboard() override;
    bool AddClipboardFormatListener(WindowHandle listener) override;
    bool RemoveClipboardFormatListener(WindowHandle listener) override;

  private:
    void PostClipboardUpdate();
    void OtherProgramTriesToOpen(std::uint32_t interval);

    FakeClock& clock_;
    FakeWindows& windows_;
    std::u16string clipboardText_;
    bool clipboardHasText_ = false;
    bool clipboardChangedWhileOpen_ = false;
    bool clipboardHeldByOther_ = false;
    int clipboardOpenCount_ = 0;
    std::uint32_t openedAt_ = 0;
    std::vector<Hold> holds_;
    int otherProgramOpens_ = 0;
    int otherProgramRefusedOpens_ = 0;
    std::vector<WindowHandle> listeners_;
};

}  // namespace quillmere::fakes
