#pragma once

// The fake's keyboard and mouse: key states that change with the virtual clock, a cursor, key
// names, and a record of the synthetic input the program sends, which reaches the window in
// front unless that window's process runs at a higher integrity level (UIPI: dropped without a
// word, and SendInput still counts it as taken).

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fakes/fake_clock.h"
#include "fakes/fake_shell.h"
#include "fakes/fake_windows.h"
#include "platform/desktop_input.h"

namespace quillmere::fakes {

class FakeInput : public virtual DesktopInput {
  public:
    FakeInput(FakeClock& clock, FakeWindows& windows, FakeShell& shell)
        : clock_(clock), windows_(windows), shell_(shell) {}

    // A change at time `at` is seen by GetAsyncKeyState from then on, and by GetKeyState once
    // the program pumps its messages.
    void SetKeyDown(std::int32_t virtualKey, bool down) {
        ScheduleKey(clock_.Now(), virtualKey, down);
    }
    void ScheduleKey(std::uint32_t at, std::int32_t virtualKey, bool down);
    // A key pressed or let go while another program had the keyboard: its messages went to that
    // program's thread, so only GetAsyncKeyState sees the change.
    void SetKeyDownInAnotherProgram(std::int32_t virtualKey, bool down) {
        asyncKeys_[static_cast<std::uint8_t>(virtualKey)] = down;
    }
    void SetCursor(Point point) { cursor_ = point; }
    void SetKeyName(std::int32_t keyLParam, std::u16string name) { keyNames_[keyLParam] = name; }
    // The user's click or key went to a window of `process` (FakeShell::kThisProgram: one of the
    // program's own), which the foreground rule remembers.
    void UserInputTo(ProcessId process) { shell_.InputDirectedAt(process); }

    // What the program did. `onSendInput` plays the window that receives the keys, when they
    // reach it. With `inputBlocked`, SendInput takes nothing, as while another thread blocks
    // input.
    std::vector<InputRecord> sentInput;
    std::function<void(const std::vector<InputRecord>&)> onSendInput;
    bool inputBlocked = false;

    // --- DesktopInput ------------------------------------------------------------------------
    KeyState GetKeyState(std::int32_t virtualKey) override;
    KeyState GetAsyncKeyState(std::int32_t virtualKey) override;
    Point GetCursorPos() override { return cursor_; }
    bool SetCursorPos(Point point) override;
    std::uint32_t MapVirtualKeyToScanCode(std::uint32_t virtualKey) override;
    std::u16string KeyNameText(std::int32_t keyLParam) override;
    std::uint32_t SendInput(const std::vector<InputRecord>& records) override;

  private:
    FakeClock& clock_;
    FakeWindows& windows_;
    FakeShell& shell_;
    bool asyncKeys_[256] = {};
    bool queuedKeys_[256] = {};
    Point cursor_;
    std::map<std::int32_t, std::u16string> keyNames_;
};

}  // namespace quillmere::fakes
