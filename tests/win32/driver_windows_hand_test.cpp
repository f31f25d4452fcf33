// The driver's Windows hand takes a part of the screen for the end-to-end tests' pictures on
// Windows; here a window of one colour shows whether the part taken is the one asked for.

#include "driver_windows_hand.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

#include "driver.h"

namespace quillmere::testing {
namespace {

// The three channels differ, so a picture with red and blue swapped would not pass for this
// colour.
constexpr COLORREF kPainted = RGB(200, 30, 90);

// A borderless top-most window filled with kPainted. WS_POPUP alone gives it no frame, so the
// colour covers exactly the rectangle passed in.
class PaintedWindow {
  public:
    explicit PaintedWindow(const RECT& rect) {
        WNDCLASSW windowClass{};
        // The default procedure erases the background with the class brush, which is all the
        // painting there is.
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"QuillmereHandPainted";
        windowClass.hbrBackground = brush_;
        ::RegisterClassW(&windowClass);
        window_ = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, windowClass.lpszClassName,
                                    L"painted", WS_POPUP | WS_VISIBLE, rect.left, rect.top,
                                    rect.right - rect.left, rect.bottom - rect.top, nullptr,
                                    nullptr, windowClass.hInstance, nullptr);
        ::UpdateWindow(window_);
    }
    // The window goes before its class, since a class with a living window cannot be unregistered.
    ~PaintedWindow() {
        ::DestroyWindow(window_);
        ::UnregisterClassW(L"QuillmereHandPainted", ::GetModuleHandleW(nullptr));
        ::DeleteObject(brush_);
    }
    PaintedWindow(const PaintedWindow&) = delete;
    PaintedWindow& operator=(const PaintedWindow&) = delete;
    HWND Handle() const { return window_; }

  private:
    // Made before the constructor's body runs, which puts it into the window class.
    HBRUSH brush_ = ::CreateSolidBrush(kPainted);
    HWND window_ = nullptr;
};

// Four bytes a pixel, in the order blue, green, red, alpha; alpha is not compared. In an image 82
// wide, (1, 1) starts at byte (82 + 1) * 4 = 332. The caller keeps x and y inside the image.
bool IsPainted(const BgraImage& image, std::uint32_t x, std::uint32_t y) {
    const std::uint8_t* pixel = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
    return pixel[2] == GetRValue(kPainted) && pixel[1] == GetGValue(kPainted) &&
           pixel[0] == GetBValue(kPainted);
}

TEST(DriverWindowsHand, AreaTakenIsTheOneAskedForAndOneOffTheScreenIsRefused) {
    // 80 by 50 pixels; right and bottom are exclusive, so the last pixel of the area is (79, 49).
    const RECT painted{300, 200, 380, 250};
    PaintedWindow window(painted);
    ASSERT_NE(window.Handle(), nullptr);
    // The window may reach the screen some time after its creation, so the area is taken again
    // until both opposite corners have the colour.
    const bool shown = WaitUntil(
        [&] {
            const auto image = windows_hand::CaptureArea(painted);
            return image && IsPainted(*image, 0, 0) && IsPainted(*image, 79, 49);
        },
        Milliseconds{5000});
    ASSERT_TRUE(shown) << "the painted window never showed in the area taken";

    // One pixel wider on each side: the frame of the crop is outside the window, its inside in.
    const auto around = windows_hand::CaptureArea(RECT{299, 199, 381, 251});
    ASSERT_TRUE(around.has_value());
    EXPECT_EQ(around->width, 82u);
    EXPECT_EQ(around->height, 52u);
    // In the crop of 82 by 52 the window covers 1 to 80 across and 1 to 50 down; a shift by a
    // single pixel would fail one of these four.
    EXPECT_FALSE(IsPainted(*around, 0, 0));
    EXPECT_TRUE(IsPainted(*around, 1, 1));
    EXPECT_TRUE(IsPainted(*around, 80, 50));
    EXPECT_FALSE(IsPainted(*around, 81, 51));

    // The origin of the virtual screen is negative when a monitor lies left of or above the
    // primary one, so the right edge is counted from it.
    const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int right = left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    struct Refused {
        const char* what;
        RECT area;
    };
    // An area partly on the screen is refused whole, not clipped: one case has 10 of its 20
    // columns outside, another a single column.
    const std::vector<Refused> refused = {
        {"empty", RECT{300, 200, 300, 250}},
        {"upside down", RECT{300, 250, 380, 200}},
        {"past the right edge", RECT{right - 10, top, right + 10, top + 10}},
        {"left of the screen", RECT{left - 1, top, left + 10, top + 10}},
    };
    for (const auto& [what, area] : refused)
        EXPECT_FALSE(windows_hand::CaptureArea(area).has_value()) << what;
}

}  // namespace
}  // namespace quillmere::testing
