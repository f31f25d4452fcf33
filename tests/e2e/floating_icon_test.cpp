#include <gtest/gtest.h>

#include <functional>

#include "core/geometry.h"
#include "fakebrowser_launch.h"
#include "icon_and_list.h"
#include "icon_road.h"
#include "link_handler.h"
#include "rules_window_road.h"
#include "whole_road.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;

constexpr wchar_t kF3[] = L"F3";
constexpr wchar_t kControl[] = L"Control_L";
constexpr wchar_t kLink[] = L"https://linked.example/article?id=7";
constexpr wchar_t kLinkTitle[] = L"Linked article";
// Slots as the list shows them: row 2 + 2 * slot.
constexpr int kRowOfA = 2;
constexpr int kRowOfB = 4;
constexpr int kRowOfC = 6;

bool StartsWith(const std::wstring& text, std::wstring_view head) {
    return text.starts_with(head);
}
bool EndsWith(const std::wstring& text, std::wstring_view tail) {
    return text.ends_with(tail);
}

// Every left press a fake browser's window received, page or address.
std::size_t ClicksReceivedBy(const std::filesystem::path& browser) {
    return ReadFileLines(fakebrowser::ClickLogPath(LaunchLogOf(browser)))
        .value_or(std::vector<std::string>{})
        .size();
}

// Pointing at the icon with an address at hand clicks nothing: not even when the browser in
// front changes as the pointer arrives, and the icon moves away from under it to the new one,
// leaving the pointer over the page of the browser it sat on.
TEST_F(IconRoad, PointingAsTheIconMovesAwaySendsNoClickToTheWindowBeneath) {
    const auto a = WindowRect(road_.WindowA());
    ASSERT_TRUE(a.has_value());
    // C lies 60 px below A: the icon's place on A stays over A's page when C comes to the front.
    const RECT cRect{a->left, a->top + 60, a->right, a->bottom + 60};
    const std::filesystem::path browserC = road_.Browser(WholeRoad::kSlotC);
    auto c = StartBrowserInFront(browserC, L"https://c.example/",
                                 browserC.stem().wstring() + L" - ", cRect, road_.Folder());
    ASSERT_TRUE(c.has_value());
    ASSERT_TRUE(windows_->WaitForIconAt(cRect.right - 280, cRect.top + 5, 15s));
    ASSERT_TRUE(road_.BringAToFront());
    ASSERT_TRUE(windows_->WaitForIconAt(iconLeft_, iconTop_, 15s));
    ASSERT_TRUE(PutOnTheClipboard(WholeRoad::kPage));
    const std::size_t clicksOnA = ClicksReceivedBy(road_.Browser(WholeRoad::kSlotA));
    const std::size_t clicksOnC = ClicksReceivedBy(browserC);

    // C comes to the front as the pointer arrives; the list the icon opens on the pointer's
    // arrival may take the front back from it, and C is brought up again, as a user would.
    const auto centre = windows_->IconCentre();
    ASSERT_TRUE(centre.has_value());
    ASSERT_TRUE(XGlidePointer(*centre, 6));
    ASSERT_TRUE(BringToFront(c->window));
    for (const LONG dx : {1, 0, 1, 0}) {  // the pointer settles where the icon was
        ASSERT_TRUE(XMovePointer(POINT{centre->x + dx, centre->y}));
    }
    ASSERT_TRUE(WaitUntil(
        [&] {
            return (::GetForegroundWindow() == c->window || BringToFront(c->window)) &&
                   windows_->WaitForIconAt(cRect.right - 280, cRect.top + 5, 1s);
        },
        15s));
    EXPECT_TRUE(HoldsThroughout(
        [&] {
            return ClicksReceivedBy(road_.Browser(WholeRoad::kSlotA)) == clicksOnA &&
                   ClicksReceivedBy(browserC) == clicksOnC;
        },
        1500ms));
    SaveShot(L"icon-moved-away-from-the-pointer");
    EXPECT_EQ(ClicksReceivedBy(road_.Browser(WholeRoad::kSlotA)), clicksOnA);
    EXPECT_EQ(ClicksReceivedBy(browserC), clicksOnC);
}

TEST_F(IconRoad, PointingWithAUrlNamesTheNoHotkeyBrowserAndOpensTheListInFront) {
    EXPECT_FALSE(windows_->List().has_value());  // made when it first opens
    ASSERT_TRUE(PutOnTheClipboard(WholeRoad::kPage));
    // "example.com/road?a=1&b=%22x%22" is too wide for the hint: it ends in "...".
    EXPECT_TRUE(PointUntilTheHint([](const std::wstring& hint) {
        return StartsWith(hint, L"\"example.com/") &&
               hint.find(L"...\"を\r\n") != std::wstring::npos &&
               EndsWith(hint, L"ブラウザ2で表示");
    })) << WideToUtf8(windows_->HintText());
    EXPECT_TRUE(windows_->TargetShown());
    ASSERT_TRUE(WaitUntil([&] { return windows_->ListHasTheKeyboard(); }, 5s));
    const std::vector<std::wstring> rows = windows_->ListRows();
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[0], L"この一覧を閉じる");
    EXPECT_EQ(rows[kRowOfB], L"ブラウザ2 F2");
    EXPECT_EQ(rows[8], L"ブラウザ4 [F4]");  // an empty slot, drawn in grey
    // Beside the icon, on its left, level with its top.
    const RECT list = windows_->List()->rect;
    EXPECT_EQ(list.right, iconLeft_);
    EXPECT_EQ(list.top, iconTop_);
    SaveShot(L"icon-pointing-opens-the-list");
    EXPECT_TRUE(road_.Launches(WholeRoad::kSlotB).empty());
}

TEST_F(IconRoad, PointingWithoutAUrlShowsOnlyTheProductName) {
    // The acceptance rule is case-sensitive: the clipboard's scheme in capitals is no URL.
    EXPECT_TRUE(PointUntilTheHint([](const std::wstring& hint) { return hint == L"クイルメア"; }))
        << WideToUtf8(windows_->HintText()) << " shown " << windows_->HintShown();
    EXPECT_TRUE(HoldsThroughout(
        [&] { return !windows_->ListVisible() && !windows_->TargetShown(); }, 600ms));
    EXPECT_FALSE(windows_->ListVisible());
    EXPECT_FALSE(windows_->TargetShown());
    SaveShot(L"icon-pointing-idle-hint");
}

TEST_F(IconRoad, ClickWithF3HeldHandsTheClipboardUrlToSlot2) {
    ASSERT_TRUE(PutOnTheClipboard(WholeRoad::kPage));
    HeldXKey f3(kF3, VK_F3);
    ASSERT_TRUE(f3.IsDown());
    ASSERT_TRUE(PointUntilTheHint([](const std::wstring& hint) {
        return EndsWith(hint, L"ブラウザ3で表示");
    })) << WideToUtf8(windows_->HintText());
    EXPECT_FALSE(windows_->ListVisible());
    SaveShot(L"icon-pointing-with-f3");

    ASSERT_TRUE(XLeftClickAt(*windows_->IconCentre()));
    EXPECT_TRUE(StartedWith(WholeRoad::kSlotC, WholeRoad::kPage));
    EXPECT_TRUE(WaitUntil([&] { return road_.IsAMinimised(); }, 5s));
    EXPECT_TRUE(f3.Release());
    EXPECT_TRUE(road_.Launches(WholeRoad::kSlotB).empty());
}

TEST_F(IconRoad, PickInTheListHandsTheUrlToThatBrowser) {
    OpenTheListByPointing();
    ClickRow(kRowOfC);
    EXPECT_TRUE(StartedWith(WholeRoad::kSlotC, WholeRoad::kPage));
    EXPECT_TRUE(WaitUntil([&] { return !windows_->ListVisible(); }, 5s));
    EXPECT_TRUE(WaitUntil([&] { return road_.IsAMinimised(); }, 5s));
    EXPECT_TRUE(road_.Launches(WholeRoad::kSlotB).empty());
}

TEST_F(IconRoad, CtrlClickOnARowMakesItTheNoHotkeyBrowserInConfigIniAtOnce) {
    OpenTheListByPointing();
    const auto row = windows_->ListRowCentre(kRowOfC);
    ASSERT_TRUE(row.has_value());
    ASSERT_TRUE(XGlidePointer(*row, 6));
    {
        HeldXKey control(kControl, VK_CONTROL);
        ASSERT_TRUE(control.IsDown());
        ASSERT_TRUE(XLeftClickAt(*row));
        EXPECT_TRUE(WaitUntil(
            [&] {
                const auto config = road_.ReadConfig();
                return config &&
                       config->ReadInteger(u"NoHotKeyBrowser", u"ID", -1) == WholeRoad::kSlotC;
            },
            5s));
    }
    EXPECT_TRUE(WaitUntil([&] { return !windows_->ListVisible(); }, 5s));
    EXPECT_TRUE(HoldsThroughout([&] { return road_.Launches(WholeRoad::kSlotC).empty(); }, 1000ms));
    EXPECT_TRUE(road_.Launches(WholeRoad::kSlotC).empty());
    EXPECT_FALSE(road_.IsAMinimised());

    // Pointing again names the new no-hotkey browser.
    ASSERT_TRUE(road_.BringAToFront());
    ASSERT_TRUE(XMovePointer(POINT{iconLeft_ - 200, iconTop_ + 200}));
    EXPECT_TRUE(PointUntilTheHint([](const std::wstring& hint) {
        return EndsWith(hint, L"ブラウザ3で表示");
    })) << WideToUtf8(windows_->HintText());
}

TEST_F(IconRoad, DraggingTheIconLeftMovesItAndTheTrackerKeepsTheNewMargin) {
    ASSERT_TRUE(PutOnTheClipboard(L"no address here"));
    PointAtTheIcon();
    const POINT start = *windows_->IconCentre();
    ASSERT_TRUE(XLeftButtonDown());
    ASSERT_TRUE(XGlidePointer(POINT{start.x - 100, start.y}, 20));
    ASSERT_TRUE(XLeftButtonUp());

    // The tick puts it 380 pixels from A's right edge, and keeps it there.
    EXPECT_TRUE(windows_->WaitForIconAt(iconLeft_ - 100, iconTop_, 5s))
        << windows_->Icon()->rect.left << " " << windows_->Icon()->rect.top;
    EXPECT_TRUE(HoldsThroughout(
        [&] {
            const auto icon = windows_->Icon();
            return icon && icon->rect.left == iconLeft_ - 100 && icon->rect.top == iconTop_;
        },
        1000ms));
    EXPECT_EQ(windows_->Icon()->rect.left, iconLeft_ - 100);
    EXPECT_EQ(windows_->Icon()->rect.top, iconTop_);
    EXPECT_EQ(::GetForegroundWindow(), road_.WindowA());  // the browser keeps the keyboard
    SaveShot(L"icon-dragged-100-left");
    EXPECT_TRUE(road_.Launches(WholeRoad::kSlotB).empty());
}

// The session ends while the user still holds the icon: the system's move loop runs, and the
// program must end all the same.
TEST_F(IconRoad, TheProgramEndsWithTheSessionWhileTheIconIsBeingDragged) {
    ASSERT_TRUE(PutOnTheClipboard(L"no address here"));
    PointAtTheIcon();
    const POINT start = *windows_->IconCentre();
    ASSERT_TRUE(XLeftButtonDown());
    ASSERT_TRUE(XGlidePointer(POINT{start.x - 60, start.y}, 10));
    // The icon follows the pointer: the move loop has the button.
    ASSERT_TRUE(WaitUntil([&] { return windows_->Icon()->rect.left < iconLeft_ - 20; }, 5s));

    EXPECT_TRUE(road_.Run().EndSession());
    EXPECT_EQ(road_.Run().Exe().ExitCode(), std::optional<DWORD>{0});
    ASSERT_TRUE(XLeftButtonUp());
}

class LinkDrop : public IconRoad {
  protected:
    LinkDrop() : IconRoad({.linkInA = kLink, .linkTitleInA = kLinkTitle}) {}

    // Presses on the link in A's page and drags it onto the icon.
    void DragTheLinkOntoTheIcon() {
        const auto link = road_.LinkInA();
        const auto icon = windows_->IconCentre();
        ASSERT_TRUE(link && icon);
        ASSERT_TRUE(XGlidePointer(*link, 4));
        ASSERT_TRUE(XLeftButtonDown());
        ASSERT_TRUE(XGlidePointer(POINT{link->x + 20, link->y - 20}, 4));
        ASSERT_TRUE(XGlidePointer(*icon, 20));
    }
    std::vector<std::string> Drags() {
        return ReadFileLines(
                   fakebrowser::DragLogPath(LaunchLogOf(road_.Browser(WholeRoad::kSlotA))))
            .value_or(std::vector<std::string>{});
    }
};

TEST_F(LinkDrop, WithAHotkeyHeldTheLinkIsHandedOverAtOnce) {
    HeldXKey f3(kF3, VK_F3);
    ASSERT_TRUE(f3.IsDown());
    DragTheLinkOntoTheIcon();
    EXPECT_TRUE(windows_->WaitForHint(
        [](const std::wstring& hint) { return hint == L"\"Linked article\"を\r\nブラウザ3で表示"; },
        5s))
        << WideToUtf8(windows_->HintText());
    SaveShot(L"icon-link-dragged-with-f3");
    ASSERT_TRUE(XLeftButtonUp());

    EXPECT_TRUE(StartedWith(WholeRoad::kSlotC, kLink));
    EXPECT_TRUE(f3.Release());
    EXPECT_TRUE(WaitUntil([&] { return Drags().size() == 1; }, 10s));
    EXPECT_EQ(Drags(), (std::vector<std::string>{"effect=1"}));  // copied
    EXPECT_FALSE(windows_->ListVisible());
}

TEST_F(LinkDrop, WithoutAHotkeyTheLinkWaitsForThePickInTheList) {
    DragTheLinkOntoTheIcon();
    // Nobody is named while no hotkey is held.
    EXPECT_TRUE(HoldsThroughout([&] { return !windows_->TargetShown(); }, 500ms));
    ASSERT_TRUE(XLeftButtonUp());

    ASSERT_TRUE(WaitUntil([&] { return windows_->ListVisible(); }, 5s));
    SaveShot(L"icon-link-dropped-list-waits");
    EXPECT_TRUE(HoldsThroughout([&] { return road_.Launches(WholeRoad::kSlotB).empty(); }, 500ms));
    ClickRow(kRowOfB);
    EXPECT_TRUE(StartedWith(WholeRoad::kSlotB, kLink));
}

}  // namespace
}  // namespace quillmere::testing

namespace quillmere::testing {
namespace {

// The pictures the README shows, at whatever scaling the prefix has (scripts/readme-shots.sh
// runs this at 100 % and 150 %): the idle hint, the composed hint, and the list with its grey
// empty slots and the no-hotkey browser in green.
class ReadmeShots : public IconRoad {
  protected:
    static std::wstring Scale() { return std::to_wstring(::GetDpiForSystem() * 100 / 96); }
    static RECT Around(RECT area, LONG margin) {
        return RECT{area.left - margin, area.top - margin, area.right + margin,
                    area.bottom + margin};
    }
    static RECT Union(const RECT& a, const RECT& b) {
        RECT both{};
        ::UnionRect(&both, &a, &b);
        return both;
    }
    void Save(const std::wstring& name, const RECT& area) {
        std::filesystem::create_directories(ShotsFolder());
        EXPECT_TRUE(SaveScreenshotPng(
            ShotsFolder() / (L"readme-" + Scale() + L"-" + name + L".png"), area));
    }
};

TEST_F(ReadmeShots, IdleHintComposedHintAndTheList) {
    ASSERT_TRUE(PutOnTheClipboard(L"no address"));
    ASSERT_TRUE(PointUntilTheHint([](const std::wstring& hint) { return hint == L"クイルメア"; }));
    ASSERT_TRUE(WaitUntilTheScreenSettles());
    Save(L"idle-hint", Around(windows_->Icon()->rect, 12));

    const auto a = WindowRect(road_.WindowA());
    ASSERT_TRUE(XGlidePointer(POINT{a->left + 250, a->top + 250}, 6));
    ASSERT_TRUE(WaitUntil([&] { return !windows_->HintShown(); }, 5s));
    OpenTheListByPointing();
    ASSERT_TRUE(windows_->WaitForHint(
        [](const std::wstring& hint) { return hint.ends_with(L"ブラウザ2で表示"); }, 5s));
    ASSERT_TRUE(WaitUntilTheScreenSettles());
    const RECT icon = windows_->Icon()->rect;
    Save(L"composed-hint", Around(icon, 12));
    Save(L"hint-and-list", Around(Union(icon, windows_->List()->rect), 12));
}

// A link clicked in a mail program, the prefix's https command pointing at Quillmere as the
// user's choice in Default apps would: the list opens at the pointer, its first line the address.
TEST_F(ReadmeShots, TheListOpenedForALink) {
    constexpr wchar_t kMailLink[] = L"https://example.com/newsletter/2027/january?utm=mail";
    LinkHandler association(road_.Folder() / L"Quillmere.exe");
    ASSERT_TRUE(association.Pointed());
    auto driver = Process::Launch(L"\"" + (BinFolder() / L"helpers" / L"driver.exe").wstring() +
                                  L"\" open \"" + kMailLink + L"\"");
    ASSERT_TRUE(driver.has_value());
    ASSERT_TRUE(driver->WaitForExit(20s));
    ASSERT_EQ(driver->ExitCode(), 0u);

    const auto listShows = [&](std::wstring_view shown) {
        if (!windows_->ListVisible() || !windows_->ListHasTheKeyboard()) return false;
        std::wstring texts;
        for (const std::wstring& row : windows_->ListRows()) texts += row + L"\n";
        for (HWND child = ::GetWindow(windows_->List()->handle, GW_CHILD); child;
             child = ::GetWindow(child, GW_HWNDNEXT))
            texts += ControlText(child) + L"\n";
        return texts.find(shown) != std::wstring::npos;
    };
    ASSERT_TRUE(WaitUntil([&] { return listShows(L"example.com/newsletter"); }, 20s));
    ASSERT_TRUE(WaitUntilTheScreenSettles());
    Save(L"link-list", Around(windows_->List()->rect, 12));

    ASSERT_TRUE(PressKey(VK_ESCAPE));
    EXPECT_TRUE(WaitUntil([&] { return !windows_->ListVisible(); }, 10s));
}

// The rules window with three rules typed in and an address in its test line, whose winning rule
// is drawn highlighted.
TEST_F(ReadmeShots, TheRulesWindow) {
    const std::optional<HWND> window = OpenRulesWindowFromTheMenu(road_.Run().Exe().Id());
    ASSERT_TRUE(window.has_value());
    ASSERT_TRUE(TypeExampleRules(*window));
    ASSERT_TRUE(WaitUntilTheScreenSettles());
    const auto rect = WindowRect(*window);
    ASSERT_TRUE(rect.has_value());
    Save(L"rules-window", Around(*rect, 12));
    ASSERT_TRUE(PressKey(VK_ESCAPE));
}

}  // namespace
}  // namespace quillmere::testing
