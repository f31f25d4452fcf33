// The road of a link clicked in another program, timed on the real desktop (under Wine here):
// a driver opens an https address with ShellExecuteExW, as a mail program does, and the shell
// starts whatever the prefix's https command names. Interleaved, one of each per round, so the
// load of the shared machine falls on all alike:
//
//   R  the command is Quillmere.exe, Quillmere is running and F2 (slot B's hotkey) is held when
//      the address arrives, so it goes to B without the list: from the call to B's log holding
//      the start. The hotkey is pressed before the clock starts and let go after B has logged.
//      The held hotkey decides before any rule is read.
//   R256  the same Quillmere, nothing held: its Config.ini holds 256 link rules, of which only
//      the last matches the address and names B, so every rule is tried before B starts. From
//      the call to B's log, in the same round as R.
//   H  the same call to the end of the process the shell started (Quillmere.exe <address>, the
//      handing process), timed in the same round as R.
//   D  the command is browser B itself: from the call to B's log holding the start.
//   A  the command is bare_foreground_grant.exe: from the call to its end.
//
// Then the same road with Quillmere not running: the shell's Quillmere.exe starts, loads and
// only then opens the list for the address, where the key 2 is pressed at once; each such round
// beside a round of D.
//
//   link_road.exe [ROUNDS [COLD_ROUNDS]]      (30 and 7)
//
// Prints a line per round, a summary and the "result" lines bench/perf.sh reads. A figure whose
// road does not work yet is left out, with the reason on stderr, and the exit code is 1.

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bench_report.h"
#include "driver.h"
#include "icon_and_list.h"
#include "link_handler.h"
#include "link_rules_config.h"
#include "platform/win32/scoped_win.h"
#include "shell_open.h"
#include "test_support.h"
#include "whole_road.h"

namespace {

using namespace std::chrono_literals;
using quillmere::testing::HeldXKey;
using quillmere::testing::LinkCommands;
using quillmere::testing::LinkHandler;
using quillmere::testing::Milliseconds;
using quillmere::testing::WholeRoad;
using Clock = std::chrono::steady_clock;
using MillisecondsF = std::chrono::duration<double, std::milli>;

constexpr int kDefaultRounds = 30;
constexpr int kDefaultColdRounds = 7;
constexpr auto kRoadTimeout = 15s;
constexpr auto kColdTimeout = 40s;
// What Wine still tears down of the last round's processes, and a user's pause between links.
constexpr DWORD kPauseMs = 300;

// As many rules as Quillmere loads. Those before the last miss the bench's addresses in each of
// the ways a rule can: another host, another host's subdomains, the host with another path, the
// host from another program. The last one takes the rule road's addresses to B.
std::vector<quillmere::testing::SlotRule> ManyRules() {
    constexpr int kRules = 256;
    std::vector<quillmere::testing::SlotRule> rules;
    for (int index = 1; index < kRules; ++index) {
        const std::wstring n = std::to_wstring(index);
        switch (index % 4) {
            case 0:
                rules.push_back({L"site" + n + L".example", L"", WholeRoad::kSlotC});
                break;
            case 1:
                rules.push_back({L"*.corp" + n + L".example", L"", WholeRoad::kSlotA});
                break;
            case 2:
                rules.push_back({L"example.com/docs" + n, L"", WholeRoad::kSlotC});
                break;
            default:
                rules.push_back({L"example.com", L"mail" + n + L".exe", WholeRoad::kSlotC});
                break;
        }
    }
    rules.push_back({L"example.com/ruled", L"", WholeRoad::kSlotB});
    return rules;
}

double Since(Clock::time_point start) {
    return MillisecondsF(Clock::now() - start).count();
}

std::wstring AddressOf(const wchar_t* road, int round) {
    return L"https://example.com/" + std::wstring(road) + L"/" + std::to_wstring(round) +
           L"?from=mail";
}

bool WaitForEnd(const quillmere::win32::UniqueHandle& process, Milliseconds timeout) {
    return ::WaitForSingleObject(process.Get(), static_cast<DWORD>(timeout.count())) ==
           WAIT_OBJECT_0;
}

// A process the shell started that did not end in time is ended here: nothing of a round stays.
void EndIfRunning(const quillmere::win32::UniqueHandle& process) {
    if (::WaitForSingleObject(process.Get(), 0) != WAIT_OBJECT_0) {
        ::TerminateProcess(process.Get(), 1);
        ::WaitForSingleObject(process.Get(), 5000);
    }
}

// Ends a Quillmere the shell started as Windows ends a session, so it saves and ends cleanly.
bool EndAsTheSessionEnds(DWORD processId) {
    std::vector<HWND> windows;
    for (const auto& window : quillmere::testing::ListTopLevelWindows())
        if (window.processId == processId) windows.push_back(window.handle);
    for (HWND window : windows) {
        DWORD_PTR agreed = 0;
        ::SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG,
                              20000, &agreed);
    }
    for (HWND window : windows)
        ::SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG,
                              20000, nullptr);
    quillmere::win32::UniqueHandle process(::OpenProcess(SYNCHRONIZE, FALSE, processId));
    return !process || ::WaitForSingleObject(process.Get(), 20000) == WAIT_OBJECT_0 ||
           quillmere::testing::TerminateProcessById(processId);
}

class Road {
  public:
    explicit Road(WholeRoad& road)
        : road_(road),
          quillmere_(road.Folder() / L"Quillmere.exe"),
          grant_(quillmere::testing::BinFolder() / L"bench" / L"bare_foreground_grant.exe") {}

    // From the call to the end of the process the shell started.
    std::optional<double> Grant(int round) {
        if (!LinkCommands::PointAt(grant_)) return std::nullopt;
        const auto asked = Clock::now();
        const auto process = quillmere::testing::StartThroughShell(AddressOf(L"grant", round));
        if (!process) return std::nullopt;
        const bool ended = WaitForEnd(*process, kRoadTimeout);
        const double took = Since(asked);
        EndIfRunning(*process);
        return ended ? std::optional(took) : std::nullopt;
    }

    // From the call to B's log holding the start.
    std::optional<double> Direct(int round) {
        if (!LinkCommands::PointAt(road_.Browser(WholeRoad::kSlotB))) return std::nullopt;
        const std::wstring address = AddressOf(L"direct", round);
        const auto asked = Clock::now();
        const auto process = quillmere::testing::StartThroughShell(address);
        const bool logged = process && WaitForLogOf(address, kRoadTimeout);
        const double took = Since(asked);
        road_.CloseStartedBrowsers();
        return logged ? std::optional(took) : std::nullopt;
    }

    struct Routed {
        std::optional<double> handing;
        std::optional<double> logged;
    };

    // Quillmere running, F2 held: from the call to B's log, and to the handing process's end.
    Routed ThroughQuillmere(int round) {
        Routed routed;
        if (!LinkCommands::PointAt(quillmere_)) return routed;
        HeldXKey hotkey(L"F2", VK_F2);
        if (!hotkey.IsDown()) return routed;
        routed = OpenedByQuillmere(AddressOf(L"routed", round));
        (void)hotkey.Release();  // the destructor lets it go as well
        return routed;
    }

    // Quillmere running, nothing held, the last of the rules sending the address to B: from the
    // call to B's log. A list opened instead (no rule took it) is closed, so that the next
    // round's link does not wait behind this one.
    std::optional<double> ThroughTheRules(int round) {
        if (!LinkCommands::PointAt(quillmere_)) return std::nullopt;
        const Routed routed = OpenedByQuillmere(AddressOf(L"ruled", round));
        if (!routed.logged) {
            const quillmere::testing::IconAndList windows(road_.Run().Exe().Id());
            if (windows.ListVisible()) (void)quillmere::testing::PressKey(VK_ESCAPE);
        }
        return routed.logged;
    }

    // Quillmere not running: the shell's Quillmere.exe starts, and with three browsers the
    // address waits for the start and opens the list; the key 2 is pressed as soon as the list
    // has the keyboard. From the call to B's log.
    std::optional<double> ColdStart(int round) {
        if (!LinkCommands::PointAt(quillmere_)) return std::nullopt;
        const std::wstring address = AddressOf(L"cold", round);
        const auto asked = Clock::now();
        const auto process = quillmere::testing::StartThroughShell(address);
        if (!process) return std::nullopt;
        const quillmere::testing::IconAndList windows(::GetProcessId(process->Get()));
        const bool picked = quillmere::testing::WaitUntil(
            [&] { return windows.ListHasTheKeyboard(); }, kColdTimeout, 2ms);
        const bool logged =
            picked && quillmere::testing::PressKey('2') && WaitForLogOf(address, kRoadTimeout);
        const double took = Since(asked);
        road_.CloseStartedBrowsers();
        return logged ? std::optional(took) : std::nullopt;
    }

  private:
    // The shell opens `address` with Quillmere.exe: from the call to B's log, and to the
    // handing process's end.
    Routed OpenedByQuillmere(const std::wstring& address) {
        Routed routed;
        const auto asked = Clock::now();
        const auto process = quillmere::testing::StartThroughShell(address);
        if (!process) return routed;
        // The handing process ends long before the browser logs; its end is looked at as the
        // log is, so neither wait delays the other's reading.
        const bool logged = quillmere::testing::WaitUntil(
            [&] {
                if (!routed.handing && ::WaitForSingleObject(process->Get(), 0) == WAIT_OBJECT_0)
                    routed.handing = Since(asked);
                return HasLogOf(address);
            },
            kRoadTimeout, 1ms);
        if (logged) routed.logged = Since(asked);
        if (!routed.handing && WaitForEnd(*process, kRoadTimeout)) routed.handing = Since(asked);
        road_.CloseStartedBrowsers();
        EndIfRunning(*process);
        return routed;
    }

    bool HasLogOf(const std::wstring& address) const {
        for (const auto& record : road_.Launches(WholeRoad::kSlotB))
            if (!record.args.empty() && record.args.back() == address) return true;
        return false;
    }
    bool WaitForLogOf(const std::wstring& address, Milliseconds timeout) const {
        return quillmere::testing::WaitUntil([&] { return HasLogOf(address); }, timeout, 1ms);
    }

    WholeRoad& road_;
    std::filesystem::path quillmere_;
    std::filesystem::path grant_;
};

struct Series {
    const char* key;
    const char* what;
    std::vector<double> samples;
    bool broken = false;

    void Add(const std::optional<double>& sample, int round) {
        if (broken) return;
        if (!sample) {
            std::fprintf(stderr, "link_road: round %d: %s: nothing measured; left out\n", round,
                         what);
            broken = true;
            samples.clear();
            return;
        }
        samples.push_back(*sample);
    }
    void Report() const {
        if (samples.empty()) return;
        const auto spread = quillmere::bench::SpreadOf(samples);
        std::printf("%s (%zu rounds): min %.0f ms, median %.0f ms, max %.0f ms\n", what,
                    samples.size(), spread.min, spread.median, spread.max);
        quillmere::bench::PrintResult(key, samples, "ms");
    }
};

// The exe of the folder a user unpacks, from the release build, when bench/perf.sh names one
// (QUILLMERE_PERF_PROGRAM): the handing process's cost is the shipped exe's, whose imports and
// size differ from the windows preset's.
std::filesystem::path ReleaseExe() {
    wchar_t buffer[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"QUILLMERE_PERF_PROGRAM", buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    return std::filesystem::path(buffer) / L"Quillmere.exe";
}

void PrintRound(int round, const char* label, const std::optional<double>& value) {
    if (value)
        std::printf("round %d: %s %.0f ms\n", round, label, *value);
    else
        std::printf("round %d: %s -\n", round, label);
    std::fflush(stdout);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int rounds = argc > 1 ? std::max(1, _wtoi(argv[1])) : kDefaultRounds;
    const int coldRounds = argc > 2 ? std::max(0, _wtoi(argv[2])) : kDefaultColdRounds;
    const quillmere::win32::ScopedComInit com;

    WholeRoad road({.exe = ReleaseExe(), .rules = ManyRules()});
    if (!road.Open()) {
        std::fprintf(stderr, "link_road: Quillmere or browser A did not come up\n");
        return 1;
    }
    const std::filesystem::path quillmere = road.Folder() / L"Quillmere.exe";
    // Put back at the end, whatever the rounds pointed it at.
    const LinkHandler association(quillmere);
    if (!association.Pointed()) {
        std::fprintf(stderr, "link_road: the prefix's https command could not be changed\n");
        return 1;
    }
    Road timed(road);

    Series grant{"link_grant", "A: bare exe that allows the foreground, call to its end", {}};
    Series direct{"link_direct", "D: the shell starting browser B, call to its log", {}};
    Series routed{"link_road", "R: through Quillmere (F2 held), call to B's log", {}};
    Series handing{"link_handing", "H: the handing process, call to its end", {}};
    Series extra{"link_extra", "R - D, per round", {}};
    Series ruled{
        "link_rules", "R256: through Quillmere by the last of 256 rules, call to B's log", {}};
    for (int round = 1; round <= rounds; ++round) {
        const auto a = timed.Grant(round);
        ::Sleep(kPauseMs);
        const auto d = timed.Direct(round);
        ::Sleep(kPauseMs);
        // R and R256 take turns going first, so neither always follows the same road.
        Road::Routed r;
        std::optional<double> byRule;
        for (const bool rulesNow : {round % 2 == 0, round % 2 != 0}) {
            if (rulesNow && !ruled.broken) byRule = timed.ThroughTheRules(round);
            if (!rulesNow && !routed.broken) r = timed.ThroughQuillmere(round);
            ::Sleep(kPauseMs);
        }
        grant.Add(a, round);
        direct.Add(d, round);
        routed.Add(r.logged, round);
        handing.Add(r.handing, round);
        extra.Add(r.logged && d ? std::optional(*r.logged - *d) : std::nullopt, round);
        ruled.Add(byRule, round);
        PrintRound(round, "A", a);
        PrintRound(round, "D", d);
        PrintRound(round, "R", r.logged);
        PrintRound(round, "H", r.handing);
        PrintRound(round, "R256", byRule);
    }

    Series cold{"link_cold", "R, Quillmere not running: call to B's log", {}};
    Series coldDirect{"link_cold_direct", "D, beside the cold rounds", {}};
    if (coldRounds > 0 && !road.Run().EndSession())
        std::fprintf(stderr, "link_road: the running Quillmere did not end\n");
    for (int round = 1; round <= coldRounds; ++round) {
        const auto r = timed.ColdStart(round);
        cold.Add(r, round);
        PrintRound(round, "cold R", r);
        for (DWORD process : quillmere::testing::ProcessesRunning(quillmere))
            (void)EndAsTheSessionEnds(process);  // one that did not end was terminated
        ::Sleep(kPauseMs);
        const auto d = timed.Direct(rounds + round);
        coldDirect.Add(d, round);
        PrintRound(round, "cold D", d);
        ::Sleep(kPauseMs);
        if (cold.broken) break;
    }

    for (const Series* series :
         {&grant, &direct, &routed, &handing, &extra, &ruled, &cold, &coldDirect})
        series->Report();
    const bool complete = !grant.broken && !direct.broken && !routed.broken && !handing.broken &&
                          !ruled.broken && (coldRounds == 0 || !cold.broken);
    return complete ? 0 : 1;
}
