#include <windows.h>
// The Windows headers below need windows.h before them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/utf16.h"
#include "quillmere_session.h"
#include "rules_window_road.h"
#include "tray.h"
#include "ui/rules_control_ids.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;

std::wstring Row(const std::wstring& site, const std::wstring& program,
                 const std::wstring& browser) {
    return site + L", " + program + L", " + browser;
}

std::wstring Filled(TextId id, const std::wstring& value) {
    std::wstring text = ShownText(id);
    text.replace(text.find(L"{}"), 2, value);
    return text;
}

// Two browsers, Alpha and Beta, the rules window not opened yet.
class RulesWindowRun : public ::testing::Test {
  protected:
    void SetUp() override {
        alpha_ = folder_.InstallBrowser(L"alpha.exe");
        beta_ = folder_.InstallBrowser(L"beta.exe");
        ASSERT_TRUE(folder_.WriteConfig(u"[ToBrowser0]\r\nExeName=" + ToU16(alpha_) +
                                        u"\r\nBrowserName=Alpha\r\n[ToBrowser1]\r\nExeName=" +
                                        ToU16(beta_) + u"\r\nBrowserName=Beta\r\n"));
        run_.emplace(folder_);
        ASSERT_TRUE(run_->WaitForSettingsWindow().has_value());
    }
    void TearDown() override {
        if (run_ && run_->Started() && run_->Exe().IsRunning()) run_->EndSession();
    }
    bool RowsBecome(HWND window, const std::vector<std::wstring>& rows) {
        if (WaitUntil([&] { return RulesWindowRows(window) == rows; }, 10s)) return true;
        std::wstring shown;
        for (const std::wstring& row :
             RulesWindowRows(window).value_or(std::vector<std::wstring>{}))
            shown += L"[" + row + L"] ";
        ADD_FAILURE() << "the rows are " << WideToUtf8(shown);
        return false;
    }
    bool TextBecomes(HWND window, int control, const std::wstring& text) {
        const auto shown = [&] { return ControlText(FindChildWindow(window, control)); };
        if (WaitUntil([&] { return shown() == text; }, 10s)) return true;
        ADD_FAILURE() << "control " << control << " shows " << WideToUtf8(shown());
        return false;
    }
    static std::u16string ToU16(const std::filesystem::path& path) {
        return WideToU16(path.wstring());
    }
    static std::u16string WideToU16(const std::wstring& text) {
        return std::u16string(text.begin(), text.end());
    }

    ProgramFolder folder_;
    std::filesystem::path alpha_;
    std::filesystem::path beta_;
    std::optional<QuillmereRun> run_;
};

// From the icon menu's line, by its letter; then every change by the keyboard alone: a rule
// added, a second one added and edited, a refused site, a move, a delete, and the test line.
TEST_F(RulesWindowRun, EditedByTheKeyboardAloneAndSavedAtOnce) {
    const std::optional<HWND> window = OpenRulesWindowFromTheMenu(run_->Exe().Id());
    ASSERT_TRUE(window.has_value()) << "the rules window did not come up in front";
    const std::wstring any = ShownText(TextId::RulesAnyProgram);

    // Alt+A: the editor; the site, Tab, the program, Tab, the first browser (the editor starts
    // with the no-hotkey browser, the second); Enter saves.
    ASSERT_TRUE(AltAnd('A'));
    ASSERT_TRUE(
        TextBecomes(*window, ui::kRulesEditorCaption, ShownText(TextId::RulesEditorAdding)));
    ASSERT_TRUE(TypeText(L"example.com"));
    ASSERT_TRUE(PressKey(VK_TAB));
    ASSERT_TRUE(TypeText(L"outlook.exe"));
    ASSERT_TRUE(PressKey(VK_TAB));
    ASSERT_TRUE(PressKey(VK_UP));
    ASSERT_TRUE(PressKey(VK_RETURN));
    ASSERT_TRUE(RowsBecome(*window, {Row(L"example.com", L"outlook.exe", L"Alpha")}));

    // A second rule with the no-hotkey browser the editor starts with, then edited: Alt+E opens
    // it with its site chosen, which the typing replaces.
    ASSERT_TRUE(AltAnd('A'));
    ASSERT_TRUE(TypeText(L"docs.test"));
    ASSERT_TRUE(PressKey(VK_RETURN));
    ASSERT_TRUE(RowsBecome(
        *window, {Row(L"example.com", L"outlook.exe", L"Alpha"), Row(L"docs.test", any, L"Beta")}));
    ASSERT_TRUE(AltAnd('E'));
    ASSERT_TRUE(
        TextBecomes(*window, ui::kRulesEditorCaption, ShownText(TextId::RulesEditorEditing)));
    ASSERT_TRUE(TypeText(L"docs.example.org/guide"));
    ASSERT_TRUE(PressKey(VK_RETURN));
    ASSERT_TRUE(RowsBecome(*window, {Row(L"example.com", L"outlook.exe", L"Alpha"),
                                     Row(L"docs.example.org/guide", any, L"Beta")}));

    // A site that is none is refused and said so; Esc leaves the editor, not the window.
    ASSERT_TRUE(AltAnd('A'));
    ASSERT_TRUE(TypeText(L"/nothing"));
    ASSERT_TRUE(PressKey(VK_RETURN));
    ASSERT_TRUE(
        TextBecomes(*window, ui::kRulesProblem, Filled(TextId::RulesBadPattern, L"/nothing")));
    SaveShot(L"rules-window-refused");
    ASSERT_TRUE(PressKey(VK_ESCAPE));
    ASSERT_TRUE(TextBecomes(*window, ui::kRulesProblem, L""));
    EXPECT_TRUE(::IsWindowVisible(*window));
    EXPECT_EQ(RulesWindowRows(*window)->size(), 2u);

    // The list has the keyboard again, the edited rule chosen: Alt+Up moves it first, Del
    // deletes it.
    ASSERT_TRUE(AltAnd(VK_UP));
    ASSERT_TRUE(RowsBecome(*window, {Row(L"docs.example.org/guide", any, L"Beta"),
                                     Row(L"example.com", L"outlook.exe", L"Alpha")}));
    ASSERT_TRUE(PressKey(VK_DELETE));
    ASSERT_TRUE(RowsBecome(*window, {Row(L"example.com", L"outlook.exe", L"Alpha")}));

    // The test line: the rule wins only for a link from outlook.exe.
    ASSERT_TRUE(AltAnd('T'));
    ASSERT_TRUE(TypeText(L"https://www.example.com/page"));
    ASSERT_TRUE(TextBecomes(*window, ui::kRulesResult, Filled(TextId::RulesTestNoRule, L"Beta")));
    ASSERT_TRUE(AltAnd('M'));
    ASSERT_TRUE(TypeText(L"outlook.exe"));
    ASSERT_TRUE(TextBecomes(*window, ui::kRulesResult, Filled(TextId::RulesTestWinner, L"Alpha")));
    SaveShot(L"rules-window-test-line");

    // Esc closes the window; the menu's line brings back the same one.
    ASSERT_TRUE(PressKey(VK_ESCAPE));
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(*window); }, 10s));
    ASSERT_EQ(OpenRulesWindowFromTheMenu(run_->Exe().Id()), window);

    const std::optional<IniDocument> ini = folder_.ReadConfig();
    ASSERT_TRUE(ini.has_value());
    EXPECT_EQ(ini->ReadString(u"LinkRules", u"Count", u""), u"1");
    EXPECT_EQ(ini->ReadString(u"LinkRule1", u"Pattern", u""), u"example.com");
    EXPECT_EQ(ini->ReadString(u"LinkRule1", u"Program", u""), u"outlook.exe");
    EXPECT_EQ(ini->ReadString(u"LinkRule1", u"ExeName", u""), ToU16(alpha_));
    EXPECT_FALSE(ini->Find(u"LinkRule2", u"Pattern").has_value());
}

}  // namespace
}  // namespace quillmere::testing
