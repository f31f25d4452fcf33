#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/clipboard_scope.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"

namespace quillmere::testing {
namespace {

// A hidden top-level window that joins the clipboard-viewer chain and records what reaches it.
class ViewerWindow {
  public:
    explicit ViewerWindow(win32::Win32Desktop& desktop) : desktop_(desktop) {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &ViewerWindow::Procedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"QuillmereTestViewer";
        ::RegisterClassW(&windowClass);
        hwnd_ = ::CreateWindowExW(0, L"QuillmereTestViewer", L"viewer", WS_OVERLAPPED, 0, 0, 10, 10,
                                  nullptr, nullptr, windowClass.hInstance, this);
    }
    ViewerWindow(const ViewerWindow&) = delete;
    ViewerWindow& operator=(const ViewerWindow&) = delete;
    ~ViewerWindow() {
        if (joined_) desktop_.ChangeClipboardChain(win32::FromHwnd(hwnd_), next_);
        ::DestroyWindow(hwnd_);
    }

    void Join() {
        next_ = desktop_.SetClipboardViewer(win32::FromHwnd(hwnd_));
        joined_ = true;
    }
    HWND Handle() const { return hwnd_; }
    int DrawCount() const { return draws_; }

  private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam,
                                      LPARAM lParam) noexcept {
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            ::SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                                reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* self = reinterpret_cast<ViewerWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self && message == WM_DRAWCLIPBOARD) {
            ++self->draws_;
            if (self->next_) ::SendMessageW(win32::ToHwnd(self->next_), message, wParam, lParam);
            return 0;
        }
        if (self && message == WM_CHANGECBCHAIN) {
            if (reinterpret_cast<HWND>(wParam) == win32::ToHwnd(self->next_))
                self->next_ = static_cast<WindowHandle>(lParam);
            else if (self->next_)
                ::SendMessageW(win32::ToHwnd(self->next_), message, wParam, lParam);
            return 0;
        }
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }

    win32::Win32Desktop& desktop_;
    HWND hwnd_ = nullptr;
    WindowHandle next_ = 0;
    bool joined_ = false;
    int draws_ = 0;
};

// Leaves the clipboard to no owner, as another program's write with no window would.
bool ClearOwner() {
    if (!::OpenClipboard(nullptr)) return false;
    const bool emptied = ::EmptyClipboard() != FALSE;
    ::CloseClipboard();
    return emptied && ::GetClipboardOwner() == nullptr;
}

void PumpFor(win32::Win32Desktop& desktop, int passes) {
    for (int i = 0; i < passes; ++i) {
        desktop.PumpMessages();
        desktop.Sleep(10);
    }
}

TEST(Win32DesktopClipboard, ReplacesAndReadsTextIncludingJapanese) {
    win32::Win32Desktop desktop;
    ASSERT_TRUE(desktop.SetClipboardText(u"https://例え.jp/パス?q=1"));
    EXPECT_TRUE(desktop.ClipboardHasText());
    EXPECT_EQ(desktop.GetClipboardText(), u"https://例え.jp/パス?q=1");
    ASSERT_TRUE(desktop.EmptyClipboard());
    EXPECT_FALSE(desktop.ClipboardHasText());
    EXPECT_EQ(desktop.GetClipboardText(), u"");
}

// The DWORD stored under a registered format, nothing when the clipboard lacks it.
std::optional<DWORD> ClipboardDword(const wchar_t* formatName) {
    const UINT format = ::RegisterClipboardFormatW(formatName);
    if (!::OpenClipboard(nullptr)) return std::nullopt;
    std::optional<DWORD> value;
    if (HANDLE data = ::GetClipboardData(format); data && ::GlobalSize(data) >= sizeof(DWORD)) {
        if (const auto* stored = static_cast<const DWORD*>(::GlobalLock(data))) {
            value = *stored;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return value;
}

TEST(Win32DesktopClipboard, EveryWriteStaysOutOfClipboardHistoryAndTheCloud) {
    win32::Win32Desktop desktop;
    const std::vector<std::pair<const char*, std::function<bool()>>> writes = {
        {"text", [&] { return desktop.SetClipboardText(u"https://example.com/"); }},
        {"clearing", [&] { return desktop.SetClipboardText(u""); }},
        {"emptying", [&] { return desktop.EmptyClipboard(); }},
    };
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ClearOwner());
        ASSERT_TRUE(write());
        EXPECT_EQ(ClipboardDword(L"CanIncludeInClipboardHistory"), DWORD{0});
        EXPECT_EQ(ClipboardDword(L"CanUploadToCloudClipboard"), DWORD{0});
    }
    EXPECT_FALSE(desktop.ClipboardHasText());  // the formats are no text
    ASSERT_TRUE(desktop.SetClipboardText(u"kept"));
    EXPECT_EQ(desktop.GetClipboardText(), u"kept");
}

TEST(Win32DesktopClipboard, NestedOpenKeepsTheClipboardOpenUntilTheOuterScopeEnds) {
    win32::Win32Desktop desktop;
    {
        ClipboardScope outer(desktop, 0);
        ASSERT_TRUE(outer.IsOpen());
        // Inside the outer open the program reads and replaces, each opening again.
        ASSERT_TRUE(desktop.SetClipboardText(u"first"));
        EXPECT_EQ(desktop.GetClipboardText(), u"first");
        // The inner closes were counted, not real: the clipboard is still open here.
        EXPECT_TRUE(::EmptyClipboard());  // only succeeds while the clipboard is open
    }
    EXPECT_FALSE(::EmptyClipboard());  // closed now
}

TEST(Win32DesktopClipboard, ViewerChainDeliversDrawClipboardForEveryChange) {
    win32::Win32Desktop desktop;
    ViewerWindow older(desktop);
    older.Join();
    ViewerWindow newer(desktop);
    newer.Join();
    PumpFor(desktop, 5);
    const int olderBefore = older.DrawCount();
    const int newerBefore = newer.DrawCount();

    ASSERT_TRUE(desktop.SetClipboardText(u"https://example.com/chain"));
    PumpFor(desktop, 20);

    EXPECT_EQ(newer.DrawCount(), newerBefore + 1);
    EXPECT_EQ(older.DrawCount(), olderBefore + 1);  // forwarded by the newer viewer
}

// Writes opened for no window of their own are made for the program window: EmptyClipboard gives
// the clipboard the opener as its owner, and a clipboard without one fails later writes on some
// Windows.
TEST(Win32DesktopClipboard, WritesAreOwnedByTheProgramWindow) {
    win32::Win32Desktop desktop;
    ViewerWindow programWindow(desktop);
    desktop.SetProgramWindow(win32::FromHwnd(programWindow.Handle()));
    const std::pair<const char*, bool (*)(win32::Win32Desktop&)> writes[] = {
        {"text",
         [](win32::Win32Desktop& d) { return d.SetClipboardText(u"https://example.com/"); }},
        {"empty", [](win32::Win32Desktop& d) { return d.EmptyClipboard(); }},
        {"empty text", [](win32::Win32Desktop& d) { return d.SetClipboardText(u""); }},
    };
    for (const auto& [name, write] : writes) {
        ASSERT_TRUE(ClearOwner()) << name;
        ASSERT_TRUE(write(desktop)) << name;
        EXPECT_EQ(::GetClipboardOwner(), programWindow.Handle()) << name;
    }
}

TEST(Win32DesktopClipboard, ViewerThatLeftHearsNothingMore) {
    win32::Win32Desktop desktop;
    auto viewer = std::make_unique<ViewerWindow>(desktop);
    viewer->Join();
    ViewerWindow stays(desktop);
    stays.Join();
    viewer.reset();  // leaves the chain as it is destroyed
    PumpFor(desktop, 5);
    const int before = stays.DrawCount();
    ASSERT_TRUE(desktop.SetClipboardText(u"after leaving"));
    PumpFor(desktop, 20);
    EXPECT_EQ(stays.DrawCount(), before + 1);
}

}  // namespace
}  // namespace quillmere::testing
