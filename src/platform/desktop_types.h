#pragma once

// The values that cross the desktop's roles: handles, input records, file reads and the Win32
// constants the program passes through them.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/geometry.h"

namespace quillmere {

// Opaque operating-system handles; 0 means none.
using WindowHandle = std::uintptr_t;
using IconHandle = std::uintptr_t;
using ProcessId = std::uint32_t;

enum class ShowCommand : std::int32_t {
    ShowNormal = 1,          // SW_SHOWNORMAL
    MinimizeNoActivate = 7,  // SW_SHOWMINNOACTIVE
    Hide = 0,                // SW_HIDE
    ShowNoActivate = 4,      // SW_SHOWNOACTIVATE
};

// A key or mouse button as the system reports it. Only "down" is ever asked; the toggle bit and
// GetAsyncKeyState's "pressed since the last call" bit are not kept (the latter is shared by
// every program on the desktop and means nothing to one of them).
class KeyState {
  public:
    static constexpr KeyState Down() { return KeyState(true); }
    static constexpr KeyState Up() { return KeyState(false); }
    constexpr KeyState() = default;

    constexpr bool IsDown() const { return down_; }
    friend constexpr bool operator==(KeyState, KeyState) = default;

  private:
    constexpr explicit KeyState(bool down) : down_(down) {}
    bool down_ = false;
};

struct MonitorInfo {
    Rect bounds;
    Rect workArea;
};

// One record of synthetic input, in the order SendInput receives it.
struct InputRecord {
    enum class Kind { Keyboard, Mouse };
    Kind kind = Kind::Keyboard;
    std::uint16_t virtualKey = 0;  // keyboard
    std::uint16_t scanCode = 0;    // keyboard
    std::uint32_t flags = 0;       // KEYEVENTF_* or MOUSEEVENTF_*
    std::int32_t dx = 0;           // mouse
    std::int32_t dy = 0;           // mouse
    std::uint32_t mouseData = 0;   // mouse
    friend bool operator==(const InputRecord&, const InputRecord&) = default;
};

enum class IconSize : std::int32_t { Small = 0, Big = 1, Small2 = 2 };  // ICON_* of WM_GETICON

struct ShellLinkInfo {
    std::u16string target;
    std::u16string arguments;
    std::u16string workingDirectory;
    std::u16string description;
    friend bool operator==(const ShellLinkInfo&, const ShellLinkInfo&) = default;
};

// What reading a file found. Missing: nothing at the path, or no folder for it. Unreadable:
// something is there that could not be read (a file another program holds open without sharing
// it, an I/O error, a folder in its place), so it must not be taken for missing and replaced.
struct FileRead {
    enum class Status { Read, Missing, Unreadable };
    Status status = Status::Missing;
    std::string bytes;  // Read: the bytes from the start of the file, at most the limit asked for
};

struct FontSpec {
    std::u16string face = u"Yu Gothic UI";
    std::int32_t pointSize = 9;
    bool bold = false;
    std::int32_t dpi = 96;
};

// MessageBoxW flags and results the program uses.
namespace mb {
inline constexpr std::uint32_t kOk = 0x0;
inline constexpr std::uint32_t kYesNo = 0x4;
inline constexpr std::uint32_t kIconError = 0x10;
inline constexpr std::uint32_t kIconQuestion = 0x20;
inline constexpr std::uint32_t kIconInformation = 0x40;
inline constexpr std::uint32_t kTopmost = 0x40000;
inline constexpr int kIdOk = 1;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;
}  // namespace mb

inline constexpr std::uint32_t kWaitTimeout = 258;  // WAIT_TIMEOUT

// Virtual-key codes the program looks at or types.
namespace vk {
inline constexpr std::int32_t kLeftButton = 0x01;
inline constexpr std::int32_t kControl = 0x11;
inline constexpr std::int32_t kNonConvert = 0x1D;  // [無変換]
inline constexpr std::int32_t kProcessKey = 0xE5;  // a key the input method took for itself
inline constexpr std::int32_t kF1 = 0x70;
}  // namespace vk

// The message a clipboard format listener is posted after each change.
namespace wm {
inline constexpr std::uint32_t kClipboardUpdate = 0x031D;
}  // namespace wm

// Flags of a keyboard input record.
namespace keyeventf {
inline constexpr std::uint32_t kExtendedKey = 0x1;
inline constexpr std::uint32_t kKeyUp = 0x2;
}  // namespace keyeventf

// Flags of a mouse input record.
namespace mouseeventf {
inline constexpr std::uint32_t kLeftDown = 0x2;
inline constexpr std::uint32_t kLeftUp = 0x4;
}  // namespace mouseeventf

namespace swp {
inline constexpr std::uint32_t kNoSize = 0x1;
inline constexpr std::uint32_t kNoMove = 0x2;
inline constexpr std::uint32_t kNoActivate = 0x10;
inline constexpr std::uint32_t kNoOwnerZOrder = 0x200;
}  // namespace swp

}  // namespace quillmere
