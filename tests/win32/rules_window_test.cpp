/*
 * Drives the real rules window with Windows messages and checks it from outside: by the event
 * strings it hands on, the keyboard focus, and which child controls exist, are enabled or are
 * visible. The fixture fills the slots and their images, binds a recorder, shows three rules and
 * chooses the second, so each fixture test starts from the same state with an empty record. The
 * recorder changes nothing in the window, so a test plays the program's answer itself, for example
 * by closing the editor after a cancel. The last test needs no window and checks the texts alone.
 */
#include "ui/rules_window.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/texts.h"
#include "core/utf16.h"
#include "driver.h"
#include "engine/rules_window_view.h"
#include "engine/slot_image_list.h"
#include "platform/win32/wide.h"
#include "settings/slot_model.h"
#include "ui/controls.h"
#include "ui/theme.h"

namespace quillmere::testing {
namespace {

// What the window passed on, one line each.
class RecordedEvents final : public RulesWindowEvents {
  public:
    void OnAddButton() override { said.push_back("add"); }
    void OnEditButton(std::size_t rule) override { said.push_back("edit " + std::to_string(rule)); }
    void OnDeleteButton(std::size_t rule) override {
        said.push_back("delete " + std::to_string(rule));
    }
    void OnMoveUpButton(std::size_t rule) override { said.push_back("up " + std::to_string(rule)); }
    void OnMoveDownButton(std::size_t rule) override {
        said.push_back("down " + std::to_string(rule));
    }
    void OnEditorSaved(const RuleEditorInput& input) override {
        // The three parts are joined by bars and an empty one stays empty: pattern "b.test", no
        // program and choice 0 give "save b.test||0".
        said.push_back("save " + Utf16ToUtf8(input.pattern) + "|" + Utf16ToUtf8(input.program) +
                       "|" + (input.chosen ? std::to_string(*input.chosen) : "none"));
    }
    void OnEditorCancelled() override { said.push_back("cancel"); }
    void OnTestLineChanged(const std::u16string& address, const std::u16string& program) override {
        said.push_back("test " + Utf16ToUtf8(address) + "|" + Utf16ToUtf8(program));
    }
    // In the order they came. Tests compare the whole vector, so one event too many fails them as
    // surely as a missing one.
    std::vector<std::string> said;
};

// The window shown with three rules, the second chosen, its messages handled as the program's
// loop handles them: the dialog keys first.
class RulesWindowTest : public ::testing::Test {
  protected:
    RulesWindowTest() : window_(theme_) {
        slots_.Resize(2);
        slots_.SetExeName(0, u"C:\\a.exe");
        images_.Fill(slots_);
        window_.Bind(events_, images_);
        window_.Show();
        window_.ShowRules({{u"a.test", u"any", u"A", 0, RuleRow::State::Ready},
                           {u"b.test", u"any", u"A", 0, RuleRow::State::Ready},
                           {u"c.test", u"", u"(damaged)", std::nullopt, RuleRow::State::Damaged}});
        window_.SelectRule(1);
        Pump();
        // Drops whatever the setup itself caused to be recorded, so that tests can compare against
        // the full list.
        events_.said.clear();
    }
    // Finds a control by its caption in the language in use, so it holds for either language.
    HWND Control(TextId text) const {
        return FindChildWindow(window_.hwnd(), 0, {}, win32::ToWide(Text(text)));
    }
    HWND List() const { return FindChildWindow(window_.hwnd(), 0, L"ListBox"); }
    // Runs until the queue is empty. A message that IsDialogMessageW has handled must not be
    // translated or dispatched as well, or the key would act twice.
    void Pump() {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (window_.TakesDialogKeys(message) && ::IsDialogMessageW(window_.hwnd(), &message))
                continue;
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    // A key as the loop would receive it for the focused control.
    void Key(UINT message, WPARAM key) {
        ::PostMessageW(::GetFocus(), message, key, message == WM_SYSKEYDOWN ? (1 << 29) : 0);
        // A posted key does nothing until it is pumped; after this the window has reacted and the
        // caller can check at once.
        Pump();
    }
    // Follows the dialog's own Tab search from the list until it comes round to it again, giving
    // "class:text" for each stop. Disabled and hidden controls are passed over by that search. The
    // limit of 40 ends the walk should it enter a circle that never returns to the list.
    std::vector<std::wstring> TabOrder() {
        std::vector<std::wstring> order;
        HWND first = List();
        HWND control = first;
        do {
            wchar_t name[32] = {};
            ::GetClassNameW(control, name, 32);
            const std::wstring text = ui::WindowText(control);
            order.push_back(std::wstring(name) + L":" + text);
            control = ::GetNextDlgTabItem(window_.hwnd(), control, FALSE);
        } while (control && control != first && order.size() < 40);
        return order;
    }

    // The window comes last so that it is destroyed first, while the theme, images and events it
    // was given still exist.
    ui::Theme theme_;
    SlotModel slots_;
    SlotImageList images_;
    RecordedEvents events_;
    ui::RulesWindow window_;
};

TEST_F(RulesWindowTest, TabGoesThroughTheListItsButtonsTheTestLineAndClose) {
    // The editor is closed: its fields are greyed and Tab passes them by; with the damaged rule
    // not chosen, every rule button is live.
    const auto button = [](TextId id) { return L"Button:" + win32::ToWide(Text(id)); };
    EXPECT_EQ(TabOrder(),
              (std::vector<std::wstring>{L"ListBox:", button(TextId::RulesAdd),
                                         button(TextId::RulesEdit), button(TextId::RulesDelete),
                                         button(TextId::RulesMoveUp), button(TextId::RulesMoveDown),
                                         L"Edit:", L"Edit:", button(TextId::RulesClose)}));
}

TEST_F(RulesWindowTest, OpenEditorTakesTheKeyboardEnterSavesAndEscCancels) {
    // The trailing 0 chooses the first of the two offered choices; it comes back as the last part
    // of the "save" line below.
    window_.OpenEditor({false, u"b.test", u"", {{u"A", 0}, {u"B", 1}}, 0u});
    Pump();
    EXPECT_EQ(ui::WindowText(::GetFocus()), L"b.test");
    EXPECT_FALSE(::IsWindowEnabled(List()));
    Key(WM_KEYDOWN, VK_RETURN);  // Enter saves the editor
    // Plays the program refusing the saved input. The editor stays open with the message, which is
    // why Esc still has something to cancel.
    window_.ShowEditorProblem(RuleEditorField::Program, u"not a program");
    Pump();
    EXPECT_EQ(events_.said, (std::vector<std::string>{"save b.test||0"}));
    EXPECT_NE(FindChildWindow(window_.hwnd(), 0, L"Static", L"not a program"), nullptr);
    Key(WM_KEYDOWN, VK_ESCAPE);  // Esc closes the editor, not the window
    EXPECT_EQ(events_.said.back(), "cancel");
    EXPECT_TRUE(::IsWindowVisible(window_.hwnd()));
    // The recorder does not act on the cancel, so the test closes the editor as a handler would;
    // only then do the list's enabling and focus come back.
    window_.CloseEditor();
    EXPECT_EQ(::GetFocus(), List());
    EXPECT_TRUE(::IsWindowEnabled(List()));
}

TEST_F(RulesWindowTest, ListKeysEditDeleteAndMoveTheChosenRule) {
    ::SetFocus(List());
    Key(WM_KEYDOWN, VK_RETURN);
    Key(WM_KEYDOWN, VK_DELETE);
    // With Alt held, Windows sends arrow keys as WM_SYSKEYDOWN instead of WM_KEYDOWN.
    Key(WM_SYSKEYDOWN, VK_UP);
    Key(WM_SYSKEYDOWN, VK_DOWN);
    // Every line names rule 1 because nothing carries the requests out: no rule is deleted or
    // moved between the keys.
    EXPECT_EQ(events_.said, (std::vector<std::string>{"edit 1", "delete 1", "up 1", "down 1"}));
    // The damaged rule: Edit greys out, Delete and Move up stay.
    window_.SelectRule(2);
    EXPECT_FALSE(::IsWindowEnabled(Control(TextId::RulesEdit)));
    EXPECT_TRUE(::IsWindowEnabled(Control(TextId::RulesDelete)));
    EXPECT_TRUE(::IsWindowEnabled(Control(TextId::RulesMoveUp)));
    // Rule 2 is the last of the three, so it has nowhere lower to go.
    EXPECT_FALSE(::IsWindowEnabled(Control(TextId::RulesMoveDown)));
    // With no editor open, the same key that cancelled the editor puts the window itself away.
    Key(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_FALSE(::IsWindowVisible(window_.hwnd()));
}

TEST_F(RulesWindowTest, TypingInTheTestLineAsksForTheWinner) {
    std::vector<HWND> edits;
    // Looks at direct children only, in their sibling order, which the indices used below rely on.
    for (HWND child = ::GetWindow(window_.hwnd(), GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16] = {};
        ::GetClassNameW(child, name, 16);
        if (std::wstring(name) == L"Edit") edits.push_back(child);
    }
    ASSERT_EQ(edits.size(), 4u);  // the editor's two, then the test line's
    ::SetWindowTextW(edits[2], L"https://b.test/");
    ::SetWindowTextW(edits[3], L"outlook.exe");
    // No pumping is needed: setting an edit's text notifies its parent before the call returns.
    // Each event carries both fields, so the first has an empty program.
    EXPECT_EQ(events_.said, (std::vector<std::string>{"test https://b.test/|",
                                                      "test https://b.test/|outlook.exe"}));
}

// Every label and button has a letter of its own, in both languages.
TEST(RulesWindowTexts, AccessKeysAreDistinct) {
    const TextId withKeys[] = {TextId::RulesListLabel,
                               TextId::RulesAdd,
                               TextId::RulesEdit,
                               TextId::RulesDelete,
                               TextId::RulesMoveUp,
                               TextId::RulesMoveDown,
                               TextId::RulesPatternLabel,
                               TextId::RulesProgramLabel,
                               TextId::RulesBrowserLabel,
                               TextId::RulesSave,
                               TextId::RulesCancel,
                               TextId::RulesTestAddressLabel,
                               TextId::RulesTestProgramLabel,
                               TextId::RulesClose};
    for (Language language : {Language::Japanese, Language::English}) {
        // Started afresh for each language; a letter may serve different controls in the two.
        std::set<char16_t> keys;
        for (TextId id : withKeys) {
            const std::u16string_view text = texts::In(language, id);
            const std::size_t amp = text.find(u'&');
            // Must stop the test here: npos + 1 wraps to 0, and the text's first character would
            // pass for its key.
            ASSERT_NE(amp, std::u16string_view::npos) << Utf16ToUtf8(std::u16string(text));
            char16_t key = text[amp + 1];
            // Access keys ignore case, so "&s" and "&S" clash: 's' (115) - 97 + 65 is 83, 'S'.
            if (key >= u'a' && key <= u'z') key = static_cast<char16_t>(key - u'a' + u'A');
            EXPECT_TRUE(keys.insert(key).second) << Utf16ToUtf8(std::u16string(text));
        }
    }
}

}  // namespace
}  // namespace quillmere::testing
