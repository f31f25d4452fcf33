// Time from the release of NonConvert and the mouse button to the target browser's start, on
// the real desktop (under Wine here): Quillmere with three registered fake browsers, browser A
// in front, the copy gesture walked again and again. Prints one line per round and a summary.
// The program's own fixed sleeps after the release are 700 ms of each figure; for comparison
// every round the harness also starts the fake browser itself and times it to the same point
// (its log written), so both figures meet the same load of the shared machine.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "bench_report.h"
#include "whole_road.h"

namespace {

using namespace std::chrono_literals;
using quillmere::testing::WholeRoad;

constexpr int kDefaultRounds = 8;

using MillisecondsF = std::chrono::duration<double, std::milli>;

void PrintSummary(const char* what, const std::vector<double>& milliseconds) {
    const quillmere::bench::Spread spread = quillmere::bench::SpreadOf(milliseconds);
    std::printf("%s (%zu rounds): min %.0f ms, median %.0f ms, max %.0f ms\n", what,
                milliseconds.size(), spread.min, spread.median, spread.max);
}

// CreateProcess of the fake browser to its launch log holding `launches` records.
std::optional<double> BareStart(WholeRoad& road, std::size_t launches) {
    const std::wstring commandLine =
        L"\"" + road.Browser(WholeRoad::kSlotC).wstring() + L"\" " + WholeRoad::kPage;
    const auto started = std::chrono::steady_clock::now();
    // Ended again when `browser` goes out of scope.
    auto browser = quillmere::testing::Process::Launch(commandLine);
    if (!browser || !road.WaitForLaunches(WholeRoad::kSlotC, launches, 15s)) return std::nullopt;
    return MillisecondsF(std::chrono::steady_clock::now() - started).count();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int rounds = argc > 1 ? std::max(1, _wtoi(argv[1])) : kDefaultRounds;
    WholeRoad road;
    if (!road.Open()) {
        std::fprintf(stderr, "gesture_latency: Quillmere or browser A did not come up\n");
        return 1;
    }
    std::vector<double> gestures, bareStarts;
    for (int round = 1; round <= rounds; ++round) {
        if (!road.BringAToFront()) {
            std::fprintf(stderr, "gesture_latency: browser A did not come back to the front\n");
            return 1;
        }
        Sleep(500);  // a few ticks with A in front, as a user's pause would give
        const auto released = road.CopyGestureInA();
        if (!released ||
            !road.WaitForLaunches(WholeRoad::kSlotB, static_cast<std::size_t>(round), 15s)) {
            std::fprintf(stderr, "gesture_latency: round %d started no browser\n", round);
            return 1;
        }
        const MillisecondsF elapsed = std::chrono::steady_clock::now() - *released;
        gestures.push_back(elapsed.count());
        road.CloseStartedBrowsers();
        Sleep(500);  // the same quiet moment the gesture had, while Wine tears the browser down
        const auto bare = BareStart(road, static_cast<std::size_t>(round));
        road.CloseStartedBrowsers();
        if (!bare) {
            std::fprintf(stderr, "gesture_latency: round %d: the bare start logged nothing\n",
                         round);
            return 1;
        }
        bareStarts.push_back(*bare);
        std::printf("round %d: %.0f ms, bare start %.0f ms\n", round, elapsed.count(), *bare);
        std::fflush(stdout);
    }
    PrintSummary("release to start", gestures);
    PrintSummary("bare start of the fake browser", bareStarts);
    quillmere::bench::PrintResult("gesture", gestures, "ms");
    quillmere::bench::PrintResult("gesture_bare_start", bareStarts, "ms");
    return 0;
}
