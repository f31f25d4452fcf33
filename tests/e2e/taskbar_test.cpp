#include <gtest/gtest.h>

#include "quillmere_session.h"
#include "ui/program_window.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;

// The settings window gets no taskbar button because the hidden program window owns it, shown,
// minimised or restored; nothing has to take a button away after each change.
TEST(Taskbar, SettingsWindowIsOwnedByTheHiddenProgramWindowWhateverItsState) {
    ProgramFolder folder;
    QuillmereRun run(folder);
    const auto request = run.WaitForRegisterRequest();
    ASSERT_TRUE(request.has_value());
    const HWND window = request->settingsWindow.handle;
    ASSERT_TRUE(DismissMessageBox(request->box));

    const auto ownedByTheProgramWindow = [&] {
        const HWND owner = ::GetWindow(window, GW_OWNER);
        wchar_t className[64] = {};
        ::GetClassNameW(owner, className, 64);
        DWORD ownerProcess = 0;
        ::GetWindowThreadProcessId(owner, &ownerProcess);
        return owner != nullptr && std::wstring(className) == ui::ProgramWindow::kClassName &&
               ownerProcess == run.Exe().Id() && !::IsWindowVisible(owner) &&
               (::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW) == 0;
    };
    EXPECT_TRUE(ownedByTheProgramWindow());
    ASSERT_TRUE(RequestClose(window));  // puts it away: minimised
    ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(window) != FALSE; }, 10s));
    EXPECT_TRUE(ownedByTheProgramWindow());
    ::ShowWindow(window, SW_RESTORE);
    ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(window) == FALSE; }, 10s));
    EXPECT_TRUE(ownedByTheProgramWindow());
    EXPECT_TRUE(run.EndSession());
}

}  // namespace
}  // namespace quillmere::testing
