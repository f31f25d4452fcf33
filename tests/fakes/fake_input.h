#pragma once

// The fake's keyboard and mouse: key states that change with the virtual clock, a cursor, key
// names, and a record of the synthetic input the program sends.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fakes/fake_clock.h"
#include "platform/desktop_input.h"

namespace quillmere::fakes {

class FakeInput : public virtual DesktopInput {
  public:
    explicit FakeInput(FakeClock& clock) : clock_(clock) {}

    // A change at time `at` is seen by GetAsyncKeyState from then on, and by GetKeyState once
    // the program pumps its messages.
    void SetKeyDown(std::int32_t virtualKey, bool down) {
        ScheduleKey(clock_.Now(), virtualKey, down);
    }
    void ScheduleKey(std::uint32_t at, std::int32_t virtualKey, bool down);
    void SetCursor(Point point) { cursor_ = point; }
    void SetKeyName(std::int32_t keyLParam, std::u16string name) { keyNames_[keyLParam] = name; }

    // What the program did. `onSendInput` plays the window that receives the keys.
    std::vector<InputRecord> sentInput;
    std::function<void(const std::vector<InputRecord>&)> onSendInput;

    // --- DesktopInput ------------------------------------------------------------------------
    std::int16_t GetKeyState(std::int32_t virtualKey) override;
    std::int16_t GetAsyncKeyState(std::int32_t virtualKey) override;
    Point GetCursorPos() override { return cursor_; }
    bool SetCursorPos(Point point) override;
    std::uint32_t MapVirtualKeyToScanCode(std::uint32_t virtualKey) override;
    std::u16string KeyNameText(std::int32_t keyLParam) override;
    void SendInput(const std::vector<InputRecord>& records) override;

  private:
    FakeClock& clock_;
    bool asyncKeys_[256] = {};
    bool queuedKeys_[256] = {};
    Point cursor_;
    std::map<std::int32_t, std::u16string> keyNames_;
};

}  // namespace quillmere::fakes
