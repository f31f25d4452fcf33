#include "platform/win32/link_pipe.h"

#include <gtest/gtest.h>
#include <windows.h>
// shellapi.h needs windows.h before it.
#include <shellapi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "command_line_texts.h"
#include "core/link_message.h"
#include "driver.h"
#include "ignored_program_events.h"
#include "platform/win32/link_hand_over.h"
#include "platform/win32/link_pipe_server.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/worker_thread.h"
#include "ui/program_window.h"

namespace quillmere::testing {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

class LinkEvents final : public IgnoredProgramEvents {
  public:
    void OnLinkArrived(std::u16string address) override { links.push_back(std::move(address)); }

    std::vector<std::u16string> links;
};

// Pumps this thread's messages until `done` holds or `limit` has passed.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() >= end) return false;
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) continue;  // the window's end posts one
            ::DispatchMessageW(&message);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

// Each test its own pipe and mutex, so a test never reaches another's server, nor a running
// Quillmere's.
std::wstring UniqueName(const wchar_t* kind) {
    static int count = 0;
    return std::wstring(kind) + L"Quillmere.Link.test." + std::to_wstring(::GetCurrentProcessId()) +
           L"." + std::to_wstring(++count);
}

struct TestRoad {
    win32::LinkRoad road{UniqueName(L"\\\\.\\pipe\\"), UniqueName(L"")};
};

// The running program's side: a program window fed by a real server on the test's pipe.
class RunningProgram {
  public:
    explicit RunningProgram(const std::wstring& pipeName) {
        const std::optional<std::wstring> security = win32::OwnLinkPipeSecurity();
        created = security && server.Create(pipeName, *security);
        window.TakeLinksFrom(server);
        created = created && window.Create(events) &&
                  server.Serve(window.hwnd(), ui::ProgramWindow::kLinkWaiting);
    }
    ~RunningProgram() { window.End(); }

    bool created = false;
    LinkEvents events;
    win32::LinkPipeServer server;
    ui::ProgramWindow window;  // its tray icon never asked for
};

// A handing process's hand-over on a thread of its own, while the test's thread is the running
// program's window thread.
class HandingProcess {
  public:
    HandingProcess(std::u16string address, win32::LinkRoad road)
        : address_(std::move(address)), road_(std::move(road)) {
        started_ = thread_.Start([this] {
            result = win32::HandOverLink(address_, road_);
            finished = true;
        });
    }
    bool Ended() {
        if (!started_ || !PumpUntil([this] { return finished.load(); })) return false;
        thread_.Join();
        return true;
    }

    std::atomic<bool> finished = false;
    win32::HandOver result;

  private:
    std::u16string address_;
    win32::LinkRoad road_;
    bool started_ = false;
    win32::WorkerThread thread_;
};

// A client that writes `bytes` and reports what, if anything, came back within a second.
std::string RawExchange(const std::wstring& pipeName, const std::string& bytes) {
    win32::UniqueFileHandle pipe;
    const bool reached = PumpUntil(
        [&] {
            pipe.Reset(::CreateFileW(pipeName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr));
            return pipe.IsValid();
        },
        5s);
    if (!reached) return "unreachable";
    const win32::UniqueHandle event(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    OVERLAPPED write{};
    write.hEvent = event.Get();
    DWORD done = 0;
    (void)win32::AwaitPipeIo(
        pipe.Get(), write,
        ::WriteFile(pipe.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &write),
        1000, nullptr, &done);
    std::string answer(16, '\0');
    OVERLAPPED read{};
    ::ResetEvent(event.Get());
    read.hEvent = event.Get();
    const BOOL started = ::ReadFile(pipe.Get(), answer.data(), 16, nullptr, &read);
    // The test's thread is the window's, and must take what arrives while this client waits.
    win32::WorkerThread waiter;
    std::atomic<bool> waited = false;
    win32::PipeIo io = win32::PipeIo::Failed;
    (void)waiter.Start([&] {
        io = win32::AwaitPipeIo(pipe.Get(), read, started, 1000, nullptr, &done);
        waited = true;
    });
    PumpUntil([&] { return waited.load(); });
    waiter.Join();
    return io == win32::PipeIo::Done ? answer.substr(0, done) : std::string();
}

TEST(LinkPipe, AnAddressHandedOverReachesTheProgramWindowsEventsWhole) {
    const TestRoad test;
    RunningProgram program(test.road.pipeName);
    ASSERT_TRUE(program.created);
    const std::u16string addresses[] = {u"https://example.com/a?b=%22c%22#d",
                                        u" https://例え.jp/\"x\" ",
                                        u"https://e/" + std::u16string(20000, u'a')};
    for (const std::u16string& address : addresses) {
        HandingProcess handing(address, test.road);
        ASSERT_TRUE(handing.Ended());
        EXPECT_EQ(handing.result.end, win32::HandOverEnd::Taken);
    }
    EXPECT_EQ(program.events.links,
              std::vector<std::u16string>(std::begin(addresses), std::end(addresses)));
}

TEST(LinkPipe, ABurstOfHandingProcessesWaitsForThePipeAndEveryAddressArrives) {
    const TestRoad test;
    RunningProgram program(test.road.pipeName);
    ASSERT_TRUE(program.created);
    std::vector<std::u16string> sent;
    std::vector<std::unique_ptr<HandingProcess>> burst;
    for (int i = 0; i < 20; ++i) {
        sent.push_back(u"https://burst.example/" + win32::FromWide(std::to_wstring(i)));
        burst.push_back(std::make_unique<HandingProcess>(sent.back(), test.road));
    }
    for (const auto& handing : burst) {
        ASSERT_TRUE(handing->Ended());
        EXPECT_EQ(handing->result.end, win32::HandOverEnd::Taken);
    }
    // Started at one moment, the senders reach the pipe in whatever order the system wakes them.
    std::vector<std::u16string> arrived = program.events.links;
    std::sort(arrived.begin(), arrived.end());
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(arrived, sent);
}

TEST(LinkPipe, AnythingButALinkMessageChangesNothingAndTheNextClientIsServed) {
    const TestRoad test;
    RunningProgram program(test.road.pipeName);
    ASSERT_TRUE(program.created);
    const std::string link = *EncodeLinkMessage(u"https://e/");
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a foreign tag", "XXXX" + link.substr(4)},
        {"a length over what follows", link.substr(0, link.size() - 2)},
        {"more than the longest message", std::string(kMaxLinkMessageBytes + 100, 'Q')},
        {"nothing at all", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RawExchange(test.road.pipeName, c.bytes), "") << c.what;
        HandingProcess next(u"https://after/", test.road);
        ASSERT_TRUE(next.Ended()) << c.what;
        EXPECT_EQ(next.result.end, win32::HandOverEnd::Taken) << c.what;
    }
    ASSERT_EQ(program.events.links.size(), std::size(cases));
    for (const std::u16string& address : program.events.links)
        EXPECT_TRUE(address.starts_with(u"https://after/"));
}

TEST(LinkPipe, ASecondServerOfTheSamePipeCannotBeMade) {
    const TestRoad test;
    const std::wstring security = *win32::OwnLinkPipeSecurity();
    win32::LinkPipeServer first;
    win32::LinkPipeServer second;
    ASSERT_TRUE(first.Create(test.road.pipeName, security));
    EXPECT_FALSE(second.Create(test.road.pipeName, security));
}

// The box a test sees in place of a real one.
struct ShownBox {
    static inline std::vector<std::wstring> texts;
    static int WINAPI Show(HWND, LPCWSTR text, LPCWSTR, UINT) {
        texts.push_back(text);
        return IDOK;
    }
};

TEST(LinkPipe, AnAddressTheProgramDoesNotTakeInASecondIsLeftOnTheClipboardAndNotOpened) {
    const TestRoad test;
    RunningProgram program(test.road.pipeName);
    ASSERT_TRUE(program.created);
    // This thread is the program window's and does not pump while it hands the link over.
    const std::u16string address = u"https://not-taken.example/";
    const auto start = Clock::now();
    const win32::HandOver handOver = win32::HandOverLink(address, test.road);
    EXPECT_EQ(handOver.end, win32::HandOverEnd::NotTaken);
    EXPECT_GE(Clock::now() - start, 900ms);

    ShownBox::texts.clear();
    win32::LeaveLinkOnClipboard(address, TextId::LinkNotTaken, &ShownBox::Show);
    win32::Win32Desktop desktop;
    EXPECT_EQ(desktop.GetClipboardText(), address);
    EXPECT_EQ(ShownBox::texts,
              std::vector<std::wstring>{win32::ToWide(Text(TextId::LinkNotTaken))});

    // The window takes it late: its answer finds nobody, and the address is not opened as well.
    PumpUntil([] { return false; }, 500ms);
    EXPECT_TRUE(program.events.links.empty());
}

TEST(LinkPipe, AStartFindsWhetherAQuillmereRunsOrIsStarting) {
    const TestRoad test;
    // Nobody: this start takes the mutex and is the program.
    win32::HandOver first = win32::HandOverLink(u"https://first/", test.road);
    ASSERT_EQ(first.end, win32::HandOverEnd::NotRunning);
    EXPECT_TRUE(first.instance);

    // Held, with no pipe yet: a second start waits for it, and gives up when none comes.
    win32::LinkRoad impatient = test.road;
    impatient.reachMs = 300;
    HandingProcess gaveUp(u"https://second/", impatient);
    ASSERT_TRUE(gaveUp.Ended());
    EXPECT_EQ(gaveUp.result.end, win32::HandOverEnd::NotTaken);
    EXPECT_FALSE(gaveUp.result.instance);

    // The pipe comes while it waits: the address is handed over.
    HandingProcess waited(u"https://third/", test.road);
    RunningProgram program(test.road.pipeName);
    ASSERT_TRUE(program.created);
    ASSERT_TRUE(waited.Ended());
    EXPECT_EQ(waited.result.end, win32::HandOverEnd::Taken);
    EXPECT_EQ(program.events.links, std::vector<std::u16string>{u"https://third/"});
}

// What Windows answers a handing process of medium integrity at the pipe of an elevated
// Quillmere, whose label lets no lower process write.
HANDLE WINAPI OpenRefusedAsByAHighLabel(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD,
                                        HANDLE) {
    ::SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
}

TEST(LinkPipe, APipeThatLetsTheHandingProcessNotInIsARefusalAtOnce) {
    TestRoad test;
    RunningProgram program(test.road.pipeName);
    ASSERT_TRUE(program.created);
    test.road.open = &OpenRefusedAsByAHighLabel;
    const auto start = Clock::now();
    const win32::HandOver handOver = win32::HandOverLink(u"https://refused/", test.road);
    EXPECT_EQ(handOver.end, win32::HandOverEnd::Refused);
    EXPECT_FALSE(handOver.instance);
    EXPECT_LT(Clock::now() - start, 900ms);  // no wait for a pipe that will not let it in
}

// The address a start carries is the first argument the real CommandLineToArgvW reads, program
// names quoted or not included, on texts of the characters its rules are about (a fixed seed).
TEST(ArrivingAddress, IsWhatTheRealCommandLineToArgvWReadsFirstAfterTheProgram) {
    CommandLineTexts texts(2027, L"\"\"\\ \tah");
    int differences = 0;
    for (int run = 0; run < 200000 && differences < 5; ++run) {
        const std::wstring line = texts.Next(1, 14);
        // The real call reads an empty line as the program's own path.
        if (line.find_first_not_of(L" \t") == std::wstring::npos) continue;
        const std::optional<std::vector<std::u16string>> arguments = RealArguments(line);
        ASSERT_TRUE(arguments.has_value());
        std::optional<std::u16string> real;
        if (!arguments->empty() && !arguments->front().empty()) real = arguments->front();
        if (ArrivingAddress(win32::FromWide(line)) != real) {
            ++differences;
            ADD_FAILURE() << "read unlike CommandLineToArgvW: [" << WideToUtf8(line) << "]";
        }
    }
    EXPECT_EQ(differences, 0);
}

}  // namespace
}  // namespace quillmere::testing
