#include <gtest/gtest.h>

#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"

namespace quillmere::testing {
namespace {

// The tracker asks whether its browser is minimised only when the browser's rectangle changed:
// that holds because the system gives a minimised window another rectangle, and back its own
// when it is restored.
TEST(Win32DesktopWindows, AMinimisedWindowHasAnotherRectangleUntilRestored) {
    const HWND window =
        ::CreateWindowExW(0, L"STATIC", L"minimised", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120, 80,
                          640, 480, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    win32::Win32Desktop desktop;
    const WindowHandle handle = win32::FromHwnd(window);
    const std::optional<Rect> normal = desktop.GetWindowRect(handle);
    ASSERT_TRUE(normal.has_value());

    desktop.ShowWindow(handle, ShowCommand::MinimizeNoActivate);
    ASSERT_TRUE(desktop.IsIconic(handle));
    const std::optional<Rect> minimised = desktop.GetWindowRect(handle);
    ASSERT_TRUE(minimised.has_value());
    EXPECT_NE(*minimised, *normal);

    desktop.ShowWindow(handle, ShowCommand::ShowNormal);
    EXPECT_FALSE(desktop.IsIconic(handle));
    EXPECT_EQ(desktop.GetWindowRect(handle), normal);
    ::DestroyWindow(window);
}

}  // namespace
}  // namespace quillmere::testing
