#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "core/utf16.h"
#include "quillmere_session.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;

constexpr RECT kBrowserRect{200, 100, 1000, 600};

// Quillmere running minimised with two registered fake browsers; browser A open in front.
class TrackerRun {
  public:
    explicit TrackerRun(int iconPosMode) {
        browserA_ = folder_.InstallBrowser(L"browserA.exe");
        browserB_ = folder_.InstallBrowser(L"browserB.exe");
        configWritten_ = folder_.WriteConfig(u"[ToBrowser0]\r\nExeName=" + ToU16(browserA_) +
                                             u"\r\n[ToBrowser1]\r\nExeName=" + ToU16(browserB_) +
                                             u"\r\n[IconPosMode]\r\nValue=" +
                                             Utf8ToUtf16(std::to_string(iconPosMode)) + u"\r\n");
        if (configWritten_) run_.emplace(folder_);
    }
    ~TrackerRun() {
        if (run_ && run_->Started()) run_->EndSession();
    }

    // Quillmere is up and browser A has been started and brought to the front.
    bool OpenBrowserA() {
        if (!configWritten_ || !run_->Started() || !run_->WaitForSettingsWindow()) return false;
        browser_ = StartBrowserInFront(browserA_, L"https://example.com/start", L"browserA - ",
                                       kBrowserRect, folder_.Path());
        return browser_.has_value();
    }

    std::optional<WindowInfo> IconWindow() {
        const DWORD id = run_->Exe().Id();
        for (const WindowInfo& w : ListTopLevelWindows())
            if (w.processId == id && w.className == L"QuillmereIconWindow") return w;
        return std::nullopt;
    }
    bool IconVisible() {
        const auto icon = IconWindow();
        return icon && icon->visible;
    }
    bool WaitForIconAt(LONG left, LONG top) {
        return WaitUntil(
            [&] {
                const auto icon = IconWindow();
                return icon && icon->visible && icon->rect.left == left && icon->rect.top == top;
            },
            10s);
    }

    HWND BrowserWindow() const { return browser_ ? browser_->window : nullptr; }
    const ProgramFolder& Folder() const { return folder_; }

  private:
    ProgramFolder folder_;
    bool configWritten_ = false;
    std::filesystem::path browserA_;
    std::filesystem::path browserB_;
    std::optional<QuillmereRun> run_;
    std::optional<BrowserInFront> browser_;
};

// The hint's two lines: 30 px, or what two lines of its 12-px Tahoma take where they are taller
// (62 px in all with Tahoma itself, as in the test prefix; a font standing in for it may have
// taller lines).
int HintLinesHeight() {
    const HDC dc = ::GetDC(nullptr);
    const HFONT font = ::CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                     DEFAULT_PITCH, L"Tahoma");
    const HGDIOBJ previous = ::SelectObject(dc, font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, previous);
    ::DeleteObject(font);
    ::ReleaseDC(nullptr, dc);
    return std::max(30, 2 * static_cast<int>(metrics.tmHeight));
}

TEST(Tracker, IconSitsInsideTheBrowserAndTheBrowserKeepsTheFocus) {
    TrackerRun tracker(0);
    ASSERT_TRUE(tracker.OpenBrowserA());

    // 5 px below the top edge, 280 px (the default margin) left of the right edge.
    ASSERT_TRUE(tracker.WaitForIconAt(kBrowserRect.right - 280, kBrowserRect.top + 5));
    const auto icon = tracker.IconWindow();
    EXPECT_EQ(icon->rect.right - icon->rect.left, 158);
    EXPECT_EQ(icon->rect.bottom - icon->rect.top, 32 + HintLinesHeight());
    // For a second after the browser came to the front the icon leaves the top-most band at each
    // tick and comes back (Wine's restack): it is top-most once that has settled.
    EXPECT_TRUE(WaitUntil(
        [&] { return (::GetWindowLongW(icon->handle, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }, 5s));
    SaveShot(L"tracker-inside");

    // Typing into the browser's address bar still works while the icon is kept up every tick.
    const RECT r = *WindowRect(tracker.BrowserWindow());
    ASSERT_TRUE(LeftClickAt(POINT{r.left + 200, r.top + 40}));
    ASSERT_TRUE(PressChord({VK_CONTROL, 'A'}));
    ASSERT_TRUE(TypeText(L"https://typed.example/"));
    // Three ticks while typing, the browser keeping the keyboard.
    EXPECT_TRUE(
        HoldsThroughout([&] { return ::GetForegroundWindow() == tracker.BrowserWindow(); }, 600ms));
    ASSERT_TRUE(PressKey(VK_RETURN));
    EXPECT_TRUE(WaitUntil(
        [&] {
            const auto w = DescribeWindow(tracker.BrowserWindow());
            return w && w->title.find(L"https://typed.example/") != std::wstring::npos;
        },
        5s));
    EXPECT_EQ(::GetForegroundWindow(), tracker.BrowserWindow());
    EXPECT_TRUE(tracker.IconVisible());
}

TEST(Tracker, IconClosesWithinATickWhenAnotherProgramComesToTheFront) {
    TrackerRun tracker(0);
    ASSERT_TRUE(tracker.OpenBrowserA());
    ASSERT_TRUE(tracker.WaitForIconAt(kBrowserRect.right - 280, kBrowserRect.top + 5));

    auto other = Process::Launch(L"\"" + FakeBrowserPath().wstring() +
                                 L"\" --title=UnregisteredProgram --log=\"" +
                                 (tracker.Folder().Path() / L"other.log").wstring() + L"\"");
    ASSERT_TRUE(other.has_value());
    const auto window = FindWindowByTitle(L"UnregisteredProgram", 20s);
    ASSERT_TRUE(window.has_value());
    ASSERT_TRUE(BringToFront(window->handle));
    // One tick is 200 ms; a generous bound absorbs a loaded machine.
    EXPECT_TRUE(WaitUntil([&] { return !tracker.IconVisible(); }, 3s));
    SaveShot(L"tracker-other-program");

    ASSERT_TRUE(BringToFront(tracker.BrowserWindow()));
    EXPECT_TRUE(tracker.WaitForIconAt(kBrowserRect.right - 280, kBrowserRect.top + 5));
}

TEST(Tracker, IconSitsBesideTheBrowserWhenChosenAndInsideWhenMaximised) {
    for (const int mode : {1, 2}) {
        TrackerRun tracker(mode);
        ASSERT_TRUE(tracker.OpenBrowserA());
        const LONG left = mode == 1 ? kBrowserRect.left - 158 : kBrowserRect.right;
        EXPECT_TRUE(tracker.WaitForIconAt(left, kBrowserRect.top + 5)) << "mode " << mode;
        SaveShot(mode == 1 ? L"tracker-outside-left" : L"tracker-outside-right");

        ::ShowWindow(tracker.BrowserWindow(), SW_MAXIMIZE);
        ASSERT_TRUE(WaitUntil([&] { return ::IsZoomed(tracker.BrowserWindow()) != FALSE; }, 5s));
        const RECT maximised = *WindowRect(tracker.BrowserWindow());
        EXPECT_TRUE(tracker.WaitForIconAt(maximised.right - 280, maximised.top + 5))
            << "mode " << mode;
    }
}

// Front first: whether `upper` lies above `lower` in the z-order right now.
bool IsAbove(HWND upper, HWND lower) {
    for (const WindowInfo& w : ListTopLevelWindows()) {
        if (w.handle == upper) return true;
        if (w.handle == lower) return false;
    }
    return false;
}

void PumpOwnMessages() {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
}

TEST(Tracker, IconComesBackOnTopWhenAnotherTopmostWindowCoversIt) {
    TrackerRun tracker(0);
    ASSERT_TRUE(tracker.OpenBrowserA());
    ASSERT_TRUE(tracker.WaitForIconAt(kBrowserRect.right - 280, kBrowserRect.top + 5));
    const HWND icon = tracker.IconWindow()->handle;
    // Past the second after the browser came to the front, in which every tick restacks the
    // icon anyway: from now on only the question whether a window is above it brings it back.
    EXPECT_TRUE(HoldsThroughout([&] { return ::IsWindowVisible(icon) != FALSE; }, 1500ms));

    // Another program's always-on-top window that never takes the activation, laid over the
    // icon: a video player's mini window, a sticky note.
    const RECT at = tracker.IconWindow()->rect;
    HWND cover =
        ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, L"STATIC",
                          L"TopmostCover", WS_POPUP | SS_BLACKRECT, at.left - 20, at.top - 10, 300,
                          120, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(cover, nullptr);
    ::SetWindowPos(cover, HWND_TOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    PumpOwnMessages();

    // One tick is 200 ms; a generous bound absorbs a loaded machine.
    EXPECT_TRUE(WaitUntil(
        [&] {
            PumpOwnMessages();
            return IsAbove(icon, cover);
        },
        3s));
    SaveShot(L"tracker-icon-over-topmost-window");
    // It stays there, and the browser kept the keyboard all along.
    EXPECT_TRUE(HoldsThroughout(
        [&] {
            PumpOwnMessages();
            return IsAbove(icon, cover);
        },
        1000ms));
    EXPECT_EQ(::GetForegroundWindow(), tracker.BrowserWindow());
    EXPECT_TRUE(tracker.IconVisible());
    ::DestroyWindow(cover);
}

}  // namespace
}  // namespace quillmere::testing
