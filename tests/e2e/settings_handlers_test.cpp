// The settings window's own handlers as a hand meets them: the caption bar's drag, its colours
// and buttons, the wheel over the panel list, the trip down to the tray and back, and the drawn
// choice of the browser used when no hotkey is held. Colours are read off the screen.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/utf16.h"
#include "icon_and_list.h"
#include "quillmere_session.h"
#include "tray.h"
#include "ui/slot_control_ids.h"
#include "whole_road.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;
using ui::SlotControl;

constexpr COLORREF kCaptionActive = RGB(159, 10, 10);
constexpr COLORREF kCaptionInactive = RGB(35, 21, 21);  // also the caption buttons at rest
constexpr COLORREF kCaptionButtonHot = RGB(83, 6, 6);
constexpr COLORREF kRegisteredText = RGB(255, 255, 255);
constexpr COLORREF kUnregisteredText = RGB(128, 128, 128);

// Points of the window at 96 DPI, from its top left corner (it has no frame). The caption
// points lie inside their areas but off what is drawn on them: the title, "?" and the cross.
constexpr POINT kCaptionBar{655, 15};
constexpr POINT kHelpCorner{671, 4};
constexpr POINT kCloseCorner{701, 4};
constexpr POINT kHelpButton{680, 13};
constexpr POINT kCloseButton{710, 13};
constexpr POINT kPanelList{360, 250};
constexpr POINT kNoHotKeyLabel{124, 511};  // the note above the choice, below the panel list
constexpr POINT kIconPosLabel{475, 558};
constexpr POINT kAwayFromTheCaption{600, 440};

constexpr int kSlotCount = 12;  // more panels than the list shows at once
constexpr int kFallbackSlot = 1;
// Left of the settings window, which opens in the middle of the screen.
constexpr RECT kBrowserRect{0, 0, 260, 420};

std::optional<COLORREF> PixelOf(const BgraImage& screen, POINT at) {
    const LONG x = at.x - ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const LONG y = at.y - ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    if (x < 0 || y < 0 || x >= static_cast<LONG>(screen.width) ||
        y >= static_cast<LONG>(screen.height))
        return std::nullopt;
    const std::uint8_t* bgra = &screen.pixels[(static_cast<std::size_t>(y) * screen.width + x) * 4];
    return RGB(bgra[2], bgra[1], bgra[0]);
}

std::optional<COLORREF> ScreenPixel(POINT at) {
    const auto screen = CaptureVirtualScreen();
    if (!screen) return std::nullopt;
    return PixelOf(*screen, at);
}

std::string Describe(std::optional<COLORREF> colour) {
    if (!colour) return "no pixel";
    return "RGB(" + std::to_string(GetRValue(*colour)) + "," + std::to_string(GetGValue(*colour)) +
           "," + std::to_string(GetBValue(*colour)) + ")";
}

// Pixels of `colour` in the screen rectangle.
int CountPixels(const BgraImage& screen, const RECT& area, COLORREF colour) {
    int count = 0;
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x)
            if (PixelOf(screen, POINT{x, y}) == colour) ++count;
    return count;
}

LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result))
        return -1;
    return static_cast<LRESULT>(result);
}

// Browsers A and B are registered in slots 0 and 1 (F1, F2) of twelve, B is the one used when
// no hotkey is held; the program starts with its settings window put away, and the test brings
// it back by the tray icon as a user does. A ReadMe lies beside the exe, as in the release.
class SettingsHandlers : public ::testing::Test {
  protected:
    void SetUp() override {
        browserA_ = folder_.InstallBrowser(L"browserA.exe");
        browserB_ = folder_.InstallBrowser(L"browserB.exe");
        ASSERT_TRUE(folder_.WriteConfig(
            u"[ToBrowser]\r\nCount=" + ToU16(std::to_wstring(kSlotCount)) +
            u"\r\n[ToBrowser0]\r\nExeName=" + ToU16(browserA_) +
            u"\r\nBrowserName=browserA\r\n[HotKey0]\r\nValue=112\r\nName=[F1]\r\n"
            u"[ToBrowser1]\r\nExeName=" +
            ToU16(browserB_) +
            u"\r\nBrowserName=browserB\r\n[HotKey1]\r\nValue=113\r\nName=[F2]\r\n"
            u"[NoHotKeyBrowser]\r\nID=" +
            ToU16(std::to_wstring(kFallbackSlot)) + u"\r\n"));
        const std::string readMe = "ReadMe\r\n";
        ASSERT_TRUE(WriteFileBytes(folder_.Path() / ShownText(TextId::ReadMe),
                                   std::as_bytes(std::span(readMe))));
        run_.emplace(folder_);
        const auto settings = run_->WaitForSettingsWindow();
        ASSERT_TRUE(settings.has_value());
        window_ = settings->handle;
        ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(window_) != FALSE; }, 20s));
        ASSERT_TRUE(RestoreByTheTrayIcon());
        ASSERT_TRUE(BringToFront(window_));
        ASSERT_TRUE(
            WaitUntil([&] { return SlotChild(kSlotCount - 1, SlotControl::SetBrowser); }, 10s));
        panelsTop_ = PanelsTop();
        ASSERT_TRUE(panelsTop_.has_value());
    }
    void TearDown() override {
        if (run_ && run_->Started()) run_->EndSession();
    }

    bool RestoreByTheTrayIcon() {
        const auto icon = WaitForTrayIcon(20s);
        return icon && XLeftClickAt(*icon) &&
               WaitUntil([&] { return ::IsIconic(window_) == FALSE && ::IsWindowVisible(window_); },
                         10s);
    }

    // Pixels at 96 DPI in the window's own.
    int Scale(int pixels) const {
        const UINT dpi = ::GetDpiForWindow(window_);
        return ::MulDiv(pixels, dpi ? static_cast<int>(dpi) : 96, 96);
    }
    // A point of the window given at 96 DPI from its top left corner, on the screen.
    POINT At(POINT designed) const {
        const RECT rect = WindowRect(window_).value_or(RECT{});
        return POINT{rect.left + Scale(designed.x), rect.top + Scale(designed.y)};
    }
    HWND Child(int id, const std::wstring& className = L"") const {
        return FindChildWindow(window_, id, className);
    }
    HWND SlotChild(int slot, SlotControl role) const {
        return Child(ui::SlotControlId(slot, role));
    }
    HWND Combo() const { return Child(0, L"ComboBox"); }
    // Where the first panel's register button is on the screen: it goes up as the list scrolls.
    std::optional<LONG> PanelsTop() const {
        const auto rect = WindowRect(SlotChild(0, SlotControl::SetBrowser));
        if (!rect) return std::nullopt;
        return rect->top;
    }
    // How far the panel list is scrolled down, as the panels show it.
    std::optional<LONG> Scrolled() const {
        const auto top = PanelsTop();
        if (!top || !panelsTop_) return std::nullopt;
        return *panelsTop_ - *top;
    }
    bool WaitForScrolled(LONG pixels) {
        return WaitUntil([&] { return Scrolled() == pixels; }, 5s);
    }
    bool WaitForPixel(POINT designed, COLORREF colour) {
        return WaitUntil([&] { return ScreenPixel(At(designed)) == colour; }, 5s, 100ms);
    }
    static std::wstring ComboItem(HWND combo, int index) {
        wchar_t text[256] = {};
        if (Ask(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index)) >= 256) return {};
        Ask(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        return text;
    }
    // The drop-down list of the choice, while it is open.
    std::optional<WindowInfo> DroppedList() {
        const DWORD process = run_->Exe().Id();
        for (const WindowInfo& w : ListTopLevelWindows())
            if (w.processId == process && w.className == L"ComboLBox" && w.visible) return w;
        return std::nullopt;
    }
    std::optional<WindowInfo> OpenTheChoice() {
        const auto combo = WindowRect(Combo());
        if (!combo || !XGlidePointer(CenterOf(*combo), 4) || !XLeftClickAt(CenterOf(*combo)))
            return std::nullopt;
        std::optional<WindowInfo> list;
        WaitUntil(
            [&] {
                list = DroppedList();
                return list.has_value();
            },
            5s);
        return list;
    }
    // Item `index` of the open list on the screen.
    std::optional<RECT> ItemRect(const WindowInfo& list, int index) const {
        const LRESULT height = Ask(Combo(), CB_GETITEMHEIGHT, 0);
        const LRESULT topIndex = Ask(list.handle, LB_GETTOPINDEX);
        RECT client{};
        POINT origin{0, 0};
        if (height <= 0 || topIndex < 0 || !::GetClientRect(list.handle, &client) ||
            !::ClientToScreen(list.handle, &origin))
            return std::nullopt;
        const LONG top = origin.y + static_cast<LONG>((index - topIndex) * height);
        return RECT{origin.x, top, origin.x + client.right, top + static_cast<LONG>(height)};
    }
    ProgramFolder folder_;
    std::filesystem::path browserA_;
    std::filesystem::path browserB_;
    std::optional<QuillmereRun> run_;
    HWND window_ = nullptr;
    std::optional<LONG> panelsTop_;
};

// A left press on the caption bar moves the window only once the pointer has gone more than
// five pixels sideways, however far it went up or down; the right button never moves it.
TEST_F(SettingsHandlers, CaptionDragMovesTheWindowOnlyPastFivePixelsSidewaysAndOnlyWithTheLeft) {
    const auto start = WindowRect(window_);
    ASSERT_TRUE(start.has_value());
    const RECT before = *start;
    const POINT press = At(POINT{500, 15});
    const auto stays = [&] {
        return HoldsThroughout(
            [&] {
                const auto now = WindowRect(window_);
                return now && ::EqualRect(&*now, &before);
            },
            400ms);
    };

    ASSERT_TRUE(XMovePointer(press));
    ASSERT_TRUE(XLeftButtonDown());
    ASSERT_TRUE(XGlidePointer(POINT{press.x, press.y + 60}, 10));
    EXPECT_TRUE(stays()) << "a purely vertical move moved the window";
    ASSERT_TRUE(XGlidePointer(POINT{press.x + 5, press.y + 60}, 5));
    EXPECT_TRUE(stays()) << "five pixels sideways moved the window";
    // Past five the system's move takes over and the window follows the pointer sideways.
    ASSERT_TRUE(XGlidePointer(POINT{press.x + 80, press.y + 60}, 15));
    const bool moved = WaitUntil(
        [&] {
            const auto now = WindowRect(window_);
            return now && now->left >= before.left + 60;
        },
        5s);
    ASSERT_TRUE(XLeftButtonUp());
    const RECT after = WindowRect(window_).value_or(RECT{});
    EXPECT_TRUE(moved) << "the window did not follow: left " << after.left << " from "
                       << before.left;
    EXPECT_LE(after.left, before.left + 80);
    EXPECT_EQ(after.top, before.top);  // the pointer went down before the move began
    EXPECT_EQ(after.right - after.left, before.right - before.left);

    const POINT rightPress = At(POINT{500, 15});
    ASSERT_TRUE(XMovePointer(rightPress));
    ASSERT_TRUE(XRightButtonDown());
    ASSERT_TRUE(XGlidePointer(POINT{rightPress.x + 80, rightPress.y}, 15));
    ASSERT_TRUE(XRightButtonUp());
    EXPECT_TRUE(HoldsThroughout(
        [&] {
            const RECT afterRight = WindowRect(window_).value_or(RECT{});
            return ::EqualRect(&afterRight, &after) != FALSE;
        },
        400ms))
        << "a right press moved the window";
}

// The caption bar is red while the program is active and dark while another program is in
// front; the help and close buttons darken under the pointer.
TEST_F(SettingsHandlers, CaptionColoursFollowTheActivationAndThePointer) {
    EXPECT_TRUE(WaitForPixel(kCaptionBar, kCaptionActive))
        << Describe(ScreenPixel(At(kCaptionBar)));

    struct Case {
        const char* pointer;
        POINT at;
        COLORREF help;
        COLORREF close;
    };
    const Case cases[] = {
        {"away", kAwayFromTheCaption, kCaptionInactive, kCaptionInactive},
        {"on help", kHelpButton, kCaptionButtonHot, kCaptionInactive},
        {"on close", kCloseButton, kCaptionInactive, kCaptionButtonHot},
        {"away again", kAwayFromTheCaption, kCaptionInactive, kCaptionInactive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        ASSERT_TRUE(XGlidePointer(At(c.at), 6));
        EXPECT_TRUE(WaitForPixel(kHelpCorner, c.help)) << Describe(ScreenPixel(At(kHelpCorner)));
        EXPECT_TRUE(WaitForPixel(kCloseCorner, c.close)) << Describe(ScreenPixel(At(kCloseCorner)));
        SaveShot(std::wstring(L"settings-caption-") + (c.pointer[0] == 'o' ? L"hot" : L"rest"));
    }

    // Another program in front, by a click into its window; a click on the caption comes back.
    auto browser = StartBrowserInFront(browserA_, L"https://example.com/a", L"browserA - ",
                                       kBrowserRect, folder_.Path());
    ASSERT_TRUE(browser.has_value());
    ASSERT_TRUE(XLeftClickAt(POINT{kBrowserRect.left + 130, kBrowserRect.top + 300}));
    EXPECT_TRUE(WaitForPixel(kCaptionBar, kCaptionInactive))
        << Describe(ScreenPixel(At(kCaptionBar)));
    SaveShot(L"settings-caption-inactive");
    ASSERT_TRUE(XLeftClickAt(At(POINT{500, 15})));
    EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == window_; }, 5s));
    EXPECT_TRUE(WaitForPixel(kCaptionBar, kCaptionActive))
        << Describe(ScreenPixel(At(kCaptionBar)));
}

// The help button has the shell open the ReadMe beside the exe, as a double click on it would.
TEST_F(SettingsHandlers, HelpButtonOpensTheReadMe) {
    const auto reader = folder_.InstallBrowser(L"reader.exe");
    // The test prefix has no editor for text files of its own.
    const FileAssociation association(L".txt", reader);
    const std::wstring readMe = (folder_.Path() / ShownText(TextId::ReadMe)).wstring();
    ASSERT_TRUE(XGlidePointer(At(kHelpButton), 6));
    ASSERT_TRUE(XLeftClickAt(At(kHelpButton)));
    const auto opened = WaitForLaunchRecord(
        LaunchLogOf(reader),
        [&](const LaunchRecord& record) {
            return record.argc == 2 && ::lstrcmpiW(record.args[1].c_str(), readMe.c_str()) == 0;
        },
        20s);
    SaveShot(L"settings-help");
    EXPECT_TRUE(opened.has_value()) << "the ReadMe was not opened";
    for (DWORD process : ProcessesRunning(reader)) TerminateProcessById(process);
}

// Each turn of the wheel over the panel list scrolls it by ten pixels, however large the turn
// and whatever part of a panel the pointer is on; over the controls below the list it does
// nothing.
TEST_F(SettingsHandlers, WheelScrollsThePanelListByTenPerTurnAndNothingBelowIt) {
    struct Turn {
        const char* where;
        POINT at;                            // in the window, at 96 DPI
        std::optional<SlotControl> control;  // or in the middle of this control of slot 2
        int delta;
        int step;  // what the list moves down by
    };
    const Turn turns[] = {
        {"list, one notch down", kPanelList, {}, -WHEEL_DELTA, 10},
        {"list, three notches down at once", kPanelList, {}, -3 * WHEEL_DELTA, 10},
        {"list, a fine turn down", kPanelList, {}, -1, 10},
        {"a name edit, a quarter notch down", {}, SlotControl::BrowserName, -30, 10},
        {"a path edit, two notches up at once", {}, SlotControl::ExeName, 2 * WHEEL_DELTA, -10},
        {"a hotkey edit, one notch down", {}, SlotControl::HotKey, -WHEEL_DELTA, 10},
        {"an options edit, one notch down", {}, SlotControl::Options, -WHEEL_DELTA, 10},
        {"a register button, one notch up", {}, SlotControl::SetBrowser, WHEEL_DELTA, -10},
        {"note below the list", kNoHotKeyLabel, {}, -WHEEL_DELTA, 0},
        {"icon position's label", kIconPosLabel, {}, WHEEL_DELTA, 0},
        {"list, a fine turn up", kPanelList, {}, 1, -10},
    };
    // A turn that does nothing shows only in the next one: each one is counted from the last.
    LONG expected = 0;
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.where);
        std::optional<POINT> at = At(turn.at);
        if (turn.control) {
            const auto rect = WindowRect(SlotChild(2, *turn.control));
            at = rect ? std::optional<POINT>(CenterOf(*rect)) : std::nullopt;
        }
        ASSERT_TRUE(at.has_value());
        ASSERT_TRUE(XGlidePointer(*at, 4));
        ASSERT_TRUE(TurnWheelAt(*at, turn.delta));
        expected += Scale(turn.step);
        EXPECT_TRUE(WaitForScrolled(expected)) << "scrolled " << Scrolled().value_or(-1);
        expected = Scrolled().value_or(expected);
    }
    EXPECT_EQ(Ask(Combo(), CB_GETCURSEL), kFallbackSlot);  // the turns below left the choice
    SaveShot(L"settings-wheel");
}

// Put away by its close button and brought back by the tray icon, the window shows its panel
// list from the top and the choices listed again with the names given meanwhile, the browser
// used when no hotkey is held chosen.
TEST_F(SettingsHandlers, RestoredFromTheTrayTheListIsAtTheTopAndTheChoicesAreListedAgain) {
    ASSERT_TRUE(XGlidePointer(At(kPanelList), 4));
    for (int turn = 1; turn <= 3; ++turn) {
        ASSERT_TRUE(TurnWheelAt(At(kPanelList), -WHEEL_DELTA));
        ASSERT_TRUE(WaitForScrolled(Scale(10 * turn))) << "scrolled " << Scrolled().value_or(-1);
    }

    // A new name for B, typed at the end of its name.
    const HWND name = SlotChild(kFallbackSlot, SlotControl::BrowserName);
    const auto nameRect = WindowRect(name);
    ASSERT_TRUE(nameRect.has_value());
    ASSERT_TRUE(LeftClickAt(CenterOf(*nameRect)));
    ASSERT_TRUE(PressKey(VK_END));
    ASSERT_TRUE(TypeText(L" Nightly"));
    ASSERT_TRUE(
        WaitUntil([&] { return ComboItem(Combo(), kFallbackSlot) == L"browserB Nightly"; }, 5s));

    ASSERT_TRUE(XGlidePointer(At(kCloseButton), 4));
    ASSERT_TRUE(XLeftClickAt(At(kCloseButton)));
    ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(window_) != FALSE; }, 10s));
    ASSERT_TRUE(RestoreByTheTrayIcon());

    EXPECT_TRUE(WaitForScrolled(0)) << "scrolled " << Scrolled().value_or(-1);
    const HWND combo = Combo();
    EXPECT_EQ(Ask(combo, CB_GETCOUNT), kSlotCount);
    EXPECT_EQ(ComboItem(combo, 0), L"browserA");
    EXPECT_EQ(ComboItem(combo, kFallbackSlot), L"browserB Nightly");
    EXPECT_EQ(Ask(combo, CB_GETCURSEL), kFallbackSlot);
    // Owned by the hidden program window, so the trip gave it no taskbar button.
    EXPECT_EQ((::GetWindowLongPtrW(window_, GWL_EXSTYLE) & WS_EX_APPWINDOW), 0);
    EXPECT_NE(::GetWindow(window_, GW_OWNER), nullptr);
    SaveShot(L"settings-restored");
}

// The open choice draws each browser's icon at 3, 4 and its name at 23, 3 in its item: white for
// a registered browser, grey for one that is not. An unregistered one cannot be chosen.
TEST_F(SettingsHandlers, ChoiceDrawsRegisteredNamesWhiteAndOthersGreyAndRefusesTheGreyOnes) {
    const auto list = OpenTheChoice();
    ASSERT_TRUE(list.has_value());
    // Away from the items, so the pointer's highlight lies only on the chosen one.
    ASSERT_TRUE(XMovePointer(At(kAwayFromTheCaption)));
    // Taken once the list has painted its items, the first one's name among them.
    std::optional<BgraImage> screen;
    const auto firstItem = ItemRect(*list, 0);
    ASSERT_TRUE(firstItem.has_value());
    ASSERT_TRUE(WaitUntil(
        [&] {
            screen = CaptureVirtualScreen();
            return screen && CountPixels(*screen, *firstItem, kRegisteredText) > 4;
        },
        5s, 100ms));
    SaveShot(L"settings-choice-open");

    struct Item {
        int slot;
        COLORREF text;
        COLORREF never;
    };
    const Item items[] = {
        {0, kRegisteredText, kUnregisteredText},
        {kFallbackSlot, kRegisteredText, kUnregisteredText},
        {2, kUnregisteredText, kRegisteredText},
        {5, kUnregisteredText, kRegisteredText},
    };
    for (const Item& item : items) {
        SCOPED_TRACE("slot " + std::to_string(item.slot));
        const auto r = ItemRect(*list, item.slot);
        ASSERT_TRUE(r.has_value());
        const LONG textLeft = r->left + Scale(23);
        const RECT text{textLeft, r->top + Scale(3), r->right, r->bottom};
        const RECT beforeText{r->left + Scale(19), r->top, textLeft, r->bottom};
        EXPECT_GT(CountPixels(*screen, text, item.text), 4);
        EXPECT_EQ(CountPixels(*screen, text, item.never), 0);
        EXPECT_EQ(CountPixels(*screen, beforeText, item.text), 0) << "text left of 23";
        // The icon fills its square at 3, 4 with more than the item's own colour; left of it
        // and above it lies only that colour.
        const COLORREF fill = *PixelOf(*screen, POINT{r->left + 1, r->top + 1});
        const RECT icon{r->left + Scale(3), r->top + Scale(4), r->left + Scale(19),
                        r->top + Scale(20)};
        const LONG iconArea = (icon.right - icon.left) * (icon.bottom - icon.top);
        EXPECT_LT(CountPixels(*screen, icon, fill), iconArea / 2);
        const RECT leftOfIcon{r->left, r->top, r->left + Scale(3), r->bottom};
        const RECT aboveIcon{r->left, r->top, textLeft, r->top + Scale(4)};
        EXPECT_EQ(CountPixels(*screen, leftOfIcon, fill),
                  (leftOfIcon.right - leftOfIcon.left) * (leftOfIcon.bottom - leftOfIcon.top));
        EXPECT_EQ(CountPixels(*screen, aboveIcon, fill),
                  (aboveIcon.right - aboveIcon.left) * (aboveIcon.bottom - aboveIcon.top));
    }

    // A registered browser is taken; an unregistered one snaps back to it.
    const HWND combo = Combo();
    const auto choose = [&](int slot) {
        const auto open = DroppedList() ? DroppedList() : OpenTheChoice();
        const auto r = open ? ItemRect(*open, slot) : std::nullopt;
        return r && XGlidePointer(CenterOf(*r), 4) && XLeftClickAt(CenterOf(*r)) &&
               WaitUntil([&] { return !DroppedList().has_value(); }, 5s);
    };
    ASSERT_TRUE(choose(0));
    EXPECT_TRUE(WaitUntil([&] { return Ask(combo, CB_GETCURSEL) == 0; }, 5s));
    ASSERT_TRUE(choose(4));
    // The choice is handled with the click that closed it: the grey one never shows as chosen.
    EXPECT_TRUE(HoldsThroughout([&] { return Ask(combo, CB_GETCURSEL) == 0; }, 500ms));
    SaveShot(L"settings-choice-refused");
}

// Another program taking the activation puts the browser list away: a click into the browser
// in front while the list is open.
TEST(SettingsHandlersDeactivation, AnotherProgramTakingTheActivationClosesTheList) {
    WriteClipboardText(L"no address yet");
    WholeRoad road;
    ASSERT_TRUE(road.Open());
    IconAndList windows(road.Run().Exe().Id());
    ASSERT_TRUE(WaitUntil([&] { return windows.IconVisible(); }, 15s));
    ASSERT_TRUE(ShareClipboardText(WholeRoad::kPage));
    ASSERT_TRUE(windows.PointAtTheIconUntilTheListOpens()) << WideToUtf8(windows.HintText());
    ASSERT_TRUE(WaitUntil([&] { return windows.ListHasTheKeyboard(); }, 5s));

    const auto a = WindowRect(road.WindowA());
    ASSERT_TRUE(a.has_value());
    ASSERT_TRUE(XLeftClickAt(POINT{a->left + 150, a->bottom - 100}));
    EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == road.WindowA(); }, 5s));
    EXPECT_TRUE(WaitUntil([&] { return !windows.ListVisible(); }, 5s));
    SaveShot(L"settings-deactivated-list-closed");
    EXPECT_TRUE(road.Run().EndSession());
}

}  // namespace
}  // namespace quillmere::testing
