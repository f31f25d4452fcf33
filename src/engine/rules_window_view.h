#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop_types.h"

namespace quillmere {

// One rule as the window lists it. The browser's picture is its slot's in the slot image list.
struct RuleRow {
    enum class State { Ready, BrowserGone, Damaged };
    std::u16string pattern;
    std::u16string program;  // "any program" when the rule has none
    std::u16string browser;  // the slot's caption, or why there is none
    std::optional<int> slot;
    State state = State::Ready;
    friend bool operator==(const RuleRow&, const RuleRow&) = default;
};

// A registered browser the editor offers, with its slot's picture.
struct RuleBrowserChoice {
    std::u16string caption;
    int slot = 0;
    friend bool operator==(const RuleBrowserChoice&, const RuleBrowserChoice&) = default;
};

// What the editor opens with: empty fields for a new rule, the rule's own for an edit.
struct RuleEditorContent {
    bool adding = true;
    std::u16string pattern;
    std::u16string program;
    std::vector<RuleBrowserChoice> browsers;
    std::optional<std::size_t> chosen;  // into `browsers`
};

// What the user typed into the editor when saving it.
struct RuleEditorInput {
    std::u16string pattern;
    std::u16string program;
    std::optional<std::size_t> chosen;  // into the browsers the editor was opened with
};

enum class RuleEditorField { Pattern, Program, Browser };

// The test line's answer: the winning rule, drawn highlighted, and what opens the address.
struct RuleTestResult {
    std::optional<std::size_t> winner;
    std::u16string text;      // empty while no address is typed
    std::optional<int> slot;  // the picture shown beside the text; none: no picture
    friend bool operator==(const RuleTestResult&, const RuleTestResult&) = default;
};

// What the engine asks of the rules window. One window: showing it again brings it to the front.
class RulesWindowView {
  public:
    // 0 until the window is first shown: most runs never make it.
    virtual WindowHandle Handle() const = 0;
    virtual void Show() = 0;
    virtual void ShowRules(const std::vector<RuleRow>& rows) = 0;
    virtual void SelectRule(std::optional<std::size_t> rule) = 0;
    virtual void ShowTestResult(const RuleTestResult& result) = 0;
    // The editor takes the keyboard; the list and its buttons wait until it closes.
    virtual void OpenEditor(const RuleEditorContent& content) = 0;
    // The editor stays open with the field that is wrong focused and the reason beside it.
    virtual void ShowEditorProblem(RuleEditorField field, const std::u16string& text) = 0;
    virtual void CloseEditor() = 0;

  protected:
    ~RulesWindowView() = default;
};

// What the rules window passes on to the engine. A rule is known by its place in the list.
class RulesWindowEvents {
  public:
    virtual void OnAddButton() = 0;
    virtual void OnEditButton(std::size_t rule) = 0;
    virtual void OnDeleteButton(std::size_t rule) = 0;
    virtual void OnMoveUpButton(std::size_t rule) = 0;
    virtual void OnMoveDownButton(std::size_t rule) = 0;
    virtual void OnEditorSaved(const RuleEditorInput& input) = 0;
    virtual void OnEditorCancelled() = 0;
    virtual void OnTestLineChanged(const std::u16string& address,
                                   const std::u16string& program) = 0;

  protected:
    ~RulesWindowEvents() = default;
};

}  // namespace quillmere
