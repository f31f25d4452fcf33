#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <thread>

#include "core/texts.h"
#include "core/utf16.h"
#include "icon_and_list.h"
#include "quillmere_session.h"
#include "ui/slot_control_ids.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;
using ui::SlotControl;

constexpr RECT kBrowserRect{150, 80, 950, 580};
constexpr wchar_t kPage[] = L"https://example.com/profiles?a=1&b=%22x%22";
// Blanks, a quote and Japanese: the name must reach the browser as it is written.
constexpr wchar_t kWorkProfile[] = L"仕事 \"A\" 用";
constexpr wchar_t kPrivateLabel[] = L"プライベート";

std::filesystem::path InstallChrome(const ProgramFolder& folder) {
    return folder.InstallBrowser(L"Google\\Chrome\\Application\\chrome.exe");
}

// Browser A in slot 0 (F1) is in front; slots 1 (F2) and 2 (F3) hold one Chromium-family
// browser, chrome.exe in a folder of its own, with two profiles given in Config.ini.
class TwoProfilesDesk : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::filesystem::path browserA = folder_.InstallBrowser(L"browserA.exe");
        chrome_ = InstallChrome(folder_);
        ASSERT_TRUE(folder_.WriteConfig(
            u"[ToBrowser0]\r\nExeName=" + ToU16(browserA) + u"\r\n[HotKey0]\r\nValue=112\r\n" +
            u"[ToBrowser1]\r\nExeName=" + ToU16(chrome_) +
            u"\r\nBrowserName=Chrome\r\nProfile=Profile 1\r\n[HotKey1]\r\nValue=113\r\n" +
            u"[ToBrowser2]\r\nExeName=" + ToU16(chrome_) + u"\r\nBrowserName=Chrome\r\nProfile=" +
            ToU16(std::wstring(kWorkProfile)) + u"\r\n[HotKey2]\r\nValue=114\r\n"));
        ASSERT_TRUE(desk_.Open(folder_, browserA, kBrowserRect, 15s));
        const auto a = WindowRect(desk_.BrowserWindow());
        ASSERT_TRUE(a.has_value());
        ASSERT_TRUE(XMovePointer(POINT{a->left + 250, a->top + 250}));
    }
    void TearDown() override {
        for (DWORD process : ProcessesRunning(chrome_)) TerminateProcessById(process);
        if (desk_.Started()) desk_.Run().EndSession();
    }

    // The pointer settles on the icon as a hand does until the hint names the held key's
    // browser (and shows `address`, when given: Wine hands a new clipboard to the other
    // processes a moment after it is set), leaving and coming back when Wine's lag swallowed its
    // arrival.
    bool PointUntilTheHintNames(const std::wstring& caption, const std::wstring& address = L"") {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const auto centre = desk_.Windows().IconCentre();
            if (!centre || !XGlidePointer(*centre, 6)) return false;
            for (const LONG dx : {1, 0, 1, 0}) {
                if (!XMovePointer(POINT{centre->x + dx, centre->y})) return false;
            }
            if (desk_.Windows().WaitForHint(
                    [&](const std::wstring& hint) {
                        return hint.ends_with(caption + L"で表示") &&
                               hint.find(address) != std::wstring::npos;
                    },
                    3s))
                return true;
            if (!XGlidePointer(POINT{centre->x - 150, centre->y + 250}, 6)) return false;
            WaitUntil([&] { return !desk_.Windows().HintShown(); }, 3s);
        }
        return false;
    }

    ProgramFolder folder_;
    std::filesystem::path chrome_;
    IconOnBrowser desk_;
};

struct ProfileCase {
    const wchar_t* keysym;
    WORD virtualKey;
    const wchar_t* profile;
};

class ProfileHandOff : public TwoProfilesDesk, public ::testing::WithParamInterface<ProfileCase> {};

// A click on the icon with the slot's hotkey held starts the browser on that profile: the
// profile switch and the address are two arguments, the address last.
TEST_P(ProfileHandOff, HotkeyClickStartsTheSlotsProfileWithTheAddressLast) {
    const ProfileCase& c = GetParam();
    ASSERT_TRUE(ShareClipboardText(kPage));
    HeldXKey key(c.keysym, c.virtualKey);
    ASSERT_TRUE(key.IsDown());
    ASSERT_TRUE(PointUntilTheHintNames(std::wstring(L"Chrome (") + c.profile + L")"))
        << WideToUtf8(desk_.Windows().HintText());
    SaveShot(std::wstring(L"profile-hint-") + c.keysym);
    ASSERT_TRUE(XLeftClickAt(*desk_.Windows().IconCentre()));

    const auto launch = WaitForLaunchRecord(
        LaunchLogOf(chrome_),
        [](const LaunchRecord& record) {
            return !record.args.empty() && record.args.back() == kPage;
        },
        20s);
    EXPECT_TRUE(key.Release());
    ASSERT_TRUE(launch.has_value());
    EXPECT_EQ(launch->args,
              (std::vector<std::wstring>{launch->args[0],
                                         std::wstring(L"--profile-directory=") + c.profile, kPage}))
        << WideToUtf8(launch->commandLine);
}

INSTANTIATE_TEST_SUITE_P(Profiles, ProfileHandOff,
                         ::testing::Values(ProfileCase{L"F2", VK_F2, L"Profile 1"},
                                           ProfileCase{L"F3", VK_F3, kWorkProfile}),
                         [](const auto& info) { return info.index == 0 ? "Profile1" : "Work"; });

// Long addresses on the hotkey road: the hint shortens a 20,000-unit address without keeping
// the program from answering, and the browser gets it whole; one too long for a command line is
// told, and nothing is started.
TEST_F(TwoProfilesDesk, ALongAddressHeldOnAHotkeyIsAnsweredAndHandedOverWhole) {
    const std::wstring page = L"https://example.com/long?q=" + std::wstring(20000, L'a');
    ASSERT_TRUE(WriteClipboardText(page));
    HeldXKey key(L"F2", VK_F2);
    ASSERT_TRUE(key.IsDown());
    ASSERT_TRUE(PointUntilTheHintNames(L"Chrome (Profile 1)", L"example.com/long"))
        << WideToUtf8(desk_.Windows().HintText());
    const auto icon = desk_.Windows().Icon();
    ASSERT_TRUE(icon.has_value());
    DWORD_PTR answer = 0;
    EXPECT_NE(::SendMessageTimeoutW(icon->handle, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer),
              0);
    ASSERT_TRUE(XLeftClickAt(*desk_.Windows().IconCentre()));
    const auto launch = WaitForLaunchRecord(
        LaunchLogOf(chrome_),
        [&](const LaunchRecord& record) {
            return !record.args.empty() && record.args.back() == page;
        },
        20s);
    EXPECT_TRUE(key.Release());
    ASSERT_TRUE(launch.has_value());
    EXPECT_EQ(launch->args[1], L"--profile-directory=Profile 1");
}

TEST_F(TwoProfilesDesk, AnAddressPastTheCommandLinesLimitIsToldAndStartsNothing) {
    const std::wstring page = L"https://example.org/q=" + std::wstring(33000, L'z');
    ASSERT_TRUE(WriteClipboardText(page));
    HeldXKey key(L"F2", VK_F2);
    ASSERT_TRUE(key.IsDown());
    ASSERT_TRUE(PointUntilTheHintNames(L"Chrome (Profile 1)", L"example.org/"))
        << WideToUtf8(desk_.Windows().HintText());
    ASSERT_TRUE(XLeftClickAt(*desk_.Windows().IconCentre()));
    const std::u16string told = Text(TextId::CommandLineTooLong);
    const auto box = desk_.Run().WaitForMessageBox(std::wstring(told.begin(), told.end()), 20s);
    EXPECT_TRUE(key.Release());
    ASSERT_TRUE(box.has_value());
    // The refusal comes before any start: once it shows, no start of this address can follow.
    for (const LaunchRecord& record : ReadLaunchLog(LaunchLogOf(chrome_)))
        EXPECT_EQ(record.commandLine.find(L"example.org"), std::wstring::npos);
    EXPECT_TRUE(DismissMessageBox(*box));
}

// ---- The settings window ---------------------------------------------------------------------

// Chrome alone in slot 0: the settings window opens at the start, and the user gives the slot a
// profile and a private window with the keyboard and the mouse.
TEST(ProfileInTheSettingsWindow, TypedProfileAndCheckedPrivateWindowAreWrittenOnClose) {
    ProgramFolder folder;
    const std::filesystem::path chrome = InstallChrome(folder);
    ASSERT_TRUE(folder.WriteConfig(u"[ToBrowser0]\r\nExeName=" + ToU16(chrome) +
                                   u"\r\nBrowserName=Chrome\r\n"));
    QuillmereRun run(folder);
    const auto request = run.WaitForRegisterRequest();
    ASSERT_TRUE(request.has_value());
    HWND window = request->settingsWindow.handle;
    HWND ok = ::GetDlgItem(request->box, IDOK);
    ASSERT_TRUE(ok && LeftClickAt(CenterOf(*WindowRect(ok))));
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindow(request->box) == FALSE; }, 10s));
    ASSERT_TRUE(BringToFront(window));
    const auto child = [window](SlotControl role) {
        return FindChildWindow(window, ui::SlotControlId(0, role));
    };
    HWND field = child(SlotControl::Options);
    HWND privateWindow = child(SlotControl::PrivateWindow);
    ASSERT_TRUE(field && privateWindow);
    EXPECT_EQ(ControlText(child(SlotControl::OptionsLabel)), L"プロファイル:");
    EXPECT_EQ(ControlText(privateWindow), kPrivateLabel);

    ASSERT_TRUE(LeftClickAt(CenterOf(*WindowRect(field))));
    ASSERT_TRUE(TypeText(kWorkProfile));
    ASSERT_TRUE(LeftClickAt(CenterOf(*WindowRect(privateWindow))));
    ASSERT_TRUE(WaitUntil(
        [&] {
            return ::SendMessageW(privateWindow, BM_GETCHECK, 0, 0) == BST_CHECKED &&
                   ControlText(field) == kWorkProfile;
        },
        10s));
    SaveShot(L"settings-slot-profile");

    // The close button in the window's own caption bar.
    const auto rect = WindowRect(window);
    const std::optional<FILETIME> written = LastWriteTime(folder.ConfigPath());
    ASSERT_TRUE(rect && LeftClickAt(POINT{rect->left + 710, rect->top + 13}));
    // The file is read once the window is put away and the program has replaced it: a read
    // while the program replaces the file would make the replacement fail under Wine.
    ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(window) != FALSE; }, 10s));
    ASSERT_TRUE(WaitForRewrite(folder.ConfigPath(), written, 10s));
    const std::optional<IniDocument> ini = folder.ReadConfig();
    ASSERT_TRUE(ini.has_value());
    EXPECT_EQ(ini->ReadString(u"ToBrowser0", u"Profile", u""), ToU16(std::wstring(kWorkProfile)));
    EXPECT_EQ(ini->ReadString(u"ToBrowser0", u"PrivateWindow", u""), u"1");
    EXPECT_EQ(ini->Find(u"ToBrowser0", u"Arguments"), std::nullopt);
    EXPECT_TRUE(run.EndSession());
}

}  // namespace
}  // namespace quillmere::testing
