// The Windows half of bench/perf.sh: sets up the desktop the whole-program figures are taken on
// and starts the real Quillmere.exe and the bare timer exe in it, while the script measures the
// processes from Linux (/proc). Browser A (registered, a fake browser) or an unregistered program
// is in front. It takes one command a line on stdin and answers each with one line, "ok ..." or
// "error <why>"; figures come as "result" lines (bench_report.h) before the answer.
//
//   startup RUNS     RUNS starts of each exe, interleaved after a start of each that is not
//                    counted, timed from CreateProcess to the first tick's window being visible
//   open             starts both and waits for their first ticks; they keep running
//   front browser    brings browser A, or the unregistered program, to the front
//   front unknown
//   check browser    the window in front is still A (or the unregistered program), both exes
//   check unknown    still run, and Quillmere's icon is shown on A (or hidden)
//   check front browser   the same without the icon, for while Quillmere is stopped
//   check front unknown
//   quit             ends both and every browser
//
// The first tick is seen the same way for both exes: a visible top-level window of the process
// with a known class, Quillmere's icon window and the bare timer's mark.

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench_report.h"
#include "core/utf16.h"
#include "driver.h"
#include "quillmere_session.h"
#include "test_support.h"

namespace {

using namespace std::chrono_literals;
using namespace quillmere;
using namespace quillmere::testing;
using MillisecondsF = std::chrono::duration<double, std::milli>;

constexpr wchar_t kIconClass[] = L"QuillmereIconWindow";
constexpr wchar_t kBareMainClass[] = L"QuillmereBareTimer";
constexpr wchar_t kBareMarkClass[] = L"QuillmereBareTimerMark";
constexpr RECT kBrowserRect{150, 80, 950, 580};
constexpr RECT kUnknownRect{200, 120, 1000, 620};
constexpr auto kFirstTickTimeout = 30s;
constexpr auto kPollInterval = 5ms;
constexpr auto kPauseBetweenStarts = 500ms;

bool HasVisibleWindow(DWORD process, const wchar_t* className) {
    HWND window = nullptr;
    while ((window = ::FindWindowExW(nullptr, window, className, nullptr)) != nullptr) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == process && ::IsWindowVisible(window)) return true;
    }
    return false;
}

// Milliseconds from the call that starts the process to its first tick's window, or nullopt when
// the process did not start, ended, or never showed it.
std::optional<double> TimeToFirstTick(const std::function<const Process*()>& launch,
                                      const wchar_t* markClass) {
    const auto started = std::chrono::steady_clock::now();
    const Process* process = launch();
    if (!process) return std::nullopt;
    while (!HasVisibleWindow(process->Id(), markClass)) {
        if (!process->IsRunning() || std::chrono::steady_clock::now() - started > kFirstTickTimeout)
            return std::nullopt;
        std::this_thread::sleep_for(kPollInterval);
    }
    return MillisecondsF(std::chrono::steady_clock::now() - started).count();
}

class Scene {
  public:
    Scene() {
        for (const wchar_t* name : {L"browserA.exe", L"browserB.exe", L"browserC.exe"})
            browsers_.push_back(InstallCopy(FakeBrowserPath(), name));
        unknownExe_ = InstallCopy(FakeBrowserPath(), L"notes.exe");
        bareExe_ = InstallCopy(BinFolder() / L"bench" / L"bare_timer.exe", L"bare_timer.exe");
    }

    bool StartWindows() {
        unknown_ = StartBrowserInFront(unknownExe_, L"about:blank", L"notes - ", kUnknownRect,
                                       folder_.Path());
        browserA_ = StartBrowserInFront(browsers_[0], L"https://example.com/", L"browserA - ",
                                        kBrowserRect, folder_.Path());
        return unknown_ && browserA_;
    }

    bool Front(bool browser) {
        return BringToFront(browser ? browserA_->window : unknown_->window);
    }

    // Quillmere in a fresh program folder, the three browsers registered in it.
    std::optional<double> StartQuillmere() {
        EndQuillmere();
        if (const std::optional<std::filesystem::path> release = ReleaseFolder()) {
            program_.emplace(*release);
        } else {
            program_.emplace();
        }
        if (!program_->WriteConfig(Config())) return std::nullopt;
        return TimeToFirstTick(
            [this]() -> const Process* {
                quillmere_.emplace(*program_);
                return quillmere_->Started() ? &quillmere_->Exe() : nullptr;
            },
            kIconClass);
    }

    std::optional<double> StartBare() {
        EndBare();
        return TimeToFirstTick(
            [this]() -> const Process* {
                bare_ = Process::Launch(L"\"" + bareExe_.wstring() + L"\"", bareExe_.parent_path());
                return bare_ ? &*bare_ : nullptr;
            },
            kBareMarkClass);
    }

    // As the user ends a session, so the next start finds no instance and no stale tray icon.
    void EndQuillmere() {
        if (!quillmere_) return;
        if (quillmere_->Started() && !quillmere_->EndSession()) quillmere_->Exe().Terminate();
        quillmere_.reset();
        std::this_thread::sleep_for(kPauseBetweenStarts);
    }

    void EndBare() {
        if (!bare_) return;
        if (const HWND main = ::FindWindowW(kBareMainClass, nullptr))
            ::PostMessageW(main, WM_CLOSE, 0, 0);
        if (!bare_->WaitForExit(10s)) bare_->Terminate();
        bare_.reset();
        std::this_thread::sleep_for(kPauseBetweenStarts);
    }

    bool QuillmereIconShown() {
        return QuillmereRunning() && HasVisibleWindow(quillmere_->Exe().Id(), kIconClass);
    }
    bool BareRunning() const { return bare_ && bare_->IsRunning(); }
    bool QuillmereRunning() {
        return quillmere_ && quillmere_->Started() && quillmere_->Exe().IsRunning();
    }
    HWND BrowserWindow() const { return browserA_->window; }
    HWND UnknownWindow() const { return unknown_->window; }

  private:
    // The folder a user unpacks, from the release build, when bench/perf.sh names one
    // (QUILLMERE_PERF_PROGRAM): its exe is the one that ships. The windows preset's is larger, and
    // Wine holds its code whole in private memory where it maps the release exe's from the file.
    static std::optional<std::filesystem::path> ReleaseFolder() {
        wchar_t buffer[MAX_PATH] = {};
        const DWORD length = ::GetEnvironmentVariableW(L"QUILLMERE_PERF_PROGRAM", buffer, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) return std::nullopt;
        return std::filesystem::path(buffer);
    }

    std::filesystem::path InstallCopy(const std::filesystem::path& from, const wchar_t* name) {
        const std::filesystem::path to = folder_.Path() / name;
        std::filesystem::copy_file(from, to);
        return to;
    }

    std::u16string Config() const {
        std::u16string config = u"[NoHotKeyBrowser]\r\nID=1\r\n";
        for (int slot = 0; slot < 3; ++slot) {
            const std::u16string n = Utf8ToUtf16(std::to_string(slot));
            config += u"[ToBrowser" + n + u"]\r\nExeName=" +
                      ToU16(browsers_[static_cast<std::size_t>(slot)]) + u"\r\n";
            config += u"[HotKey" + n + u"]\r\nValue=" + Utf8ToUtf16(std::to_string(VK_F1 + slot)) +
                      u"\r\nName=F" + Utf8ToUtf16(std::to_string(slot + 1)) + u"\r\n";
        }
        return config;
    }

    TemporaryFolder folder_;
    std::vector<std::filesystem::path> browsers_;
    std::filesystem::path unknownExe_;
    std::filesystem::path bareExe_;
    std::optional<BrowserInFront> unknown_;
    std::optional<BrowserInFront> browserA_;
    // Declared after the browsers, so it ends before them.
    std::optional<ProgramFolder> program_;
    std::optional<QuillmereRun> quillmere_;
    std::optional<Process> bare_;
};

void Answer(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Each exe started once uncounted (the first start after the others warms Wine's caches), then
// `runs` times, the order swapped every round so neither always follows the other.
std::string MeasureStartup(Scene& scene, int runs) {
    if (!scene.Front(true)) return "error browser A could not be brought to the front";
    std::vector<double> quillmere, bare;
    for (int round = 0; round <= runs; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool quillmereTurn = (round % 2 == 0) == (turn == 0);
            const std::optional<double> ms =
                quillmereTurn ? scene.StartQuillmere() : scene.StartBare();
            if (!ms)
                return quillmereTurn ? "error Quillmere did not show its icon on browser A"
                                     : "error the bare timer exe did not show its first tick";
            if (quillmereTurn)
                scene.EndQuillmere();
            else
                scene.EndBare();
            if (round > 0) (quillmereTurn ? quillmere : bare).push_back(*ms);
            std::fprintf(stderr, "startup %s: %.0f ms%s\n", quillmereTurn ? "Quillmere" : "bare",
                         *ms, round == 0 ? " (not counted)" : "");
        }
    }
    bench::PrintResult("start_quillmere", quillmere, "ms");
    bench::PrintResult("start_bare", bare, "ms");
    return "ok";
}

std::string Check(Scene& scene, bool browser, bool icon) {
    const HWND expected = browser ? scene.BrowserWindow() : scene.UnknownWindow();
    if (::GetForegroundWindow() != expected)
        return "error the window in front changed during the measurement";
    if (!scene.QuillmereRunning() || !scene.BareRunning())
        return "error Quillmere or the bare timer exe ended during the measurement";
    if (icon && scene.QuillmereIconShown() != browser)
        return browser ? "error Quillmere's icon is not shown on browser A"
                       : "error Quillmere's icon stayed up over the unregistered program";
    return "ok";
}

std::string Run(Scene& scene, const std::string& command) {
    if (command.rfind("startup ", 0) == 0) {
        const int runs = std::atoi(command.c_str() + 8);
        if (runs < 1) return "error startup needs a number of runs";
        return MeasureStartup(scene, runs);
    }
    if (command == "open") {
        if (!scene.Front(true)) return "error browser A could not be brought to the front";
        if (!scene.StartQuillmere()) return "error Quillmere did not show its icon on browser A";
        if (!scene.StartBare()) return "error the bare timer exe did not show its first tick";
        return "ok";
    }
    if (command == "front browser" || command == "front unknown") {
        return scene.Front(command == "front browser")
                   ? "ok"
                   : "error the window did not come to the front";
    }
    if (command == "check browser" || command == "check unknown")
        return Check(scene, command == "check browser", true);
    if (command == "check front browser" || command == "check front unknown")
        return Check(scene, command == "check front browser", false);
    return "error unknown command: " + command;
}

}  // namespace

int main() {
    Scene scene;
    if (!scene.StartWindows()) {
        Answer("error the fake browsers did not come up");
        return 1;
    }
    Answer("ok ready");
    char line[256];
    while (std::fgets(line, sizeof line, stdin)) {
        std::string command(line);
        while (!command.empty() && (command.back() == '\n' || command.back() == '\r'))
            command.pop_back();
        if (command == "quit") break;
        Answer(Run(scene, command));
    }
    scene.EndQuillmere();
    scene.EndBare();
    Answer("ok bye");
    return 0;
}
