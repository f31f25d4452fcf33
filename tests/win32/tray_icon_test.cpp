#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "ignored_program_events.h"
#include "ui/program_window.h"

namespace quillmere::testing {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A shell that answers as the test scripts it, in place of Shell_NotifyIconW: the real tray is
// left alone, and a busy sign-in can be played.
struct ScriptedShell {
    // The fields are copied out during the call, since the structure behind the pointer belongs to
    // the caller.
    struct Call {
        DWORD message;
        Clock::time_point at;
        UINT flags;
        UINT version;
        HICON icon;
    };
    std::vector<Call> calls;
    int addsRefused = 0;          // NIM_ADD calls that fail before one succeeds
    bool alreadyThere = false;    // the icon reached the tray although its add failed
    bool versionRefused = false;  // a shell older than version 4

    // A Windows callback of this signature has no room for an object, so the script in use is
    // reached through here. Notify does not check it for null.
    static ScriptedShell* current;
    static BOOL WINAPI Notify(DWORD message, PNOTIFYICONDATAW data) {
        ScriptedShell& shell = *current;
        // Recorded before the answer is chosen, so refused calls are counted too.
        shell.calls.push_back({message, Clock::now(), data->uFlags, data->uVersion, data->hIcon});
        // The count drops with each add: set to 2, the adds see 2, 1 and 0 and get FALSE, FALSE,
        // TRUE. It then goes below zero, and later adds keep succeeding.
        if (message == NIM_ADD) return shell.addsRefused-- > 0 ? FALSE : TRUE;
        // A modify succeeds only for an icon the tray has, so this answer can reveal that a failed
        // add worked after all.
        if (message == NIM_MODIFY) return shell.alreadyThere ? TRUE : FALSE;
        if (message == NIM_SETVERSION) return shell.versionRefused ? FALSE : TRUE;
        return TRUE;
    }
    std::vector<DWORD> Messages() const {
        std::vector<DWORD> messages;
        for (const Call& call : calls) messages.push_back(call.message);
        return messages;
    }
    // The times of the refused adds as well as of the successful one.
    std::vector<Clock::time_point> Adds() const {
        std::vector<Clock::time_point> adds;
        for (const Call& call : calls)
            if (call.message == NIM_ADD) adds.push_back(call.at);
        return adds;
    }
};
ScriptedShell* ScriptedShell::current = nullptr;

class NoEvents : public IgnoredProgramEvents {};

// Keeps dispatching while it waits, because timer messages reach a window only through the
// thread's message loop; a plain sleep would hold them back.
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
    // Declared outside the block below, so it outlives the window and its record can still be read
    // after the window is gone.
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
        // With two adds expected, the wait was 2 x 2000 + 3000 = 7000 ms; with one it was 5000 ms.
        const std::vector<Clock::time_point> adds = shell.Adds();
        // An exact count catches both giving up too early and trying on after success.
        ASSERT_EQ(adds.size(), GetParam().adds);
        // Starts at 1 because each gap needs an earlier try; a case with a single add has no gap
        // to check.
        for (std::size_t i = 1; i < adds.size(); ++i)
            EXPECT_GE(adds[i] - adds[i - 1], 1500ms) << "try " << i;  // paced, not hammered
        window.End();
    }
    ScriptedShell::current = nullptr;
    // Holds for the timed-out add too: an icon that got there although its add failed must still
    // be taken away.
    EXPECT_EQ(shell.calls.back().message, static_cast<DWORD>(NIM_DELETE));  // left the tray
}

// A refused add leads to one more, so one refusal makes two adds and two make three. In the last
// case the add fails but the modify succeeds, so no second add may follow.
INSTANTIATE_TEST_SUITE_P(Shells, TrayIconAtABusySignIn,
                         ::testing::Values(BusyShellCase{"RefusesTheFirstAdd", 1, false, 2},
                                           BusyShellCase{"RefusesTwoAdds", 2, false, 3},
                                           BusyShellCase{"TimesOutButShowsTheIcon", 1, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The program window's end posts the thread's quit; left in the queue, it would end the next
// test's message box before it shows.
void EndLeavingNoQuit(ui::ProgramWindow& window) {
    window.End();
    MSG quit;
    // The range from WM_QUIT to WM_QUIT leaves other messages in the queue, and the loop takes
    // every quit, should there be more than one.
    while (::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

// The shell's callback as each version of the icon sends it, and what the icon reads from it.
struct CallbackCase {
    const char* name;
    bool versionRefused;
    // From version 4 on, wParam holds the anchor's x and y, and lParam the event in its low word
    // and the icon's id in its high word. Before that, wParam is the id and lParam the bare mouse
    // message.
    WPARAM wParam;
    LPARAM lParam;
    std::optional<ui::TrayRequest> request;
    std::optional<POINT> anchor;  // none: the pointer's place
};

void PrintTo(const CallbackCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr LPARAM Version4(UINT event) {
    return MAKELPARAM(event, ui::TrayIcon::kIconId);
}

class TrayCallback : public ::testing::TestWithParam<CallbackCase> {};

TEST_P(TrayCallback, IsReadInTheFormItsVersionGivesIt) {
    const CallbackCase& c = GetParam();
    ScriptedShell shell;
    shell.versionRefused = c.versionRefused;
    ScriptedShell::current = &shell;
    NoEvents events;
    ui::ProgramWindow window(&ScriptedShell::Notify);
    ASSERT_TRUE(window.Create(events));
    // A separate icon on the window's handle, so that the test can call Read directly and see its
    // result.
    ui::TrayIcon tray(&ScriptedShell::Notify);
    // Has to come before Read: the shell's answer to the version request, given here, settles
    // which format is expected.
    ASSERT_TRUE(tray.Add(window.hwnd()));
    const std::optional<ui::TrayNotification> read = tray.Read(c.wParam, c.lParam);
    // Once the two agree, a value in read means that c.request has one too, which the dereference
    // below relies on.
    ASSERT_EQ(read.has_value(), c.request.has_value());
    if (read) {
        EXPECT_EQ(read->iconId, ui::TrayIcon::kIconId);
        EXPECT_EQ(read->request, *c.request);
        POINT cursor{};
        ::GetCursorPos(&cursor);
        // The old format carries no position, so the pointer must stay where it was when Read ran.
        const POINT anchor = c.anchor.value_or(cursor);
        EXPECT_EQ(read->anchor.x, anchor.x);
        EXPECT_EQ(read->anchor.y, anchor.y);
    }
    tray.Remove();
    EndLeavingNoQuit(window);
    // Cleared after the icon is removed and the window ended, as both may still call the shell.
    ScriptedShell::current = nullptr;
}

// A version 4 shell reports a click as NIN_SELECT besides the raw button message, so WM_LBUTTONUP
// must yield nothing or one click would count twice. An old shell sends only mouse messages, so
// there the same WM_LBUTTONUP is the selection.
INSTANTIATE_TEST_SUITE_P(
    Events, TrayCallback,
    ::testing::Values(CallbackCase{"Click", false, MAKEWPARAM(1200, 790), Version4(NIN_SELECT),
                                   ui::TrayRequest::Select, POINT{1200, 790}},
                      CallbackCase{"EnterOrSpace", false, MAKEWPARAM(1180, 776),
                                   Version4(NIN_KEYSELECT), ui::TrayRequest::Select,
                                   POINT{1180, 776}},
                      CallbackCase{"RightClickOrMenuKey", false, MAKEWPARAM(1180, 776),
                                   Version4(WM_CONTEXTMENU), ui::TrayRequest::ContextMenu,
                                   POINT{1180, 776}},
                      CallbackCase{"ButtonOfAClickAlreadySelected", false, MAKEWPARAM(1200, 790),
                                   Version4(WM_LBUTTONUP), std::nullopt, std::nullopt},
                      CallbackCase{"PointerMove", false, MAKEWPARAM(1200, 790),
                                   Version4(WM_MOUSEMOVE), std::nullopt, std::nullopt},
                      CallbackCase{"OldShellClick", true, ui::TrayIcon::kIconId, WM_LBUTTONUP,
                                   ui::TrayRequest::Select, std::nullopt},
                      CallbackCase{"OldShellRightButton", true, ui::TrayIcon::kIconId,
                                   WM_RBUTTONDOWN, ui::TrayRequest::ContextMenu, std::nullopt},
                      CallbackCase{"OldShellSecondRightPress", true, ui::TrayIcon::kIconId,
                                   WM_RBUTTONDBLCLK, ui::TrayRequest::ContextMenu, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The icon remembers a right press between calls, so one object has to read all four events in
// this order. The press itself makes the request, and the first WM_CONTEXTMENU after it is
// swallowed as its echo. The next has no press before it and counts again.
TEST(TrayIcon, ContextMenuEventAfterARightPressIsThatPresssOwn) {
    ScriptedShell shell;
    ScriptedShell::current = &shell;
    NoEvents events;
    ui::ProgramWindow window(&ScriptedShell::Notify);
    ASSERT_TRUE(window.Create(events));
    ui::TrayIcon tray(&ScriptedShell::Notify);
    ASSERT_TRUE(tray.Add(window.hwnd()));
    const WPARAM at = MAKEWPARAM(1200, 790);
    EXPECT_TRUE(tray.Read(at, Version4(WM_RBUTTONDOWN)).has_value());
    EXPECT_FALSE(tray.Read(at, Version4(WM_RBUTTONUP)).has_value());
    EXPECT_FALSE(tray.Read(at, Version4(WM_CONTEXTMENU)).has_value());
    EXPECT_TRUE(tray.Read(at, Version4(WM_CONTEXTMENU)).has_value());  // then the menu key
    tray.Remove();
    EndLeavingNoQuit(window);
    ScriptedShell::current = nullptr;
}

TEST(TrayIcon, AsksForVersion4AndIsDrawnAgainAtANewScale) {
    ScriptedShell shell;
    ScriptedShell::current = &shell;
    NoEvents events;
    {
        ui::ProgramWindow window(&ScriptedShell::Notify);
        ASSERT_TRUE(window.Create(events));
        window.ShowTrayIcon();
        ASSERT_GE(shell.calls.size(), 2u);
        EXPECT_EQ(shell.calls[0].message, static_cast<DWORD>(NIM_ADD));
        // The version applies to an icon already in the tray, so this request can only follow the
        // add.
        EXPECT_EQ(shell.calls[1].message, static_cast<DWORD>(NIM_SETVERSION));
        EXPECT_EQ(shell.calls[1].version, static_cast<UINT>(NOTIFYICON_VERSION_4));

        // WM_DPICHANGED carries a pointer to a suggested rectangle, so a real one is passed even
        // though its size does not matter here.
        RECT suggested{0, 0, 0, 0};
        ::SendMessageW(window.hwnd(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                       reinterpret_cast<LPARAM>(&suggested));
        // A reference into the vector, valid only until another shell call is recorded; the checks
        // below make none.
        const ScriptedShell::Call& modify = shell.calls.back();
        EXPECT_EQ(modify.message, static_cast<DWORD>(NIM_MODIFY));
        // Equality, not a bit test: the redraw may change the picture and nothing else.
        EXPECT_EQ(modify.flags, static_cast<UINT>(NIF_ICON));
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(modify.icon, &info));
        BITMAP bitmap{};
        ::GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
        // At 144 DPI, 150 %, a small icon is 24 px wide instead of 16. The width is right for the
        // mask too, which in a black and white icon is double only in height.
        EXPECT_EQ(bitmap.bmWidth, ::GetSystemMetricsForDpi(SM_CXSMICON, 144));
        // GetIconInfo makes new bitmaps that the caller has to delete; the colour one is null for
        // a black and white icon.
        if (info.hbmColor) ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
        EndLeavingNoQuit(window);
    }
    ScriptedShell::current = nullptr;
}

// The tray's menu closed: with a command chosen, or by Esc (the program window still in front),
// or by a click on another window.
struct MenuEndCase {
    const char* name;
    // Returned from OnTrayMenu as the menu's result.
    bool chosen;
    bool clickedElsewhere;
    bool focusGivenBack;
};

void PrintTo(const MenuEndCase& c, std::ostream* out) {
    *out << c.name;
}

class TrayMenuEnd : public ::testing::TestWithParam<MenuEndCase> {};

TEST_P(TrayMenuEnd, GivesTheKeyboardBackToTheTrayOnlyAfterEsc) {
    const MenuEndCase& c = GetParam();
    ScriptedShell shell;
    ScriptedShell::current = &shell;
    // Opens the menu as the real one does, in front, and ends it as the case says.
    HWND elsewhere = ::CreateWindowExW(0, L"STATIC", L"elsewhere", WS_POPUP | WS_VISIBLE, 0, 0, 50,
                                       50, nullptr, nullptr, nullptr, nullptr);
    // Stands in for the menu: it only moves the foreground as closing the real one would, then
    // reports whether a command was chosen.
    struct MenuEvents final : NoEvents {
        const MenuEndCase* end = nullptr;
        HWND elsewhere = nullptr;
        HWND owner = nullptr;
        bool OnTrayMenu(Point) override {
            ::SetForegroundWindow(end->clickedElsewhere ? elsewhere : owner);
            return end->chosen;
        }
    } events;
    events.end = &c;
    events.elsewhere = elsewhere;
    {
        ui::ProgramWindow window(&ScriptedShell::Notify);
        ASSERT_TRUE(window.Create(events));
        // Known only once the window exists, and needed before the callback below runs OnTrayMenu.
        events.owner = window.hwnd();
        window.ShowTrayIcon();
        ::SendMessageW(window.hwnd(), ui::TrayIcon::kCallbackMessage, MAKEWPARAM(1180, 776),
                       Version4(WM_CONTEXTMENU));
        // The callback was sent, not posted, so the menu has already ended and any NIM_SETFOCUS is
        // on record.
        const std::vector<DWORD> messages = shell.Messages();
        const bool gaveFocus = std::find(messages.begin(), messages.end(),
                                         static_cast<DWORD>(NIM_SETFOCUS)) != messages.end();
        EXPECT_EQ(gaveFocus, c.focusGivenBack);
        EndLeavingNoQuit(window);
    }
    ::DestroyWindow(elsewhere);
    ScriptedShell::current = nullptr;
}

// Focus goes back only when both flags are false; a chosen command or a click elsewhere has
// already given the keyboard a new place.
INSTANTIATE_TEST_SUITE_P(Ends, TrayMenuEnd,
                         ::testing::Values(MenuEndCase{"Esc", false, false, true},
                                           MenuEndCase{"CommandChosen", true, false, false},
                                           MenuEndCase{"ClickElsewhere", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FilterCall {
    HWND window;
    UINT message;
    DWORD action;
};
// Serves RecordFilter as ScriptedShell::current serves Notify; it must be set before the window is
// created.
std::vector<FilterCall>* filterCalls = nullptr;

BOOL WINAPI RecordFilter(HWND window, UINT message, DWORD action, PCHANGEFILTERSTRUCT) {
    filterCalls->push_back({window, message, action});
    return TRUE;
}

TEST(ProgramWindow, LetsOnlyTheNewTaskbarsAnnouncementThroughFromLowerRights) {
    std::vector<FilterCall> calls;
    filterCalls = &calls;
    NoEvents events;
    ScriptedShell shell;
    ScriptedShell::current = &shell;
    {
        ui::ProgramWindow window(&ScriptedShell::Notify, &RecordFilter);
        ASSERT_TRUE(window.Create(events));
        // Exactly one change to the filter: a second message let through would fail here.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].window, window.hwnd());
        // Windows gives the same number for the same name throughout a session, so the test can
        // register the name itself and compare.
        EXPECT_EQ(calls[0].message, ::RegisterWindowMessageW(L"TaskbarCreated"));
        EXPECT_EQ(calls[0].action, static_cast<DWORD>(MSGFLT_ALLOW));
        EndLeavingNoQuit(window);
    }
    ScriptedShell::current = nullptr;
    filterCalls = nullptr;
}

}  // namespace
}  // namespace quillmere::testing
