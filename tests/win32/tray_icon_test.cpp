#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "ui/program_window.h"

namespace quillmere::testing {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A shell that answers as the test scripts it, in place of Shell_NotifyIconW: the real tray is
// left alone, and a busy sign-in can be played.
struct ScriptedShell {
    struct Call {
        DWORD message;
        Clock::time_point at;
    };
    std::vector<Call> calls;
    int addsRefused = 0;        // NIM_ADD calls that fail before one succeeds
    bool alreadyThere = false;  // the icon reached the tray although its add failed

    static ScriptedShell* current;
    static BOOL WINAPI Notify(DWORD message, PNOTIFYICONDATAW) {
        ScriptedShell& shell = *current;
        shell.calls.push_back({message, Clock::now()});
        if (message == NIM_ADD) return shell.addsRefused-- > 0 ? FALSE : TRUE;
        if (message == NIM_MODIFY) return shell.alreadyThere ? TRUE : FALSE;
        return TRUE;
    }
    std::vector<Clock::time_point> Adds() const {
        std::vector<Clock::time_point> adds;
        for (const Call& call : calls)
            if (call.message == NIM_ADD) adds.push_back(call.at);
        return adds;
    }
};
ScriptedShell* ScriptedShell::current = nullptr;

class NoEvents final : public ProgramWindowEvents {
  public:
    void OnTick() override {}
    void OnStepTimer(StepTimer) override {}
    void OnClipboardUpdate() override {}
    void OnTrayClick() override {}
    void OnTrayMenu(Point) override {}
    void OnSessionEnding() override {}
    void OnSessionEnded() override {}
    void OnSessionEndCancelled() override {}
    void OnProgramWindowDestroyed() override {}
};

void PumpFor(std::chrono::milliseconds span) {
    const auto end = Clock::now() + span;
    while (Clock::now() < end) {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) continue;  // the window's end posts one
            ::DispatchMessageW(&message);
        }
        ::Sleep(10);
    }
}

struct BusyShellCase {
    const char* name;
    int addsRefused;
    bool alreadyThere;
    std::size_t adds;  // NIM_ADD calls in all
};

void PrintTo(const BusyShellCase& c, std::ostream* out) {
    *out << c.name;
}

class TrayIconAtABusySignIn : public ::testing::TestWithParam<BusyShellCase> {};

TEST_P(TrayIconAtABusySignIn, IsAddedAgainUntilTheShellHasIt) {
    ScriptedShell shell;
    shell.addsRefused = GetParam().addsRefused;
    shell.alreadyThere = GetParam().alreadyThere;
    ScriptedShell::current = &shell;
    NoEvents events;
    {
        ui::ProgramWindow window(&ScriptedShell::Notify);
        ASSERT_TRUE(window.Create(events));
        window.ShowTrayIcon();
        // Long enough for two more tries had the first success not ended them.
        PumpFor(2000ms * static_cast<int>(GetParam().adds) + 3000ms);
        const std::vector<Clock::time_point> adds = shell.Adds();
        ASSERT_EQ(adds.size(), GetParam().adds);
        for (std::size_t i = 1; i < adds.size(); ++i)
            EXPECT_GE(adds[i] - adds[i - 1], 1500ms) << "try " << i;  // paced, not hammered
        window.End();
    }
    ScriptedShell::current = nullptr;
    EXPECT_EQ(shell.calls.back().message, static_cast<DWORD>(NIM_DELETE));  // left the tray
}

INSTANTIATE_TEST_SUITE_P(Shells, TrayIconAtABusySignIn,
                         ::testing::Values(BusyShellCase{"RefusesTheFirstAdd", 1, false, 2},
                                           BusyShellCase{"RefusesTwoAdds", 2, false, 3},
                                           BusyShellCase{"TimesOutButShowsTheIcon", 1, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmere::testing
