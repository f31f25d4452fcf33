#include "driver_windows_hand.h"

#include <cstdint>
#include <span>
#include <vector>

#include "driver.h"
#include "png_writer.h"

namespace quillmere::testing::windows_hand {
namespace {

constexpr Milliseconds kStateTimeout{5000};

bool WaitForKeyState(WORD virtualKey, bool down) {
    return WaitUntil([&] { return ((::GetAsyncKeyState(virtualKey) & 0x8000) != 0) == down; },
                     kStateTimeout, Milliseconds{5});
}

bool WaitForPointerAt(POINT point) {
    return WaitUntil(
        [&] {
            POINT at{};
            return ::GetCursorPos(&at) && at.x == point.x && at.y == point.y;
        },
        kStateTimeout, Milliseconds{5});
}

DWORD ButtonFlag(WORD button, bool down) {
    if (button == VK_RBUTTON) return down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
    return down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
}

}  // namespace

bool Key(WORD virtualKey, bool down) {
    return (down ? KeyDown(virtualKey) : KeyUp(virtualKey)) && WaitForKeyState(virtualKey, down);
}

bool MovePointer(POINT screenPoint) {
    return testing::MovePointer(screenPoint) && WaitForPointerAt(screenPoint);
}

bool GlidePointer(POINT to, int steps) {
    POINT from{};
    if (!::GetCursorPos(&from) || steps < 1) return false;
    for (int i = 1; i <= steps; ++i) {
        const POINT at{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        if (!MovePointer(at)) return false;
    }
    return true;
}

bool Button(WORD button, bool down) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = ButtonFlag(button, down);
    return ::SendInput(1, &input, sizeof(input)) == 1 && WaitForKeyState(button, down);
}

std::optional<BgraImage> CaptureArea(const RECT& area) {
    const auto screen = CaptureVirtualScreen();
    if (!screen) return std::nullopt;
    const LONG left = area.left - ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const LONG top = area.top - ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    const LONG width = area.right - area.left;
    const LONG height = area.bottom - area.top;
    if (width <= 0 || height <= 0 || left < 0 || top < 0 ||
        left + width > static_cast<LONG>(screen->width) ||
        top + height > static_cast<LONG>(screen->height))
        return std::nullopt;
    BgraImage crop;
    crop.width = static_cast<std::uint32_t>(width);
    crop.height = static_cast<std::uint32_t>(height);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    crop.pixels.reserve(rowBytes * height);
    const size_t screenRowBytes = static_cast<size_t>(screen->width) * 4;
    for (LONG row = 0; row < height; ++row) {
        const auto first = screen->pixels.begin() +
                           static_cast<std::ptrdiff_t>((top + row) * screenRowBytes + left * 4);
        crop.pixels.insert(crop.pixels.end(), first, first + static_cast<std::ptrdiff_t>(rowBytes));
    }
    return crop;
}

bool SaveScreenshotPng(const std::filesystem::path& path, const RECT& area) {
    const auto crop = CaptureArea(area);
    if (!crop) return false;
    const std::vector<std::uint8_t> png = EncodePng(*crop);
    return !png.empty() && WriteFileBytes(path, std::as_bytes(std::span(png)));
}

}  // namespace quillmere::testing::windows_hand
