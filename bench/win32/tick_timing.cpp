// Cost of one tracker tick against the real desktop (under Wine here), with 6 and 64 slots and
// the window in front recognised by its title or only by its process path, as a ratio to the
// bare cost of GetForegroundWindow + GetWindowTextW. Prints one line per case.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/utf16.h"
#include "engine/program.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"
#include "ui/icon_window.h"
#include "ui/list_window.h"
#include "ui/theme.h"

namespace {

using namespace quillmere;

// The settings window as the tick sees it: minimised.
class HarnessView final : public SettingsView {
public:
    explicit HarnessView(HWND window) : window_(window) {}
    WindowHandle Handle() const override { return win32::FromHwnd(window_); }
    void AddSlotPanels(int) override {}
    void SetFallbackChoices(const std::vector<std::u16string>&) override {}
    void SetFallbackChoice(int, const std::u16string&) override {}
    void SelectFallbackChoice(int) override {}
    void ShowPlacementChoice(std::optional<IconPlacement>) override {}
    void ShowMarginSlider(int, int, int) override {}
    int MoveMarginSlider(int position) override { return position; }
    bool IsNormalState() const override { return false; }
    void ShowNormal() override {}
    void ShowMinimized() override {}
    void FocusHotkeyEdit(int) override {}
    void FocusExeEdit(int) override {}
    void FocusChangeHotkeyButton(int) override {}
    void StartTicking() override {}
    void StopTicking() override {}
    void Close() override {}
    void ScrollPanelsToEnd() override {}
    void AllowAdding(bool) override {}

private:
    HWND window_;
};

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency{};
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

template <typename Work>
double MicrosecondsPerCall(int calls, Work work) {
    LARGE_INTEGER start{}, end{};
    ::QueryPerformanceCounter(&start);
    for (int i = 0; i < calls; ++i) work();
    ::QueryPerformanceCounter(&end);
    return Seconds(start, end) * 1e6 / calls;
}

// The About window takes no part in the tick.
struct NoAboutWindow final : AboutWindowView {
    void Show() override {}
};

HWND CreateBrowserStandIn() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ::DefWindowProcW;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"QuillmereTickTimingBrowser";
    ::RegisterClassW(&windowClass);
    HWND window = ::CreateWindowExW(0, windowClass.lpszClassName, L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    100, 50, 1000, 700, nullptr, nullptr, windowClass.hInstance,
                                    nullptr);
    ::SetForegroundWindow(window);
    return window;
}

void PumpAll() {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
}

}  // namespace

int main() {
    win32::Win32Desktop desktop;
    const ui::Theme theme;
    HWND browser = CreateBrowserStandIn();
    HarnessView view(browser);
    const std::u16string ownPath = desktop.ExecutablePath();
    constexpr int kCalls = 500;

    wchar_t title[1024];
    const double bare = MicrosecondsPerCall(kCalls, [&] {
        ::GetWindowTextW(::GetForegroundWindow(), title, 1024);
    });
    std::printf("bare GetForegroundWindow + GetWindowTextW: %.2f us\n", bare);

    for (const int slots : {6, 64}) {
        for (const bool byTitle : {true, false}) {
            ui::IconWindow iconWindow(theme);
            ui::ListWindow listWindow(theme);
            NoAboutWindow aboutWindow;
            Program program(desktop, view, iconWindow, listWindow, aboutWindow);
            iconWindow.Create(nullptr, program.floatingIcon());
            listWindow.Create(program.browserList(), program.images());
            program.executableCheck().Run();  // no slots yet; no hourly check meanwhile
            SlotModel& model = program.slots();
            model.Resize(slots);
            for (int slot = 0; slot < slots; ++slot)
                model.SetExeName(slot, u"C:\\Browsers\\browser" +
                                           Utf8ToUtf16(std::to_string(slot)) + u".exe");
            model.SetExeName(slots - 1, byTitle ? std::u16string(u"Microsoft Edge") : ownPath);
            ::SetWindowTextW(browser, byTitle ? L"新しいタブ - Microsoft Edge" : L"A page");
            ::SetForegroundWindow(browser);
            PumpAll();

            const double tick = MicrosecondsPerCall(kCalls, [&] {
                program.OnTick();
                PumpAll();
            });
            std::printf("tick, %d slots, %s: %.2f us = %.1f x bare (recognised: %s)\n", slots,
                        byTitle ? "by title" : "by process path", tick, tick / bare,
                        program.tracker().LastBrowser() &&
                                program.tracker().LastBrowser()->window == win32::FromHwnd(browser)
                            ? "yes"
                            : "no");
        }
    }
    ::DestroyWindow(browser);
    return 0;
}
