// The program on a Windows whose UI language is English: this executable runs under an English
// Wine locale (see tests/kit/check-kit) and reads the English texts from the windows themselves.

#include <windows.h>
// The Windows headers below need windows.h before them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "icon_and_list.h"
#include "quillmere_session.h"
#include "rules_window_road.h"
#include "test_support.h"
#include "tray.h"
#include "whole_road.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;

// On Windows the UI language is the user's own, which the test kit cannot change: on a Japanese
// one this pass has nothing to see (e2e_tests sees the Japanese texts). Under Wine the run gives
// it an English locale, and a Japanese UI language there is the run's fault, which
// TheWineSessionIsAnEnglishWindows reports.
class OnAnEnglishWindowsOnly : public ::testing::Environment {
  public:
    void SetUp() override {
        if (!RunningUnderWine() && PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE)
            GTEST_SKIP() << "the Windows UI language is Japanese";
    }
};
[[maybe_unused]] const auto* const kOnAnEnglishWindowsOnly =
    ::testing::AddGlobalTestEnvironment(new OnAnEnglishWindowsOnly);

// The texts of the window's visible children, as a screen reader would find them.
std::set<std::wstring> ChildTexts(HWND window) {
    // A set loses the order of the children and merges equal texts, so callers can ask only
    // whether a text is there, not how often or where.
    std::set<std::wstring> texts;
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM context) -> BOOL {
            // Zeroed anew for each child, so one without text leaves an empty string and is
            // skipped below; a text longer than 511 characters is cut.
            wchar_t text[512] = {};
            ::GetWindowTextW(child, text, 512);
            // IsWindowVisible also looks at the parents: while the window itself is hidden, no
            // child counts and the set stays empty.
            if (text[0] != L'\0' && ::IsWindowVisible(child))
                reinterpret_cast<std::set<std::wstring>*>(context)->insert(text);
            // FALSE would end the enumeration at this child.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

// The README's pictures of the English windows, at whatever scaling the prefix has
// (scripts/readme-shots.sh runs this pass at 100 % and 150 %).
void SaveReadmeShot(const std::wstring& name, RECT area) {
    // 96 DPI is 100 %, so 144 DPI gives 144 * 100 / 96 = 150; the number keeps the pictures of
    // different scalings in separate files.
    const std::wstring scale = std::to_wstring(::GetDpiForSystem() * 100 / 96);
    std::filesystem::create_directories(ShotsFolder());
    // The margin is 8 pixels at every scaling: an area from (100, 100) to (300, 200) is saved as
    // (92, 92) to (308, 208).
    EXPECT_TRUE(
        SaveScreenshotPng(ShotsFolder() / (L"readme-en-" + scale + L"-" + name + L".png"),
                          RECT{area.left - 8, area.top - 8, area.right + 8, area.bottom + 8}));
}

// The title must match in full, and the process must match too, so a window of the same title in
// another program is not taken.
std::optional<WindowInfo> WaitForWindowOf(DWORD process, const std::wstring& title) {
    return WaitForTopLevelWindow(
        [&](const WindowInfo& w) {
            return w.processId == process && w.visible && w.title == title;
        },
        20s);
}

TEST(English, TheWineSessionIsAnEnglishWindows) {
    // PRIMARYLANGID drops the regional part, so this rules out Japanese in every variant but
    // accepts any other language; the next check asks for the English text itself.
    EXPECT_NE(PRIMARYLANGID(::GetUserDefaultUILanguage()), LANG_JAPANESE);
    EXPECT_EQ(ShownText(TextId::ProductName), L"Quillmere");
}

TEST(English, FirstStartAsksForTwoBrowsersInEnglishAndTheSettingsWindowReadsEnglish) {
    ProgramFolder folder;
    QuillmereRun run(folder);
    const auto request = run.WaitForRegisterRequest();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->settingsWindow.title, L"Quillmere settings");
    EXPECT_EQ(MessageBoxText(request->box),
              L"Register two or more browsers.\r\n"
              L"A browser already registered can be registered again.");
    SaveShot(L"english-first-start");
    ASSERT_TRUE(DismissMessageBox(request->box));

    // The last control the window makes is read once it is there.
    EXPECT_TRUE(WaitUntil(
        [&] { return ChildTexts(request->settingsWindow.handle).contains(L"Outside right"); }, 5s));
    const std::set<std::wstring> texts = ChildTexts(request->settingsWindow.handle);
    for (const wchar_t* expected :
         {L"Registered browsers", L"Add browser", L"Register", L"Delete", L"Name:",
          L"Program file:", L"Hotkey:", L"Change",
          L"Browser to switch to when no hotkey is pressed", L"Position of the icon on the browser",
          L"Inside", L"Outside left", L"Outside right"})
        EXPECT_TRUE(texts.contains(expected)) << ToU16(std::wstring(expected)).size();
    for (const std::wstring& text : texts)
        EXPECT_EQ(text.find(L"ブラウザ"), std::wstring::npos) << "a Japanese text is left";
    SaveShot(L"english-settings-window");
    ASSERT_TRUE(run.EndSession());
}

// The menu's English access keys reach their commands: A opens the About window, X ends the
// program.
TEST(English, MenuKeysOpenTheAboutWindowAndExit) {
    ProgramFolder folder;
    const auto a = folder.InstallBrowser(L"browserA.exe");
    const auto b = folder.InstallBrowser(L"browserB.exe");
    ASSERT_TRUE(folder.WriteConfig(u"[ToBrowser0]\r\nExeName=" + ToU16(a) +
                                   u"\r\n[ToBrowser1]\r\nExeName=" + ToU16(b) + u"\r\n"));
    QuillmereRun run(folder);
    ASSERT_TRUE(run.WaitForSettingsWindow().has_value());
    const DWORD id = run.Exe().Id();

    const auto menu = OpenMenuFromTray(id);
    ASSERT_TRUE(menu.has_value());
    ASSERT_TRUE(WaitUntilTheScreenSettles());
    SaveShot(L"english-icon-menu");
    if (const auto rect = WindowRect(*menu)) SaveReadmeShot(L"icon-menu", *rect);
    ASSERT_TRUE(PressKey('A'));
    const auto about = WaitForWindowOf(id, L"About Quillmere");
    ASSERT_TRUE(about.has_value());
    const HWND status = ::GetDlgItem(about->handle, 301);
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(WaitUntil(
        [&] {
            wchar_t text[256] = {};
            ::GetWindowTextW(status, text, 256);
            return std::wstring(text) == L"Cannot connect to the author's site." ||
                   std::wstring(text) == L"Checking for the latest version...";
        },
        10s));
    EXPECT_TRUE(ChildTexts(about->handle).contains(L"Quillmere"));
    SaveShot(L"english-about-window");
    if (const auto rect = WindowRect(about->handle)) SaveReadmeShot(L"about-window", *rect);

    ASSERT_TRUE(OpenMenuFromTray(id).has_value());
    ASSERT_TRUE(PressKey('X'));
    EXPECT_TRUE(run.Exe().WaitForExit(20s));
}

// The rules window's English texts, reached by the menu's English letter R, with the README's
// example rules typed in.
TEST(English, RulesWindowReadsEnglish) {
    ProgramFolder folder;
    const auto a = folder.InstallBrowser(L"browserA.exe");
    const auto b = folder.InstallBrowser(L"browserB.exe");
    ASSERT_TRUE(folder.WriteConfig(u"[ToBrowser0]\r\nExeName=" + ToU16(a) +
                                   u"\r\n[ToBrowser1]\r\nExeName=" + ToU16(b) + u"\r\n"));
    QuillmereRun run(folder);
    ASSERT_TRUE(run.WaitForSettingsWindow().has_value());
    const std::optional<HWND> window = OpenRulesWindowFromTheMenu(run.Exe().Id());
    ASSERT_TRUE(window.has_value());
    const std::set<std::wstring> texts = ChildTexts(*window);
    for (const wchar_t* expected : {L"&Add", L"&Edit", L"Move &up", L"&Try an address:"})
        EXPECT_TRUE(texts.contains(expected)) << WideToUtf8(expected);
    for (const std::wstring& text : texts)
        EXPECT_EQ(text.find(L"規則"), std::wstring::npos) << "a Japanese text is left";
    ASSERT_TRUE(TypeExampleRules(*window));
    ASSERT_TRUE(WaitUntilTheScreenSettles());
    SaveShot(L"english-rules-window");
    if (const auto rect = WindowRect(*window)) SaveReadmeShot(L"rules-window", *rect);
    ASSERT_TRUE(run.EndSession());
}

TEST(English, HintAndListReadEnglishAndTheCopyGestureHandsThePageOver) {
    WholeRoad road;
    ASSERT_TRUE(road.Open());
    const DWORD id = road.Run().Exe().Id();
    const auto icon = WaitForTopLevelWindow(
        [id](const WindowInfo& w) {
            return w.processId == id && w.visible && w.className == L"QuillmereIconWindow";
        },
        10s);
    ASSERT_TRUE(icon.has_value());
    IconAndList windows(id);

    // With an address at hand the hint names the browser without a hotkey, and the list opens.
    ASSERT_TRUE(ShareClipboardText(WholeRoad::kPage));
    ASSERT_TRUE(windows.PointAtTheIconUntilTheListOpens()) << WideToUtf8(windows.HintText());
    EXPECT_TRUE(windows.WaitForHint(
        [](const std::wstring& hint) {
            return hint.starts_with(L"Open \"example.com/") && hint.ends_with(L"in Browser 2");
        },
        5s))
        << WideToUtf8(windows.HintText());
    const std::vector<std::wstring> rows = windows.ListRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), L"Close this list");
    ASSERT_TRUE(WaitUntilTheScreenSettles());
    if (const auto list = windows.List()) {
        RECT both{};
        ::UnionRect(&both, &icon->rect, &list->rect);
        SaveReadmeShot(L"hint-and-list", both);
    }
    ASSERT_TRUE(PressKey(VK_ESCAPE));
    ASSERT_TRUE(WaitUntil([&] { return !windows.ListVisible(); }, 5s));
    ASSERT_TRUE(road.BringAToFront());

    ASSERT_TRUE(road.CopyGestureInA().has_value());
    ASSERT_TRUE(road.WaitForLaunches(WholeRoad::kSlotB, 1, 15s));
    EXPECT_TRUE(FindWindowByTitle(L"browserB - ", 10s).has_value());
    SaveShot(L"english-hand-off");
    ASSERT_EQ(road.Launches(WholeRoad::kSlotB).size(), 1u);
    EXPECT_EQ(road.Launches(WholeRoad::kSlotB)[0].args[1], WholeRoad::kPage);
}

}  // namespace
}  // namespace quillmere::testing
