// Cost of one tracker tick against the fake desktop, with 6 and 64 slots, the browser in front
// recognised by its title (the Edge app) or only by its process path (the last slot), as a
// ratio to the bare cost of reading the foreground window and its title.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/utf16.h"
#include "engine/program.h"
#include "fakes/fake_desktop.h"
#include "fakes/fake_menu_view.h"
#include "fakes/fake_program_window.h"
#include "fakes/fake_rules_window.h"
#include "fakes/fake_secondary_windows.h"
#include "fakes/fake_settings_view.h"

namespace {

using namespace quillmere;

// Which property of the foreground window leads to the last slot: the end of its title, or the
// path of its process.
enum class Recognition { ByTitle, ByProcessPath };

struct TickBench {
    explicit TickBench(int slots, Recognition recognition)
        : programWindow(desktop, journal),
          view(desktop, journal),
          iconWindow(desktop),
          listWindow(desktop),
          aboutWindow(desktop),
          menuView(desktop, programWindow.Handle()),
          rulesWindow(desktop),
          program(desktop, programWindow, view, iconWindow, listWindow, aboutWindow, menuView,
                  rulesWindow) {
        desktop.CreateDirectories(desktop.ProgramFolder());
        program.StartSettingsWindow();
        SlotModel& model = program.Slots();
        model.Resize(slots);
        for (int slot = 0; slot < slots; ++slot)
            model.SetExeName(
                slot, u"C:\\Browsers\\browser" + Utf8ToUtf16(std::to_string(slot)) + u".exe");
        // By title, the last slot gets the app name in place of a path. Otherwise it is given its
        // own name again and keeps its path: with 6 slots, slot 5 stays C:\Browsers\browser5.exe.
        model.SetExeName(slots - 1, recognition == Recognition::ByTitle
                                        ? std::u16string(u"Microsoft Edge")
                                        : model.At(slots - 1).exeName);
        fakes::FakeWindow window;
        window.title = recognition == Recognition::ByTitle
                           ? u"新しいタブ - Microsoft Edge"
                           : u"A page with a long title that names no browser at all";
        window.rect = {100, 50, 1100, 750};
        // The process carries the last slot's name, read back after the change above, so by
        // process path the two are equal and no earlier slot has that path.
        window.process = desktop.AddProcess({program.Slots().At(slots - 1).exeName});
        desktop.SetForeground(desktop.AddWindow(window));
    }

    // Declaration order is construction order: the journal and desktop come before the fakes that
    // take them, and the program comes last because it takes them all. Destruction runs in
    // reverse, so the program goes first.
    std::vector<std::string> journal;
    fakes::FakeDesktop desktop;
    fakes::FakeProgramWindow programWindow;
    fakes::FakeSettingsView view;
    fakes::FakeIconWindow iconWindow;
    fakes::FakeListWindow listWindow;
    fakes::FakeAboutWindow aboutWindow;
    fakes::FakeMenuView menuView;
    fakes::FakeRulesWindow rulesWindow;
    Program program;
};

// The baseline never calls OnTick, so the slot count of 6 adds nothing to the timed loop.
void BM_ForegroundTitleOnly(benchmark::State& state) {
    TickBench bench(6, Recognition::ByTitle);
    for (auto _ : state) {
        const WindowHandle foreground = bench.desktop.GetForegroundWindow();
        benchmark::DoNotOptimize(bench.desktop.GetWindowTitle(foreground));
    }
}
BENCHMARK(BM_ForegroundTitleOnly);

// The first argument is the slot count; the second is 0 for the title and otherwise the process
// path. Setup stays outside the timed loop, which leaves the same window in front for every tick.
void BM_Tick(benchmark::State& state) {
    TickBench bench(static_cast<int>(state.range(0)),
                    state.range(1) == 0 ? Recognition::ByTitle : Recognition::ByProcessPath);
    for (auto _ : state) bench.program.OnTick();
    state.SetLabel(state.range(1) == 0 ? "by title" : "by process path");
}
BENCHMARK(BM_Tick)->Args({6, 0})->Args({64, 0})->Args({6, 1})->Args({64, 1});

}  // namespace
