#include <windows.h>

#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"

namespace quillmere::win32 {

namespace {

// Both calls set the high bit, the sign of the SHORT, while the key is down.
KeyState FromShort(SHORT state) {
    return state < 0 ? KeyState::Down() : KeyState::Up();
}

}  // namespace

KeyState Win32Desktop::GetKeyState(std::int32_t virtualKey) {
    return FromShort(::GetKeyState(virtualKey));
}

KeyState Win32Desktop::GetAsyncKeyState(std::int32_t virtualKey) {
    return FromShort(::GetAsyncKeyState(virtualKey));
}

Point Win32Desktop::GetCursorPos() {
    POINT p{};
    ::GetCursorPos(&p);
    return Point{p.x, p.y};
}

bool Win32Desktop::SetCursorPos(Point point) {
    return ::SetCursorPos(point.x, point.y) != FALSE;
}

std::uint32_t Win32Desktop::MapVirtualKeyToScanCode(std::uint32_t virtualKey) {
    return ::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
}

std::u16string Win32Desktop::KeyNameText(std::int32_t keyLParam) {
    wchar_t buffer[256] = {};
    const int length = ::GetKeyNameTextW(keyLParam, buffer, 256);
    if (length <= 0) return {};
    // Some systems count a terminating null for keys without a name.
    return FromWide(buffer, ::wcsnlen(buffer, static_cast<std::size_t>(length)));
}

// All records go out in one call, so no other input can come between them. The result is the
// number accepted, which may be less than the number given.
std::uint32_t Win32Desktop::SendInput(const std::vector<InputRecord>& records) {
    if (records.empty()) return 0;
    std::vector<INPUT> inputs(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const InputRecord& r = records[i];
        INPUT& in = inputs[i];
        if (r.kind == InputRecord::Kind::Keyboard) {
            in.type = INPUT_KEYBOARD;
            in.ki.wVk = r.virtualKey;
            in.ki.wScan = r.scanCode;
            in.ki.dwFlags = r.flags;
        } else {
            in.type = INPUT_MOUSE;
            in.mi.dx = r.dx;
            in.mi.dy = r.dy;
            in.mi.mouseData = r.mouseData;
            in.mi.dwFlags = r.flags;
        }
    }
    return ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace quillmere::win32
