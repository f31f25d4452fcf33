// The least a resident program that watches the window in front can cost: a plain window, a
// 200 ms timer, and per tick GetForegroundWindow + GetWindowTextW. It links like Quillmere.exe
// (static, GUI subsystem) and shows a small topmost window at its first tick, as Quillmere shows
// its icon window, so the performance harness sees both first ticks the same way: a visible
// top-level window of the process with a known class. Its CPU, memory, start time and size are
// the baselines of Quillmere's.

#include <windows.h>

namespace {

constexpr wchar_t kMainClass[] = L"QuillmereBareTimer";
// The performance harness looks for this class to see the first tick.
constexpr wchar_t kMarkClass[] = L"QuillmereBareTimerMark";
constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kTickIntervalMs = 200;
constexpr int kMarkSize = 24;

// The mark travels in the main window's user data.
void Tick(HWND main) {
    const auto mark = reinterpret_cast<HWND>(::GetWindowLongPtrW(main, GWLP_USERDATA));
    wchar_t title[1024];
    ::GetWindowTextW(::GetForegroundWindow(), title, 1024);
    if (!::IsWindowVisible(mark)) {
        // Bottom left, away from where the harness puts the browser and Quillmere its icon.
        ::SetWindowPos(mark, HWND_TOPMOST, 0, ::GetSystemMetrics(SM_CYSCREEN) - kMarkSize,
                       kMarkSize, kMarkSize, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    switch (message) {
        case WM_TIMER:
            if (wParam == kTickTimer) Tick(window);
            return 0;
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

bool Register(const wchar_t* className, WNDPROC procedure, HINSTANCE instance) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = className;
    return ::RegisterClassW(&windowClass) != 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    if (!Register(kMainClass, MainProc, instance) ||
        !Register(kMarkClass, ::DefWindowProcW, instance))
        return 1;
    const HWND main =
        ::CreateWindowExW(0, kMainClass, L"Bare timer", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                          CW_USEDEFAULT, 400, 300, nullptr, nullptr, instance, nullptr);
    const HWND mark = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE,
                                        kMarkClass, L"", WS_POPUP, 0, 0, kMarkSize, kMarkSize,
                                        nullptr, nullptr, instance, nullptr);
    if (!main || !mark) return 1;
    ::SetWindowLongPtrW(main, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(mark));
    // Minimised without taking the activation, as Quillmere's settings window starts, so the
    // window in front stays in front.
    ::ShowWindow(main, SW_SHOWMINNOACTIVE);
    if (!::SetTimer(main, kTickTimer, kTickIntervalMs, nullptr)) return 1;

    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
