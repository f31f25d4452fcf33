// Time from the release of NonConvert and the mouse button to the target browser's start, on
// the real desktop (under Wine here): Quillmere with three registered fake browsers, browser A
// in front, the copy gesture walked again and again. Prints one line per round and a summary.
// The program's own fixed sleeps after the release are 700 ms of each figure; for comparison the
// harness also starts the fake browser itself and times it to the same point (its log written).

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "whole_road.h"

namespace {

using namespace std::chrono_literals;
using quillmere::testing::WholeRoad;

constexpr int kDefaultRounds = 8;

using MillisecondsF = std::chrono::duration<double, std::milli>;

void PrintSummary(const char* what, std::vector<double> milliseconds) {
    if (milliseconds.empty()) return;
    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf("%s (%zu rounds): min %.0f ms, median %.0f ms, max %.0f ms\n", what,
                milliseconds.size(), milliseconds.front(), milliseconds[milliseconds.size() / 2],
                milliseconds.back());
}

// CreateProcess of the fake browser to its launch log being complete.
std::vector<double> BareStarts(WholeRoad& road, int rounds) {
    std::vector<double> milliseconds;
    const std::wstring commandLine =
        L"\"" + road.Browser(WholeRoad::kSlotC).wstring() + L"\" " + WholeRoad::kPage;
    for (int round = 1; round <= rounds; ++round) {
        const auto started = std::chrono::steady_clock::now();
        // Ended again when `browser` goes out of scope at the end of the round.
        auto browser = quillmere::testing::Process::Launch(commandLine);
        if (!browser ||
            !road.WaitForLaunches(WholeRoad::kSlotC, static_cast<std::size_t>(round), 15s))
            break;
        milliseconds.push_back(MillisecondsF(std::chrono::steady_clock::now() - started).count());
    }
    road.CloseStartedBrowsers();
    return milliseconds;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int rounds = argc > 1 ? std::max(1, _wtoi(argv[1])) : kDefaultRounds;
    WholeRoad road;
    if (!road.Open()) {
        std::fprintf(stderr, "gesture_latency: Quillmere or browser A did not come up\n");
        return 1;
    }
    std::vector<double> milliseconds;
    for (int round = 1; round <= rounds; ++round) {
        if (!road.BringAToFront()) break;
        Sleep(500);  // a few ticks with A in front, as a user's pause would give
        const auto released = road.CopyGestureInA();
        if (!released ||
            !road.WaitForLaunches(WholeRoad::kSlotB, static_cast<std::size_t>(round), 15s)) {
            std::fprintf(stderr, "gesture_latency: round %d started no browser\n", round);
            return 1;
        }
        const MillisecondsF elapsed = std::chrono::steady_clock::now() - *released;
        milliseconds.push_back(elapsed.count());
        std::printf("round %d: %.0f ms\n", round, elapsed.count());
        road.CloseStartedBrowsers();
    }
    PrintSummary("release to start", milliseconds);
    PrintSummary("bare start of the fake browser", BareStarts(road, rounds));
    return 0;
}
