#include <gtest/gtest.h>

#include <vector>

#include "core/geometry.h"
#include "engine/work_area.h"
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

// Where the composition does not answer (Wine, or Windows without it) the visible frame is the
// window rectangle; with it, it lies inside the rectangle. A window that is gone has neither.
TEST(Win32DesktopWindows, VisibleFrameLiesInsideTheWindowRectangle) {
    const HWND window = ::CreateWindowExW(0, L"STATIC", L"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                          120, 80, 640, 480, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    win32::Win32Desktop desktop;
    const WindowHandle handle = win32::FromHwnd(window);
    const std::optional<Rect> rect = desktop.GetWindowRect(handle);
    const std::optional<Rect> frame = desktop.GetVisibleFrame(handle);
    ASSERT_TRUE(rect.has_value());
    ASSERT_TRUE(frame.has_value());
    EXPECT_FALSE(frame->IsEmpty());
    EXPECT_GE(frame->left, rect->left);
    EXPECT_GE(frame->top, rect->top);
    EXPECT_LE(frame->right, rect->right);
    EXPECT_LE(frame->bottom, rect->bottom);
    if (!::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version")) {
        EXPECT_LT(frame->Width(), rect->Width());  // Windows 10 and 11 draw invisible borders
    }
    ::DestroyWindow(window);
    EXPECT_EQ(desktop.GetVisibleFrame(handle), std::nullopt);
}

// A window left off the desk (the settings window, the About window) comes back by the engine's
// calls whole onto the work area of the monitor nearest to it, its size kept.
TEST(Win32DesktopWindows, AWindowLeftOffTheDeskComesBackOntoTheNearestWorkArea) {
    const HWND window = ::CreateWindowExW(0, L"STATIC", L"off", WS_POPUP | WS_VISIBLE, 0, 0, 400,
                                          300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    win32::Win32Desktop desktop;
    const WindowHandle handle = win32::FromHwnd(window);
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const auto expectOnWorkArea = [&](const char* how, const Rect& left) {
        const std::optional<Rect> shown = desktop.GetWindowRect(handle);
        ASSERT_TRUE(shown.has_value());
        EXPECT_GE(shown->left, work.left) << how << " from " << left.left << "," << left.top;
        EXPECT_GE(shown->top, work.top) << how << " from " << left.left << "," << left.top;
        EXPECT_LE(shown->right, work.right) << how << " from " << left.left << "," << left.top;
        EXPECT_LE(shown->bottom, work.bottom) << how << " from " << left.left << "," << left.top;
        EXPECT_EQ(shown->Width(), 400);
        EXPECT_EQ(shown->Height(), 300);
    };
    const Rect leftAt[] = {{-5000, 200, -4600, 500},  // on a monitor that was left of it
                           {200, -3000, 600, -2700},  // above it
                           {6000, 6000, 6400, 6300},  // far beyond it
                           {work.right - 100, 100, work.right + 300, 400}};  // partly off it
    for (const Rect& left : leftAt) {
        ASSERT_TRUE(desktop.PlaceWindow(handle, left));
        ASSERT_EQ(desktop.GetWindowRect(handle), left);
        KeepOnWorkArea(desktop, handle);
        expectOnWorkArea("the engine's calls", left);
    }
    ::DestroyWindow(window);
}

// A dialog is owned, a palette is a tool window, a page window is neither; the children of a
// frame are found down to its children's children.
TEST(Win32DesktopWindows, TellsOwnedToolAndChildWindows) {
    const HWND page = ::CreateWindowExW(0, L"STATIC", L"page", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                        nullptr, nullptr, nullptr, nullptr);
    const HWND dialog = ::CreateWindowExW(0, L"STATIC", L"dialog", WS_POPUP, 0, 0, 100, 100, page,
                                          nullptr, nullptr, nullptr);
    const HWND tool = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"tool", WS_POPUP, 0, 0, 100,
                                        100, nullptr, nullptr, nullptr, nullptr);
    const HWND child = ::CreateWindowExW(0, L"STATIC", L"child", WS_CHILD, 0, 0, 50, 50, page,
                                         nullptr, nullptr, nullptr);
    const HWND grandChild = ::CreateWindowExW(0, L"STATIC", L"grandchild", WS_CHILD, 0, 0, 10, 10,
                                              child, nullptr, nullptr, nullptr);
    ASSERT_TRUE(page && dialog && tool && child && grandChild);
    win32::Win32Desktop desktop;
    using win32::FromHwnd;

    EXPECT_EQ(desktop.GetWindowOwner(FromHwnd(page)), 0u);
    EXPECT_EQ(desktop.GetWindowOwner(FromHwnd(dialog)), FromHwnd(page));
    EXPECT_FALSE(desktop.IsToolWindow(FromHwnd(page)));
    EXPECT_TRUE(desktop.IsToolWindow(FromHwnd(tool)));
    EXPECT_FALSE(desktop.IsCloaked(FromHwnd(page)));
    const std::vector<WindowHandle> children = desktop.ChildWindows(FromHwnd(page));
    EXPECT_EQ(children, (std::vector<WindowHandle>{FromHwnd(child), FromHwnd(grandChild)}));
    EXPECT_TRUE(desktop.ChildWindows(FromHwnd(tool)).empty());

    for (HWND window : {tool, dialog, page}) ::DestroyWindow(window);
}

}  // namespace
}  // namespace quillmere::testing
