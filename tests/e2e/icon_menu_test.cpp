#include <windows.h>
// The Windows headers below need windows.h before them.
#include <gtest/gtest.h>
#include <shellapi.h>
#include <shlobj.h>
// tlhelp32.h needs the types windows.h defines.
#include <tlhelp32.h>

#include <cwctype>
#include <string>

#include "loopback_http_server.h"
#include "platform/win32/win32_desktop.h"
#include "quillmere_session.h"
#include "quillmere_version.h"
#include "tray.h"
#include "ui/program_window.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;

constexpr wchar_t kAboutTitle[] = L"クイルメアのバージョン情報";
constexpr int kDownloadButtonId = 300;
constexpr int kStatusLabelId = 301;
// The archive the About window asks the author's page about: this build's version, dots taken
// out ("1.31" is "Quillmere131.zip").
const std::string kArchivePath = "/soft/Quillmere" + std::to_string(QUILLMERE_VERSION_MAJOR) +
                                 std::to_string(QUILLMERE_VERSION_MINOR) + ".zip";

// Two registered browsers: the program starts with its settings window minimised, as it runs
// every day.
struct RunningQuillmere {
    RunningQuillmere() {
        const auto a = folder.InstallBrowser(L"browserA.exe");
        const auto b = folder.InstallBrowser(L"browserB.exe");
        written = folder.WriteConfig(u"[ToBrowser0]\r\nExeName=" + ToU16(a) +
                                     u"\r\n[ToBrowser1]\r\nExeName=" + ToU16(b) + u"\r\n");
        run.emplace(folder);
    }
    ~RunningQuillmere() {
        if (run && run->Started() && run->Exe().IsRunning()) run->EndSession();
    }
    DWORD Id() { return run->Exe().Id(); }

    ProgramFolder folder;
    bool written = false;
    std::optional<QuillmereRun> run;
};

bool MenuIsClosed(DWORD process) {
    return WaitUntil(
        [process] {
            for (const WindowInfo& w : ListTopLevelWindows())
                if (w.processId == process && w.visible && w.className == L"#32768") return false;
            return true;
        },
        10s);
}

// Runs the item `downs` steps down from the top with the keyboard. The arrow keys pass over
// separators but stop on disabled lines; Enter on a disabled item closes the menu and runs
// nothing. (Two items share the key U, so it is not used to reach either.)
bool RunItemByArrows(int downs) {
    for (int i = 0; i < downs; ++i)
        if (!PressKey(VK_DOWN)) return false;
    return PressKey(VK_RETURN);
}
constexpr int kStartupItem = 1;         // the first line
constexpr int kClearClipboardItem = 8;  // below six commands and one blank line

std::filesystem::path StartupFolder() {
    wchar_t path[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_STARTUP, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

// The prefix is shared by every test: a shortcut this test made never outlives it.
struct StartupShortcutCleanup {
    explicit StartupShortcutCleanup(std::filesystem::path link) : link(std::move(link)) {}
    ~StartupShortcutCleanup() {
        std::error_code ignored;
        std::filesystem::remove(link, ignored);
    }
    std::filesystem::path link;
};

TEST(TrayIcon, IsThereAndItsClickBringsBackTheMinimisedSettingsWindow) {
    RunningQuillmere quillmere;
    ASSERT_TRUE(quillmere.written);
    const auto settings = quillmere.run->WaitForSettingsWindow();
    ASSERT_TRUE(settings.has_value());
    ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(settings->handle) != FALSE; }, 20s));

    const auto icon = WaitForTrayIcon(20s);
    ASSERT_TRUE(icon.has_value()) << "no tray icon of the program";
    SaveShot(L"tray-icon");
    ASSERT_TRUE(LeftClickAt(*icon));
    EXPECT_TRUE(WaitUntil(
        [&] {
            return ::IsIconic(settings->handle) == FALSE && ::IsWindowVisible(settings->handle);
        },
        10s));
}

// A taskbar that starts again (Explorer restarted) has no icons; the program puts its own back
// when the new taskbar announces itself.
TEST(TrayIcon, ComesBackWhenTheTaskbarIsCreatedAgain) {
    RunningQuillmere quillmere;
    ASSERT_TRUE(quillmere.written);
    ASSERT_TRUE(WaitForTrayIcon(20s).has_value()) << "no tray icon of the program";
    const HWND trayWindow = ::FindWindowW(ui::ProgramWindow::kClassName, nullptr);
    ASSERT_NE(trayWindow, nullptr);

    NOTIFYICONDATAW gone{};
    gone.cbSize = sizeof(gone);
    gone.hWnd = trayWindow;
    gone.uID = ui::TrayIcon::kIconId;
    ASSERT_TRUE(::Shell_NotifyIconW(NIM_DELETE, &gone));
    ASSERT_TRUE(WaitUntil([] { return !WaitForTrayIcon(Milliseconds{0}).has_value(); }, 5s));

    ::SendNotifyMessageW(HWND_BROADCAST, ::RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_TRUE(WaitForTrayIcon(10s).has_value()) << "the icon did not come back";
}

TEST(IconMenu, OpensOnARightPressAndItsClipboardItemFollowsTheClipboard) {
    RunningQuillmere quillmere;
    ASSERT_TRUE(quillmere.run->WaitForSettingsWindow().has_value());

    // With an address on the clipboard the item is enabled: Enter on it empties the clipboard.
    ASSERT_TRUE(WriteClipboardText(L"https://example.com/page"));
    ASSERT_TRUE(OpenMenuFromTray(quillmere.Id()).has_value());
    ASSERT_TRUE(WaitUntilTheScreenSettles());
    SaveShot(L"icon-menu");
    ASSERT_TRUE(RunItemByArrows(kClearClipboardItem));
    ASSERT_TRUE(MenuIsClosed(quillmere.Id()));
    EXPECT_TRUE(WaitUntil([] { return ReadClipboardText().value_or(L"x").empty(); }, 10s));

    // Text that is no address leaves it disabled: the same keys change nothing.
    ASSERT_TRUE(WriteClipboardText(L"just words"));
    ASSERT_TRUE(OpenMenuFromTray(quillmere.Id()).has_value());
    ASSERT_TRUE(RunItemByArrows(kClearClipboardItem));
    if (!MenuIsClosed(quillmere.Id())) PressKey(VK_ESCAPE);
    ASSERT_TRUE(MenuIsClosed(quillmere.Id()));
    EXPECT_TRUE(HoldsThroughout([] { return ReadClipboardText() == L"just words"; }, 500ms));
}

// The menu needs the program in front while it is open; the icon stays on the browser meanwhile,
// and the browser is in front again once the menu closed, with its caret.
TEST(IconMenu, OpensOnARightPressOnTheFloatingIconAndGivesTheFrontBackToTheBrowser) {
    RunningQuillmere quillmere;
    ASSERT_TRUE(quillmere.run->WaitForSettingsWindow().has_value());
    const auto browser = StartBrowserInFront(
        quillmere.folder.Path() / L"browsers" / L"browserA.exe", L"https://example.com/start",
        L"browserA - ", RECT{200, 100, 1000, 600}, quillmere.folder.Path());
    ASSERT_TRUE(browser.has_value());
    const DWORD id = quillmere.Id();
    const auto icon = WaitForTopLevelWindow(
        [id](const WindowInfo& w) {
            return w.processId == id && w.visible && w.className == L"QuillmereIconWindow";
        },
        10s);
    ASSERT_TRUE(icon.has_value());
    // The symbol is drawn from the middle of the window's top edge; the rest is see-through.
    const UINT dpi = ::GetDpiForWindow(icon->handle);
    const POINT onSymbol{(icon->rect.left + icon->rect.right) / 2 + ::MulDiv(16, dpi, 96),
                         icon->rect.top + ::MulDiv(16, dpi, 96)};
    ASSERT_TRUE(RightClickAt(onSymbol));
    ASSERT_TRUE(WaitForMenu(id).has_value());
    // Five ticks with the menu open.
    EXPECT_TRUE(HoldsThroughout([&] { return ::IsWindowVisible(icon->handle) != FALSE; }, 1000ms))
        << "the icon went away under the open menu";
    SaveShot(L"icon-menu-on-the-icon");
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(MenuIsClosed(id));
    EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == browser->window; }, 5s))
        << "the browser is not in front after the menu";
    // The icon may be put away for a tick while the front passes from the menu's owner to the
    // browser; it comes back on the browser and stays.
    const auto iconShown = [&] { return ::IsWindowVisible(icon->handle) != FALSE; };
    EXPECT_TRUE(WaitUntil(iconShown, 5s));
    EXPECT_TRUE(HoldsThroughout(iconShown, 600ms));
}

TEST(IconMenu, ClearingOptionIsWrittenToConfigIniAtOnce) {
    RunningQuillmere quillmere;
    ASSERT_TRUE(quillmere.run->WaitForSettingsWindow().has_value());
    const auto stored = [&](bool expected) {
        return WaitUntil(
            [&] {
                const auto ini = quillmere.folder.ReadConfig();
                return ini && ini->ReadBool(u"IsDeleteURL", u"Value", !expected) == expected;
            },
            10s);
    };
    ASSERT_TRUE(OpenMenuFromTray(quillmere.Id()).has_value());
    ASSERT_TRUE(PressKey('D'));
    EXPECT_TRUE(stored(true));
    ASSERT_TRUE(OpenMenuFromTray(quillmere.Id()).has_value());
    ASSERT_TRUE(PressKey('D'));
    EXPECT_TRUE(stored(false));
}

// The two ways of cleaning addresses, by their access keys: each written to Config.ini at once,
// the other left as it was (a key that is absent is a choice not made).
TEST(IconMenu, CleaningChoicesAreWrittenToConfigIniAtOnce) {
    RunningQuillmere quillmere;
    ASSERT_TRUE(quillmere.run->WaitForSettingsWindow().has_value());
    const auto stored = [&](bool tracking, bool redirects) {
        return WaitUntil(
            [&] {
                const auto ini = quillmere.folder.ReadConfig();
                return ini &&
                       ini->ReadBool(u"LinkCleaning", u"TrackingParameters", false) == tracking &&
                       ini->ReadBool(u"LinkCleaning", u"RedirectWrappers", false) == redirects;
            },
            10s);
    };
    const auto choose = [&](char key) {
        return OpenMenuFromTray(quillmere.Id()).has_value() && PressKey(key) &&
               MenuIsClosed(quillmere.Id());
    };
    ASSERT_TRUE(choose('T'));
    EXPECT_TRUE(stored(true, false));
    ASSERT_TRUE(choose('G'));
    EXPECT_TRUE(stored(true, true));
    ASSERT_TRUE(choose('T'));
    EXPECT_TRUE(stored(false, true));
}

TEST(IconMenu, StartupCommandCreatesTheShortcutAndTheSecondChoiceRemovesIt) {
    const std::filesystem::path link = StartupFolder() / L"クイルメア.lnk";
    ASSERT_FALSE(std::filesystem::exists(link)) << "a shortcut from elsewhere is in the way";
    StartupShortcutCleanup cleanup(link);
    RunningQuillmere quillmere;
    ASSERT_TRUE(quillmere.run->WaitForSettingsWindow().has_value());

    ASSERT_TRUE(OpenMenuFromTray(quillmere.Id()).has_value());
    ASSERT_TRUE(RunItemByArrows(kStartupItem));
    const auto registered = quillmere.run->WaitForMessageBox(L"スタートアップに登録しました。");
    ASSERT_TRUE(registered.has_value());
    ASSERT_TRUE(DismissMessageBox(*registered));
    win32::Win32Desktop desktop;
    const auto target = desktop.ReadShellLink(ToU16(link));
    ASSERT_TRUE(target.has_value());
    EXPECT_TRUE(::lstrcmpiW(win32::ToWide(target->target).c_str(),
                            (quillmere.folder.Path() / L"Quillmere.exe").c_str()) == 0)
        << win32::ToWide(target->target);

    ASSERT_TRUE(OpenMenuFromTray(quillmere.Id()).has_value());
    ASSERT_TRUE(RunItemByArrows(kStartupItem));
    const auto removed = quillmere.run->WaitForMessageBox(L"スタートアップから削除しました。");
    ASSERT_TRUE(removed.has_value());
    ASSERT_TRUE(DismissMessageBox(*removed));
    EXPECT_FALSE(std::filesystem::exists(link));
}

TEST(IconMenu, ExitSavesAndEndsTheProgramAndTakesTheTrayIcon) {
    RunningQuillmere quillmere;
    ASSERT_TRUE(quillmere.run->WaitForSettingsWindow().has_value());
    std::error_code ignored;
    std::filesystem::remove(quillmere.folder.ConfigPath(), ignored);  // the exit save writes it

    ASSERT_TRUE(OpenMenuFromTray(quillmere.Id()).has_value());
    ASSERT_TRUE(PressKey('E'));
    ASSERT_TRUE(quillmere.run->Exe().WaitForExit(20s));
    EXPECT_EQ(quillmere.run->Exe().ExitCode(), 0u);
    const auto ini = quillmere.folder.ReadConfig();
    ASSERT_TRUE(ini.has_value()) << "Config.ini was not written at the exit";
    EXPECT_EQ(ini->ReadInteger(u"ToBrowser", u"Count", 0), 6);
    EXPECT_TRUE(WaitUntil([] { return !WaitForTrayIcon(0ms).has_value(); }, 10s));
}

// The About window against a web server of the test's own.
class AboutWindowCheck : public ::testing::Test {
  protected:
    AboutWindowCheck() {
        server.emplace();
        ::SetEnvironmentVariableW(L"QUILLMERE_AUTHOR_PAGE", (server->BaseUrl() + L"soft/").c_str());
        quillmere.emplace();
        ::SetEnvironmentVariableW(L"QUILLMERE_AUTHOR_PAGE", nullptr);
    }

    // The window shown from the menu ("バージョン情報(&V)"); closing puts it away again.
    std::optional<HWND> ShowAbout() {
        if (!OpenMenuFromTray(quillmere->Id()) || !PressKey('V')) return std::nullopt;
        const DWORD id = quillmere->Id();
        const auto about = WaitForTopLevelWindow(
            [id](const WindowInfo& w) {
                return w.processId == id && w.visible && w.title == kAboutTitle;
            },
            10s);
        if (!about) return std::nullopt;
        return about->handle;
    }
    static std::wstring StatusOf(HWND about) {
        wchar_t text[256] = {};
        ::GetWindowTextW(::GetDlgItem(about, kStatusLabelId), text, 256);
        return text;
    }
    static bool WaitForStatus(HWND about, const std::wstring& text, Milliseconds timeout = 20s) {
        return WaitUntil([&] { return StatusOf(about) == text; }, timeout);
    }
    static bool ButtonShown(HWND about) {
        return ::IsWindowVisible(::GetDlgItem(about, kDownloadButtonId)) != FALSE;
    }
    static bool Close(HWND about) {
        return RequestClose(about) &&
               WaitUntil([about] { return ::IsWindowVisible(about) == FALSE; }, 10s);
    }

    std::optional<LoopbackHttpServer> server;
    std::optional<RunningQuillmere> quillmere;
};

TEST_F(AboutWindowCheck, ServerAnswersDecideTheStatusAndAHungRequestNeverFreezesTheWindow) {
    ASSERT_TRUE(server->IsListening());
    ASSERT_TRUE(quillmere->run->WaitForSettingsWindow().has_value());
    server->SetAnswer("/soft/", {200, {}, false});

    server->SetAnswer(kArchivePath, {200, {}, false});
    auto about = ShowAbout();
    ASSERT_TRUE(about.has_value());
    RECT client{};
    ::GetClientRect(*about, &client);
    const UINT dpi = ::GetDpiForWindow(*about);
    EXPECT_EQ(client.right, ::MulDiv(385, static_cast<int>(dpi), 96));
    EXPECT_EQ(client.bottom, ::MulDiv(210, static_cast<int>(dpi), 96));
    EXPECT_TRUE(WaitForStatus(*about, L"最新バージョンです。"));
    EXPECT_FALSE(ButtonShown(*about));
    ASSERT_TRUE(Close(*about));

    server->SetAnswer(kArchivePath, {404, {}, false});
    about = ShowAbout();
    ASSERT_TRUE(about.has_value());
    EXPECT_TRUE(WaitForStatus(*about, L"最新バージョンではありません。"));
    EXPECT_TRUE(WaitUntil([&] { return ButtonShown(*about); }, 5s));
    ASSERT_TRUE(WaitUntilTheScreenSettles());
    SaveShot(L"about-window-not-latest");
    ASSERT_TRUE(Close(*about));

    server->SetAnswer(kArchivePath, {301, "/errors/404.htm", false});
    server->SetAnswer("/errors/404.htm", {200, {}, false});
    about = ShowAbout();
    ASSERT_TRUE(about.has_value());
    EXPECT_TRUE(WaitForStatus(*about, L"最新バージョンではありません。"));
    const auto asked = server->Requests();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "HEAD /errors/404.htm"), 0);
    ASSERT_TRUE(Close(*about));

    // A server that takes the request and never answers: the window keeps answering, and the
    // check gives up within its time-out.
    server->SetAnswer("/soft/", {200, {}, true});
    about = ShowAbout();
    ASSERT_TRUE(about.has_value());
    EXPECT_EQ(StatusOf(*about), L"最新バージョンチェック中...");
    EXPECT_TRUE(HoldsThroughout(
        [&] {
            DWORD_PTR ignored = 0;
            return ::SendMessageTimeoutW(*about, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 500, &ignored) !=
                   0;
        },
        500ms, 100ms))
        << "the window did not answer while the request hung";
    EXPECT_TRUE(WaitForStatus(*about, L"作者のサイトに接続できません。", 20s));
    ASSERT_TRUE(Close(*about));

    // No server at all.
    server.reset();
    about = ShowAbout();
    ASSERT_TRUE(about.has_value());
    EXPECT_TRUE(WaitForStatus(*about, L"作者のサイトに接続できません。", 20s));
    EXPECT_FALSE(ButtonShown(*about));
    ASSERT_TRUE(WaitUntilTheScreenSettles());
    SaveShot(L"about-window-cannot-connect");
}

// A click on the link opens the author's page through the shell, as a link in any window does:
// the page's handler is handed the address as its one argument.
TEST_F(AboutWindowCheck, LinkOpensTheAuthorsPageThroughTheShell) {
    ASSERT_TRUE(server->IsListening());
    ASSERT_TRUE(quillmere->run->WaitForSettingsWindow().has_value());
    const auto handler = quillmere->folder.InstallBrowser(L"pagehandler.exe");
    const SchemeHandler http(L"http", handler,
                             L"\"C:\\windows\\system32\\winebrowser.exe\" \"%1\"");
    server->SetAnswer("/soft/", {200, {}, false});
    server->SetAnswer("/soft/Quillmere131.zip", {200, {}, false});
    const auto about = ShowAbout();
    ASSERT_TRUE(about.has_value());
    EXPECT_TRUE(WaitForStatus(*about, L"最新バージョンです。"));

    // Inside the link's place (127,186, 250 by 16 at 96 DPI), on its first characters.
    const int dpi = static_cast<int>(::GetDpiForWindow(*about));
    POINT link{::MulDiv(140, dpi, 96), ::MulDiv(193, dpi, 96)};
    ASSERT_TRUE(::ClientToScreen(*about, &link));
    ASSERT_TRUE(XGlidePointer(link, 6));
    ASSERT_TRUE(XLeftClickAt(link));
    const std::wstring page = server->BaseUrl() + L"soft/";
    const auto opened = WaitForLaunchRecord(
        LaunchLogOf(handler),
        [&](const LaunchRecord& record) { return record.argc == 2 && record.args[1] == page; },
        20s);
    EXPECT_TRUE(opened.has_value()) << "the author's page was not opened";
    for (DWORD process : ProcessesRunning(handler)) TerminateProcessById(process);
}

// The user ends the program while a check waits on a server that never answers: the program
// waits for the check no longer than its time-outs allow, and ends cleanly.
TEST_F(AboutWindowCheck, ExitWhileACheckHangsEndsTheProgramCleanly) {
    ASSERT_TRUE(server->IsListening());
    ASSERT_TRUE(quillmere->run->WaitForSettingsWindow().has_value());
    server->SetAnswer("/soft/", {200, {}, true});
    const auto about = ShowAbout();
    ASSERT_TRUE(about.has_value());
    ASSERT_EQ(StatusOf(*about), L"最新バージョンチェック中...");

    ASSERT_TRUE(OpenMenuFromTray(quillmere->Id()).has_value());
    ASSERT_TRUE(PressKey('E'));
    ASSERT_TRUE(quillmere->run->Exe().WaitForExit(30s));
    EXPECT_EQ(quillmere->run->Exe().ExitCode(), 0u);
}

// Whether the process has the module loaded, by its file name, in any case.
bool HasModule(DWORD process, std::wstring name) {
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, process);
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    for (wchar_t& c : name) c = static_cast<wchar_t>(std::towlower(c));
    MODULEENTRY32W module{};
    module.dwSize = sizeof(module);
    bool found = false;
    for (BOOL more = ::Module32FirstW(snapshot, &module); more && !found;
         more = ::Module32NextW(snapshot, &module)) {
        std::wstring moduleName = module.szModule;
        for (wchar_t& c : moduleName) c = static_cast<wchar_t>(std::towlower(c));
        found = moduleName == name;
    }
    ::CloseHandle(snapshot);
    return found;
}

// What only the About window needs waits for its first showing: the window itself and WinHTTP.
// The program's clock needs no multimedia library at all. Shown again after it was left where a
// monitor was that is gone, the window comes back onto the desk.
TEST_F(AboutWindowCheck, IsMadeWithItsWinHttpWhenFirstShownAndComesBackOntoTheDesk) {
    ASSERT_TRUE(server->IsListening());
    ASSERT_TRUE(quillmere->run->WaitForSettingsWindow().has_value());
    const DWORD id = quillmere->Id();
    const auto isAboutWindow = [id](const WindowInfo& w) {
        return w.processId == id && w.className == L"QuillmereAboutWindow";
    };
    ASSERT_TRUE(HasModule(id, L"user32.dll")) << "the process's modules cannot be read";
    EXPECT_FALSE(WaitForTopLevelWindow(isAboutWindow, 0ms).has_value());
    EXPECT_FALSE(HasModule(id, L"winhttp.dll"));
    EXPECT_FALSE(HasModule(id, L"winmm.dll"));

    server->SetAnswer("/soft/", {200, {}, false});
    server->SetAnswer(kArchivePath, {200, {}, false});
    auto about = ShowAbout();
    ASSERT_TRUE(about.has_value());
    EXPECT_TRUE(WaitForStatus(*about, L"最新バージョンです。"));
    EXPECT_TRUE(HasModule(id, L"winhttp.dll"));
    ASSERT_TRUE(Close(*about));

    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const RECT before = WindowRect(*about).value_or(RECT{});
    const int width = before.right - before.left;
    const int height = before.bottom - before.top;
    ::SetWindowPos(*about, nullptr, work.left - 3000, work.top + 40, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    about = ShowAbout();
    ASSERT_TRUE(about.has_value());
    const RECT shown = WindowRect(*about).value_or(RECT{});
    EXPECT_EQ(shown.left, work.left);
    EXPECT_EQ(shown.top, work.top + 40);
    EXPECT_EQ(shown.right - shown.left, width);
    EXPECT_EQ(shown.bottom - shown.top, height);
    EXPECT_TRUE(WaitForStatus(*about, L"最新バージョンです。"));
    ASSERT_TRUE(Close(*about));
}

}  // namespace
}  // namespace quillmere::testing
