#include "fakes/fake_input.h"

#include <map>

namespace quillmere::fakes {

namespace {

KeyState StateOf(bool down) {
    return down ? KeyState::Down() : KeyState::Up();
}

}  // namespace

void FakeInput::ScheduleKey(std::uint32_t at, std::int32_t virtualKey, bool down) {
    // Keeps the index inside the 256-entry tables: 0x141 becomes 0x41.
    const auto key = static_cast<std::uint8_t>(virtualKey);
    clock_.ScheduleWorldChange(at, [this, key, down, at] {
        asyncKeys_[key] = down;
        // Scheduled from inside the first change, so the queued state cannot turn before the
        // asynchronous one.
        clock_.ScheduleAt(at, [this, key, down] { queuedKeys_[key] = down; });
    });
}

KeyState FakeInput::GetKeyState(std::int32_t virtualKey) {
    return StateOf(queuedKeys_[static_cast<std::uint8_t>(virtualKey)]);
}

KeyState FakeInput::GetAsyncKeyState(std::int32_t virtualKey) {
    return StateOf(asyncKeys_[static_cast<std::uint8_t>(virtualKey)]);
}

bool FakeInput::SetCursorPos(Point point) {
    cursor_ = point;
    return true;
}

std::uint32_t FakeInput::MapVirtualKeyToScanCode(std::uint32_t virtualKey) {
    // The scan codes of a standard keyboard for the keys the program sends or names.
    static const std::map<std::uint32_t, std::uint32_t> kScanCodes = {
        {0x10, 0x2A}, {0x11, 0x1D}, {0x12, 0x38}, {0x1D, 0x7B}, {0x41, 0x1E}, {0x43, 0x2E},
        {0x70, 0x3B}, {0x71, 0x3C}, {0x72, 0x3D}, {0x73, 0x3E}, {0x74, 0x3F}, {0x75, 0x40},
    };
    const auto it = kScanCodes.find(virtualKey);
    return it == kScanCodes.end() ? 0 : it->second;
}

std::u16string FakeInput::KeyNameText(std::int32_t keyLParam) {
    const auto it = keyNames_.find(keyLParam);
    return it == keyNames_.end() ? std::u16string{} : it->second;
}

std::uint32_t FakeInput::SendInput(const std::vector<InputRecord>& records) {
    // Recorded before the blocked check, so refused input shows up here too.
    sentInput.insert(sentInput.end(), records.begin(), records.end());
    if (inputBlocked) return 0;
    const WindowHandle front = windows_.GetForegroundWindow();
    const ProcessId receiver = windows_.GetWindowProcessId(front);
    if (front != 0 && !shell_.IsElevated(receiver)) {
        // The shell learns of the input first, so the callback already sees the updated foreground
        // rule.
        shell_.InputDirectedAt(receiver);
        if (onSendInput) onSendInput(records);
    }
    return static_cast<std::uint32_t>(records.size());
}

}  // namespace quillmere::fakes
