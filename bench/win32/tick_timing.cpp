// What one tracker tick costs on the real desktop (under Wine here), and the calls it is made of,
// as ratios to the bare title pass (GetForegroundWindow + GetWindowTextW) on a window of another
// process, which is the least any tick must do. Like the title pass, a tick is timed without the
// message loop's look for messages after it, which every timer exe makes alike; that look is
// timed on its own, and with the tick. The browsers are fake browsers in processes of
// their own, as real ones are: one registered by its path, one registered by its Edge title, and
// one program nobody registered.
//
// Every figure is taken in rounds, the rounds interleaved, so a disturbance of the shared machine
// falls on all figures alike; each figure is reported as the median, minimum and maximum of its
// rounds (bench_report.h). A first round, not counted, warms Wine's and the X server's caches.
// Exit code 1, with the reason on stderr, when the scene could not be set up or the icon did not
// behave as the figure needs: then the figure means nothing.

#include <windows.h>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench_report.h"
#include "core/browser_rules.h"
#include "core/utf16.h"
#include "engine/program.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"
#include "quillmere_session.h"
#include "test_support.h"
#include "ui/icon_window.h"
#include "ui/list_window.h"
#include "ui/rules_window.h"
#include "ui/theme.h"

namespace {

using namespace quillmere;
using namespace quillmere::testing;

constexpr int kRounds = 7;
constexpr int kTicksPerRound = 60;
constexpr int kCallsPerRound = 200;
constexpr RECT kBrowserRect{150, 80, 950, 580};
// Ticks enough for the icon to reach the window in front (or leave) before the timing starts.
constexpr int kSettlingTicks = 5;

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
    void ShowChangesNow() override {}
    void ScrollPanelsToEnd() override {}
    void AllowAdding(bool) override {}
    void ShowBrowserPicker(const std::vector<PickerEntry>&) override {}
    void CloseBrowserPicker() override {}

  private:
    HWND window_;
};

// The program window as the tick sees it: the harness calls the tick itself.
class HarnessProgramWindow final : public ProgramWindowView {
  public:
    explicit HarnessProgramWindow(HWND window) : window_(window) {}
    WindowHandle Handle() const override { return win32::FromHwnd(window_); }
    void StartTicking() override {}
    void StartStepTimer(StepTimer, std::uint32_t) override {}
    void StopStepTimer(StepTimer) override {}
    void End() override {}

  private:
    HWND window_;
};

// The About window and the menu take no part in the tick.
struct NoAboutWindow final : AboutWindowView {
    void Show() override {}
    WindowHandle Handle() const override { return 0; }
};
struct NoMenu final : MenuView {
    std::optional<MenuCommand> PopUp(const std::vector<MenuLine>&, Point) override {
        return std::nullopt;
    }
};

double MicrosecondsPerCall(int calls, const std::function<void()>& work) {
    LARGE_INTEGER frequency{}, start{}, end{};
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    for (int i = 0; i < calls; ++i) work();
    ::QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) * 1e6 /
           static_cast<double>(frequency.QuadPart) / calls;
}

void PumpAll() {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
}

HWND InvisibleOwner() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ::DefWindowProcW;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"QuillmereTickTimingSettings";
    ::RegisterClassW(&windowClass);
    return ::CreateWindowExW(0, windowClass.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                             nullptr, nullptr, windowClass.hInstance, nullptr);
}

// OpenProcess + QueryFullProcessImageNameW, as the tracker reads a window's program.
bool ReadProcessPath(DWORD process) {
    const HANDLE handle = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (!handle) return false;
    wchar_t path[MAX_PATH * 2];
    DWORD size = MAX_PATH * 2;
    const bool read = ::QueryFullProcessImageNameW(handle, 0, path, &size) != FALSE;
    ::CloseHandle(handle);
    return read;
}

int Fail(const char* why) {
    std::fprintf(stderr, "tick_timing: %s\n", why);
    return 1;
}

class Scene {
  public:
    // Copies of the fake browser: the one registered by path, the Edge stand-in registered by
    // its title's end, and a program nobody registered.
    bool Start() {
        const auto start = [this](const wchar_t* name, const std::wstring& arguments,
                                  const std::wstring& titlePart) {
            const std::filesystem::path exe = folder_.Path() / name;
            std::filesystem::copy_file(FakeBrowserPath(), exe);
            return StartBrowserInFront(exe, arguments, titlePart, kBrowserRect, folder_.Path());
        };
        registered = start(L"browserA.exe", L"https://example.com/", L"browserA - ");
        edge = start(L"msedge.exe", L"\"--title=新しいタブ - Microsoft Edge\"", L"新しいタブ - ");
        unknown = start(L"notes.exe", L"about:blank", L"notes - ");
        return registered && edge && unknown;
    }
    std::filesystem::path RegisteredPath() const { return folder_.Path() / L"browserA.exe"; }

    std::optional<BrowserInFront> registered;
    std::optional<BrowserInFront> edge;
    std::optional<BrowserInFront> unknown;

  private:
    TemporaryFolder folder_;
};

}  // namespace

int main() {
    Scene scene;
    if (!scene.Start()) return Fail("the fake browsers did not come up in front");

    win32::Win32Desktop desktop;
    const ui::Theme theme;
    const HWND settingsStandIn = InvisibleOwner();
    HarnessView view(settingsStandIn);
    HarnessProgramWindow programWindow(settingsStandIn);
    ui::IconWindow iconWindow(theme);
    ui::ListWindow listWindow(theme);
    NoAboutWindow aboutWindow;
    NoMenu menu;
    ui::RulesWindow rulesWindow(theme);  // never shown here
    Program program(desktop, programWindow, view, iconWindow, listWindow, aboutWindow, menu,
                    rulesWindow);
    if (!iconWindow.Create(nullptr, program.IconEvents()))
        return Fail("the icon window could not be created");
    listWindow.Bind(program.ListEvents(), program.Images());
    program.PartsForTests().executableCheck.Run();  // no slots yet; no hourly check meanwhile

    // Six slots, as a first start has; the two browsers in the last two, so each recognition
    // walks every slot before it matches.
    SlotModel& model = program.Slots();
    constexpr int kSlots = 6;
    model.Resize(kSlots);
    for (int slot = 0; slot < kSlots - 2; ++slot)
        model.SetExeName(slot,
                         u"C:\\Browsers\\browser" + Utf8ToUtf16(std::to_string(slot)) + u".exe");
    model.SetExeName(kSlots - 2, ToU16(scene.RegisteredPath()));
    model.SetExeName(kSlots - 1, kEdgeMarker);

    const HWND icon = iconWindow.hwnd();
    const auto tick = [&] {
        program.OnTick();
        PumpAll();
    };
    // Ticks with nothing changed post nothing, so the loop's look can wait for the block's end.
    const auto tickAlone = [&] { program.OnTick(); };
    // Brings `window` to the front and lets the icon follow; false when the icon is not where
    // the figure needs it (on `window`, or gone when nothing registered is in front).
    const auto front = [&](HWND window, bool iconOnIt) {
        if (!BringToFront(window)) return false;
        for (int i = 0; i < kSettlingTicks; ++i) tick();
        // Under Wine the icon is put back on top at every tick for a second after the window in
        // front changed; the figures are of the ticks after that.
        ::Sleep(static_cast<DWORD>(ui::WineRestackAfterFrontChange::kSettlingMs + 100));
        tick();
        const auto& last = program.PartsForTests().tracker.LastBrowser();
        const bool onIt = iconWindow.IsVisible() && last && last->window == win32::FromHwnd(window);
        return iconOnIt ? onIt : !iconWindow.IsVisible();
    };

    DWORD registeredProcess = 0;
    ::GetWindowThreadProcessId(scene.registered->window, &registeredProcess);
    RECT iconRect{};
    wchar_t title[1024];
    POINT cursor{};
    std::map<std::string, std::vector<double>> samples;
    bool counted = false;
    const auto time = [&](const char* key, int calls, const std::function<void()>& work) {
        const double microseconds = MicrosecondsPerCall(calls, work);
        if (counted) samples[key].push_back(microseconds);
    };

    for (int round = 0; round <= kRounds; ++round) {
        counted = round > 0;
        if (!front(scene.registered->window, true))
            return Fail("the icon did not come to the browser registered by its path");
        time("title_pass", kCallsPerRound,
             [&] { ::GetWindowTextW(::GetForegroundWindow(), title, 1024); });
        time("tick_unchanged_path", kTicksPerRound, tickAlone);
        PumpAll();
        time("tick_and_look_path", kTicksPerRound, tick);
        time("loop_look", kCallsPerRound, PumpAll);
        time("process_path", kCallsPerRound, [&] {
            if (!ReadProcessPath(registeredProcess)) std::fputs("process path unread\n", stderr);
        });
        ::GetWindowRect(icon, &iconRect);
        // The three calls a tick makes on the icon: moved where it is, raised and shown though
        // shown, made topmost though topmost. Each followed by the pump the tick has too.
        time("swp_move_in_place", kCallsPerRound, [&] {
            ::SetWindowPos(icon, nullptr, iconRect.left, iconRect.top, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            PumpAll();
        });
        time("swp_show_topmost", kCallsPerRound, [&] {
            ::SetWindowPos(icon, HWND_TOPMOST, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            PumpAll();
        });
        time("swp_topmost", kCallsPerRound, [&] {
            ::SetWindowPos(icon, HWND_TOPMOST, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
            PumpAll();
        });
        time("get_cursor_pos", kCallsPerRound, [&] { ::GetCursorPos(&cursor); });
        time("get_key_state", kCallsPerRound, [&] { ::GetKeyState(VK_NONCONVERT); });

        if (!front(scene.edge->window, true))
            return Fail("the icon did not come to the browser registered by its title");
        time("tick_unchanged_title", kTicksPerRound, tickAlone);
        PumpAll();

        if (!front(scene.unknown->window, false))
            return Fail("the icon stayed up with an unregistered program in front");
        time("tick_unknown", kTicksPerRound, tickAlone);
        PumpAll();
        std::printf("round %d of %d done%s\n", round, kRounds, counted ? "" : " (not counted)");
        std::fflush(stdout);
    }

    const double bare = bench::SpreadOf(samples["title_pass"]).median;
    std::printf("\nper call, median of %d rounds (min..max), and as a ratio to the title pass:\n",
                kRounds);
    const auto line = [&](const char* key, const char* what) {
        const bench::Spread s = bench::SpreadOf(samples[key]);
        std::printf("  %-58s %9.1f us (%.1f..%.1f)  %6.1f x\n", what, s.median, s.min, s.max,
                    s.median / bare);
    };
    line("title_pass", "title pass on another process's window (the baseline)");
    line("tick_unchanged_path", "tick, browser by path in front, icon shown, unchanged");
    line("tick_unchanged_title", "tick, Edge by title in front, icon shown, unchanged");
    line("tick_unknown", "tick, unregistered program in front");
    line("tick_and_look_path", "tick by path and the loop's look for messages after it");
    line("loop_look", "the loop's look for messages (PeekMessageW, none waiting)");
    line("process_path", "OpenProcess + QueryFullProcessImageNameW");
    line("swp_move_in_place", "SetWindowPos: icon moved to where it is");
    line("swp_show_topmost", "SetWindowPos: icon raised and shown though shown");
    line("swp_topmost", "SetWindowPos: icon made topmost though topmost");
    line("get_cursor_pos", "GetCursorPos");
    line("get_key_state", "GetKeyState");
    std::printf("\n");
    for (const auto& [key, values] : samples) bench::PrintResult(key, values, "us");

    ::DestroyWindow(settingsStandIn);
    return 0;
}
