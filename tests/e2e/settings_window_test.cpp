#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "core/utf16.h"
#include "quillmere_session.h"
#include "ui/slot_control_ids.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;
using ui::SlotControl;

const std::wstring kRegisterPrompt =
    L"このダイアログを閉じてから30秒以内に登録したいブラウザのウィンドウを最前面にしてください。";
const std::wstring kHotkeyPrompt =
    L"このダイアログを閉じてから10秒以内に設定したいキーを押してください。\r\n"
    L"[Ctrl]キーと[無変換]キーは設定できません。";
const std::wstring kAlreadyRegistered = L"このブラウザはすでに登録されています。";
constexpr RECT kBrowserRect{520, 120, 1180, 520};

// Quillmere started with browser A in slot 0 only, so its settings window opens at the start;
// browser B and a program named explorer.exe are installed beside it.
class SettingsWindowRun : public ::testing::Test {
  protected:
    void SetUp() override {
        browserA_ = folder_.InstallBrowser(L"browserA.exe");
        browserB_ = folder_.InstallBrowser(L"browserB.exe");
        ASSERT_TRUE(folder_.WriteConfig(u"[ToBrowser0]\r\nExeName=" + ToU16(browserA_) + u"\r\n"));
        run_.emplace(folder_);
        const auto request = run_->WaitForRegisterRequest();
        ASSERT_TRUE(request.has_value());
        window_ = request->settingsWindow.handle;
        ASSERT_TRUE(ClickButtonOf(request->box, IDOK));
        ASSERT_TRUE(BringToFront(window_));
    }
    void TearDown() override {
        if (run_ && run_->Started()) run_->EndSession();
    }

    HWND Child(int id, const std::wstring& text = L"") const {
        return FindChildWindow(window_, id, {}, text);
    }
    HWND SlotChild(int slot, SlotControl role) const {
        return Child(ui::SlotControlId(slot, role));
    }
    static bool Click(HWND control) {
        const auto rect = WindowRect(control);
        return control && rect && LeftClickAt(CenterOf(*rect));
    }
    static bool ClickButtonOf(HWND box, int id) {
        HWND button = ::GetDlgItem(box, id);
        return Click(button) && WaitUntil([box] { return ::IsWindow(box) == FALSE; }, 10s);
    }
    // Waits for the box with `text` and answers it by clicking its button.
    bool Answer(const std::wstring& text, int button = IDOK) {
        const auto box = run_->WaitForMessageBox(text, 20s);
        return box && ClickButtonOf(*box, button);
    }
    // The slot's register button, the instruction box closed with OK, and the capture runs.
    bool PressRegister(int slot) {
        return Click(SlotChild(slot, SlotControl::SetBrowser)) && Answer(kRegisterPrompt);
    }
    bool WaitForText(HWND control, const std::wstring& text) {
        return WaitUntil([&] { return ControlText(control) == text; }, 15s);
    }
    // When Config.ini was last written, taken before the action that writes it again.
    std::optional<FILETIME> ConfigWritten() const { return LastWriteTime(folder_.ConfigPath()); }
    // Config.ini once the program has replaced it since `before`, with the change in the window
    // too. A read while the program replaces the file would make the replacement fail under
    // Wine, which is the test's doing, not the program's.
    std::optional<IniDocument> ConfigOnceWritten(const std::optional<FILETIME>& before,
                                                 const std::function<bool()>& windowShowsIt) {
        if (!WaitUntil(windowShowsIt, 10s)) return std::nullopt;
        if (!WaitForRewrite(folder_.ConfigPath(), before, 10s)) return std::nullopt;
        return folder_.ReadConfig();
    }
    // The close button in the window's own caption bar, clicked as a person would.
    bool ClickCloseButton() {
        const auto rect = WindowRect(window_);
        return rect && XLeftClickAt(POINT{rect->left + 710, rect->top + 13});
    }

    ProgramFolder folder_;
    std::filesystem::path browserA_;
    std::filesystem::path browserB_;
    std::optional<QuillmereRun> run_;
    HWND window_ = nullptr;
};

// The caption's buttons are drawn by the window itself; their hints come up all the same when
// the pointer rests on them, and go when it leaves.
TEST_F(SettingsWindowRun, CaptionButtonHintComesUpUnderThePointer) {
    const auto rect = WindowRect(window_);
    ASSERT_TRUE(rect.has_value());
    const DWORD process = run_->Exe().Id();
    const auto visibleHint = [&]() -> std::optional<WindowInfo> {
        for (const WindowInfo& w : ListTopLevelWindows())
            if (w.processId == process && w.className == L"tooltips_class32" && w.visible) return w;
        return std::nullopt;
    };
    ASSERT_TRUE(XMovePointer(POINT{rect->left + 600, rect->top + 60}));
    EXPECT_FALSE(visibleHint().has_value());

    const POINT close{rect->left + 710, rect->top + 13};
    ASSERT_TRUE(XGlidePointer(close, 6));
    ASSERT_TRUE(XMovePointer(POINT{close.x + 1, close.y}));
    ASSERT_TRUE(WaitUntil([&] { return visibleHint().has_value(); }, 5s));
    // Below the pointer, as hints are.
    const RECT hint = visibleHint()->rect;
    EXPECT_GE(hint.top, close.y);
    EXPECT_LE(hint.top, close.y + 60);
    SaveShot(L"settings-caption-hint");

    ASSERT_TRUE(XGlidePointer(POINT{rect->left + 600, rect->top + 60}, 6));
    EXPECT_TRUE(WaitUntil([&] { return !visibleHint().has_value(); }, 5s));
}

TEST_F(SettingsWindowRun, RegistersTheBrowserBroughtToTheFrontOnceAndPassesOverTheShell) {
    const auto explorer = folder_.InstallBrowser(L"explorer.exe");
    ASSERT_TRUE(PressRegister(1));

    // The shell's process in front is passed over; the capture goes on.
    auto shell = StartBrowserInFront(explorer, L"https://example.com/shell", L"explorer - ",
                                     kBrowserRect, folder_.Path());
    ASSERT_TRUE(shell.has_value());
    // Several ticks with it in front.
    EXPECT_TRUE(HoldsThroughout(
        [&] { return ControlText(SlotChild(1, SlotControl::ExeName)).empty(); }, 1500ms));

    auto browser = StartBrowserInFront(browserB_, L"https://example.com/b", L"browserB - ",
                                       kBrowserRect, folder_.Path());
    ASSERT_TRUE(browser.has_value());
    ASSERT_TRUE(WaitForText(SlotChild(1, SlotControl::ExeName), browserB_.wstring()));
    EXPECT_EQ(ControlText(SlotChild(1, SlotControl::BrowserName)), L"browserB");
    EXPECT_TRUE(
        WaitUntil([&] { return std::filesystem::exists(folder_.DataPath(L"Browser1.ico")); }, 5s));
    ASSERT_TRUE(BringToFront(window_));
    SaveShot(L"settings-registered");

    // The same browser again, for another slot: refused with the message, the slot stays empty.
    ASSERT_TRUE(PressRegister(2));
    ASSERT_TRUE(BringToFront(browser->window));
    ASSERT_TRUE(Answer(kAlreadyRegistered));
    EXPECT_EQ(ControlText(SlotChild(2, SlotControl::ExeName)), L"");

    // The close button saves the slots.
    ASSERT_TRUE(BringToFront(window_));
    const auto closed = ConfigWritten();
    ASSERT_TRUE(ClickCloseButton());
    const auto ini = ConfigOnceWritten(closed, [&] { return ::IsIconic(window_) != FALSE; });
    ASSERT_TRUE(ini.has_value());
    EXPECT_EQ(ini->ReadString(u"ToBrowser1", u"ExeName", u""), ToU16(browserB_));
    EXPECT_EQ(ini->ReadString(u"ToBrowser1", u"BrowserName", u""), u"browserB");
    EXPECT_EQ(ini->ReadString(u"ToBrowser2", u"ExeName", u""), u"");
}

TEST_F(SettingsWindowRun, HotkeyTakesF9AtOnceAndRefusesCtrlAndADuplicate) {
    const auto started = ConfigWritten();
    ASSERT_TRUE(Click(SlotChild(0, SlotControl::ChangeHotKey)));
    ASSERT_TRUE(Answer(kHotkeyPrompt));
    ASSERT_TRUE(PressKey(VK_F9));
    auto ini = ConfigOnceWritten(
        started, [&] { return ControlText(SlotChild(0, SlotControl::HotKey)) == L"[F9]"; });
    ASSERT_TRUE(ini.has_value());
    EXPECT_EQ(ini->ReadInteger(u"HotKey0", u"Value", 0), VK_F9);
    EXPECT_EQ(ini->ReadString(u"HotKey0", u"Name", u""), u"[F9]");

    ASSERT_TRUE(Click(SlotChild(1, SlotControl::ChangeHotKey)));
    ASSERT_TRUE(Answer(kHotkeyPrompt));
    ASSERT_TRUE(PressKey(VK_CONTROL));
    ASSERT_TRUE(Answer(L"[Ctrl]キーは設定できません。"));
    // Still within the ten seconds: the next key counts, and F9 is slot 1's already.
    ASSERT_TRUE(Click(SlotChild(1, SlotControl::HotKey)));
    ASSERT_TRUE(PressKey(VK_F9));
    ASSERT_TRUE(Answer(L"[F9]は既に登録されています。"));
    EXPECT_EQ(ControlText(SlotChild(1, SlotControl::HotKey)), L"[F2]");

    // The icon position is stored as soon as it is chosen.
    HWND outsideLeft = Child(0, L"外部左");
    const auto refused = ConfigWritten();
    ASSERT_TRUE(Click(outsideLeft));
    ini = ConfigOnceWritten(refused, [&] {
        DWORD_PTR state = 0;
        return ::SendMessageTimeoutW(outsideLeft, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000,
                                     &state) &&
               state == BST_CHECKED;
    });
    ASSERT_TRUE(ini.has_value());
    EXPECT_EQ(ini->ReadInteger(u"IconPosMode", u"Value", 0), 1);
    EXPECT_FALSE(ini->Find(u"HotKey1", u"Value").has_value());  // the refused keys wrote nothing
    SaveShot(L"settings-hotkey");

    // A press on the close button dragged off it before the release puts nothing away. The
    // hand goes through the X server, which tells where the pointer was at the release.
    const auto rect = WindowRect(window_);
    ASSERT_TRUE(rect.has_value());
    ASSERT_TRUE(XMovePointer(POINT{rect->left + 710, rect->top + 13}));
    ASSERT_TRUE(XLeftButtonDown());
    ASSERT_TRUE(XGlidePointer(POINT{rect->left + 600, rect->top + 60}, 6));
    ASSERT_TRUE(XLeftButtonUp());
    EXPECT_TRUE(HoldsThroughout([&] { return ::IsIconic(window_) == FALSE; }, 1s));
}

TEST_F(SettingsWindowRun,
       AddedSlotsAreStoredAtOnceAndGoAgainWhenEmptiedAndTheCloseButtonWaitsForAHotkey) {
    const auto started = ConfigWritten();
    ASSERT_TRUE(Click(Child(0, L"追加登録")));
    const auto added = ConfigOnceWritten(
        started, [&] { return SlotChild(7, SlotControl::SetBrowser) != nullptr; });
    ASSERT_TRUE(added.has_value());
    EXPECT_EQ(added->ReadInteger(u"ToBrowser", u"Count", 0), 8);
    EXPECT_EQ(ControlText(SlotChild(6, SlotControl::HotKey)), L"");
    SaveShot(L"settings-added");

    // A browser registered in the new slot has no hotkey yet: the window will not close.
    ASSERT_TRUE(PressRegister(6));
    auto browser = StartBrowserInFront(browserB_, L"https://example.com/b", L"browserB - ",
                                       kBrowserRect, folder_.Path());
    ASSERT_TRUE(browser.has_value());
    ASSERT_TRUE(WaitForText(SlotChild(6, SlotControl::ExeName), browserB_.wstring()));
    ASSERT_TRUE(BringToFront(window_));
    ASSERT_TRUE(ClickCloseButton());
    ASSERT_TRUE(Answer(L"browserBのホットキーを設定してください。"));
    EXPECT_FALSE(::IsIconic(window_));

    // Deleting it empties the pair at the end, which goes.
    const auto registered = ConfigWritten();
    ASSERT_TRUE(Click(SlotChild(6, SlotControl::DelBrowser)));
    ASSERT_TRUE(Answer(L"browserBの登録を削除しますか?", IDYES));
    const auto removed = ConfigOnceWritten(
        registered, [&] { return SlotChild(6, SlotControl::SetBrowser) == nullptr; });
    ASSERT_TRUE(removed.has_value());
    EXPECT_EQ(removed->ReadInteger(u"ToBrowser", u"Count", 0), 6);
    ASSERT_TRUE(ClickCloseButton());
    EXPECT_TRUE(WaitUntil([&] { return ::IsIconic(window_) != FALSE; }, 10s));
}

}  // namespace
}  // namespace quillmere::testing
