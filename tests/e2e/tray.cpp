/*
 * Finds a tray icon by colour in a screenshot, right-clicks it and waits for the menu that
 * follows. OpenMenuFromTray runs the whole chain: poll for the icon, click at the point found,
 * then look for a menu window of the given process. Points are screen coordinates throughout,
 * negative left of or above the primary monitor, and are converted only for indexing pixels and
 * for SendInput.
 */
#include "tray.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

#include "quillmere_session.h"

namespace quillmere::testing {

namespace {

// Wine's taskbar draws the tray icons at its right end, without windows of their own; the
// program's icon is found by its colour there, a red symbol on the light bar.
constexpr int kTraySearchWidth = 240;

// Bytes come in the order blue, green, red, so index 2 is the red one.
bool IsIconRed(const std::uint8_t* bgra) {
    return bgra[2] >= 160 && bgra[1] <= 80 && bgra[0] <= 80;
}

std::optional<POINT> FindRedTrayIcon() {
    HWND tray = ::FindWindowW(L"Shell_TrayWnd", nullptr);
    RECT bar{};
    if (!tray || !::IsWindowVisible(tray) || !::GetWindowRect(tray, &bar)) return std::nullopt;
    const auto screen = CaptureVirtualScreen();
    if (!screen) return std::nullopt;
    const int originX = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int originY = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    long sumX = 0, sumY = 0, count = 0;
    for (int y = bar.top; y < bar.bottom; ++y) {
        for (int x = std::max<int>(bar.left, bar.right - kTraySearchWidth); x < bar.right; ++x) {
            // The capture starts at the virtual screen's corner: with an origin of -1280, x = -100
            // is column 1180.
            const int px = x - originX, py = y - originY;
            if (px < 0 || py < 0 || px >= static_cast<int>(screen->width) ||
                py >= static_cast<int>(screen->height))
                continue;
            const std::size_t at = (static_cast<std::size_t>(py) * screen->width + px) * 4;
            if (!IsIconRed(&screen->pixels[at])) continue;
            sumX += x;
            sumY += y;
            ++count;
        }
    }
    if (count < 8) return std::nullopt;  // a few stray pixels are no icon
    // The mean position of the red pixels; the minimum count above also rules out a division by
    // zero.
    return POINT{static_cast<LONG>(sumX / count), static_cast<LONG>(sumY / count)};
}

INPUT MouseAt(POINT point, DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute input runs from 0 to 65535 over the virtual desktop: on one 1920 wide, column 1919
    // gives 65535.
    input.mi.dx = ::MulDiv(point.x - ::GetSystemMetrics(SM_XVIRTUALSCREEN), 65535,
                           ::GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1);
    input.mi.dy = ::MulDiv(point.y - ::GetSystemMetrics(SM_YVIRTUALSCREEN), 65535,
                           ::GetSystemMetrics(SM_CYVIRTUALSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | flags;
    return input;
}

}  // namespace

std::optional<POINT> WaitForTrayIcon(Milliseconds timeout) {
    std::optional<POINT> found;
    // The result can be dropped, as `found` keeps what the last look saw.
    WaitUntil(
        [&] {
            found = FindRedTrayIcon();
            return found.has_value();
        },
        timeout, Milliseconds{250});
    return found;
}

bool RightClickAt(POINT screenPoint) {
    std::array<INPUT, 3> inputs{MouseAt(screenPoint, 0),
                                MouseAt(screenPoint, MOUSEEVENTF_RIGHTDOWN),
                                MouseAt(screenPoint, MOUSEEVENTF_RIGHTUP)};
    return ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) ==
           inputs.size();
}

std::optional<HWND> WaitForMenu(DWORD process) {
    const auto menu = WaitForTopLevelWindow(
        [process](const WindowInfo& w) {
            // #32768 is the system's window class for menus, shared by all programs, hence the
            // process check.
            return w.processId == process && w.visible && w.className == L"#32768";
        },
        Milliseconds{10000});
    if (!menu) return std::nullopt;
    return menu->handle;
}

std::optional<HWND> OpenMenuFromTray(DWORD process) {
    const auto icon = WaitForTrayIcon(Milliseconds{20000});
    if (!icon || !RightClickAt(*icon)) return std::nullopt;
    const auto menu = WaitForMenu(process);
    // Only a missing menu is reported here; a missing icon or failed click has already returned.
    if (!menu) {
        SaveShot(L"icon-menu-missing");
        std::printf("tray icon at %ld,%ld\n", icon->x, icon->y);
    }
    return menu;
}

}  // namespace quillmere::testing
