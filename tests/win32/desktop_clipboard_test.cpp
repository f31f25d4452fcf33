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

// A hidden top-level window that listens to the clipboard and counts the updates it is posted.
class ListenerWindow {
  public:
    explicit ListenerWindow(win32::Win32Desktop& desktop) : desktop_(desktop) {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &ListenerWindow::Procedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"QuillmereTestListener";
        ::RegisterClassW(&windowClass);
        hwnd_ = ::CreateWindowExW(0, L"QuillmereTestListener", L"listener", WS_OVERLAPPED, 0, 0, 10,
                                  10, nullptr, nullptr, windowClass.hInstance, this);
    }
    ListenerWindow(const ListenerWindow&) = delete;
    ListenerWindow& operator=(const ListenerWindow&) = delete;
    ~ListenerWindow() {
        StopListening();
        ::DestroyWindow(hwnd_);
    }

    bool Listen() { return listening_ = desktop_.AddClipboardFormatListener(Handle()); }
    void StopListening() {
        if (listening_) listening_ = !desktop_.RemoveClipboardFormatListener(Handle());
    }
    WindowHandle Handle() const { return win32::FromHwnd(hwnd_); }
    HWND Hwnd() const { return hwnd_; }
    int UpdateCount() const { return updates_; }

  private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam,
                                      LPARAM lParam) noexcept {
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            ::SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                                reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* self = reinterpret_cast<ListenerWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self && message == WM_CLIPBOARDUPDATE) {
            ++self->updates_;
            return 0;
        }
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }

    win32::Win32Desktop& desktop_;
    HWND hwnd_ = nullptr;
    bool listening_ = false;
    int updates_ = 0;
};

// Leaves the clipboard to no owner, as another program's write with no window would.
bool ClearOwner() {
    if (!::OpenClipboard(nullptr)) return false;
    const bool emptied = ::EmptyClipboard() != FALSE;
    ::CloseClipboard();
    return emptied && ::GetClipboardOwner() == nullptr;
}

// Answers this thread's messages until `done`, at most two seconds; whether it came.
template <typename Done>
bool PumpUntil(Done done) {
    for (int pass = 0; pass < 200 && !done(); ++pass) {
        MSG message{};
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
        ::Sleep(10);
    }
    return done();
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

// Each listener is posted WM_CLIPBOARDUPDATE on its own for every change, the program's own
// writes included; nothing has to be passed on.
TEST(Win32DesktopClipboard, EveryListenerIsPostedEveryChange) {
    win32::Win32Desktop desktop;
    ListenerWindow first(desktop);
    ListenerWindow second(desktop);
    ASSERT_TRUE(first.Listen());
    ASSERT_TRUE(second.Listen());

    ASSERT_TRUE(desktop.SetClipboardText(u"https://example.com/listeners"));
    EXPECT_TRUE(PumpUntil([&] { return first.UpdateCount() >= 1 && second.UpdateCount() >= 1; }));
    ASSERT_TRUE(desktop.EmptyClipboard());
    EXPECT_TRUE(PumpUntil([&] { return first.UpdateCount() >= 2 && second.UpdateCount() >= 2; }));
}

// Writes opened for no window of their own are made for the program window: EmptyClipboard gives
// the clipboard the opener as its owner, and a clipboard without one fails later writes on some
// Windows.
TEST(Win32DesktopClipboard, WritesAreOwnedByTheProgramWindow) {
    win32::Win32Desktop desktop;
    ListenerWindow programWindow(desktop);
    desktop.SetProgramWindow(programWindow.Handle());
    const std::pair<const char*, bool (*)(win32::Win32Desktop&)> writes[] = {
        {"text",
         [](win32::Win32Desktop& d) { return d.SetClipboardText(u"https://example.com/"); }},
        {"empty", [](win32::Win32Desktop& d) { return d.EmptyClipboard(); }},
        {"empty text", [](win32::Win32Desktop& d) { return d.SetClipboardText(u""); }},
    };
    for (const auto& [name, write] : writes) {
        ASSERT_TRUE(ClearOwner()) << name;
        ASSERT_TRUE(write(desktop)) << name;
        EXPECT_EQ(::GetClipboardOwner(), programWindow.Hwnd()) << name;
    }
}

TEST(Win32DesktopClipboard, ListenerThatStoppedHearsNothingMore) {
    win32::Win32Desktop desktop;
    ListenerWindow leaves(desktop);
    ListenerWindow stays(desktop);
    ASSERT_TRUE(leaves.Listen());
    ASSERT_TRUE(stays.Listen());
    leaves.StopListening();
    ASSERT_TRUE(desktop.SetClipboardText(u"after leaving"));
    EXPECT_TRUE(PumpUntil([&] { return stays.UpdateCount() >= 1; }));
    PumpUntil([] { return false; });  // a late update would have come by now
    EXPECT_EQ(leaves.UpdateCount(), 0);
}

}  // namespace
}  // namespace quillmere::testing
