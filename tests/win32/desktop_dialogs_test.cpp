#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/texts.h"
#include "driver.h"
#include "platform/win32/win32_desktop.h"
#include "test_support.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;

// A message box of this process, as the user would see it: a visible dialog window.
HWND FindOwnMessageBox() {
    for (const WindowInfo& w : ListTopLevelWindows())
        if (w.processId == ::GetCurrentProcessId() && w.className == L"#32770" && w.visible)
            return w.handle;
    return nullptr;
}

// Plays the user: waits for the box, notes its owner and answers it with OK.
class BoxWatcher {
  public:
    BoxWatcher()
        : thread_([this] {
              HWND box = nullptr;
              WaitUntil([&] { return (box = FindOwnMessageBox()) != nullptr; }, 10s);
              if (!box) return;
              owner_ = ::GetWindow(box, GW_OWNER);
              seen_ = true;
              ::PostMessageW(box, WM_COMMAND, IDOK, 0);
          }) {}
    ~BoxWatcher() { Join(); }
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    bool Seen() const { return seen_; }
    HWND Owner() const { return owner_; }

  private:
    std::atomic<bool> seen_ = false;
    std::atomic<HWND> owner_ = nullptr;
    std::thread thread_;
};

// The tests' prefix runs under a Japanese locale, which Wine turns into a Japanese UI language:
// the program's texts there are the Japanese ones (the English pass runs under an English one).
TEST(Win32DesktopDialogs, UserUiLanguageIsTheSessionsAndPicksTheJapaneseTexts) {
    win32::Win32Desktop desktop;
    EXPECT_EQ(desktop.UserUiLanguage(), ::GetUserDefaultUILanguage());
    EXPECT_EQ(LanguageForUiLanguage(desktop.UserUiLanguage()), Language::Japanese);
}

// No window of the program is active on the copy gesture's road: the plain message is owned by
// the program's hidden window all the same, so it comes up with the program.
TEST(Win32DesktopDialogs, PlainMessageIsOwnedByTheProgramWindowWhenNoneIsActive) {
    win32::Win32Desktop desktop;
    const HWND programWindow = ::CreateWindowExW(0, L"STATIC", L"program", WS_POPUP, 0, 0, 10, 10,
                                                 nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(programWindow, nullptr);
    ASSERT_EQ(::GetActiveWindow(), nullptr);
    desktop.SetProgramWindow(reinterpret_cast<WindowHandle>(programWindow));

    BoxWatcher user;
    desktop.ShowPlainMessage(u"ブラウザ変更に失敗しました。");
    user.Join();
    EXPECT_TRUE(user.Seen());
    EXPECT_EQ(user.Owner(), programWindow);
    ::DestroyWindow(programWindow);
}

// A start that fails is told by the program's own message; the system's box would come up on top
// of it and say the same in other words.
TEST(Win32DesktopDialogs, FailedShellStartShowsNoBoxOfTheSystem) {
    win32::Win32Desktop desktop;
    TemporaryFolder folder;
    BoxWatcher user;
    EXPECT_LE(
        desktop.ShellOpen(0, folder.Native(L"missing.exe"), u"", u"", ShowCommand::ShowNormal), 32);
    user.Join();
    EXPECT_FALSE(user.Seen());
}

}  // namespace
}  // namespace quillmere::testing
