#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/rules_window_view.h"
#include "fakes/fake_desktop.h"

namespace quillmere::fakes {

// The rules window as the engine sees it: a window of the fake desktop once first shown, and
// what it was last asked to show.
class FakeRulesWindow final : public RulesWindowView {
  public:
    explicit FakeRulesWindow(FakeDesktop& desktop) : desktop_(desktop) {}

    WindowHandle Handle() const override { return handle_; }
    void Show() override {
        ++shows;
        if (!handle_) {
            FakeWindow window;
            window.title = u"rules";
            handle_ = desktop_.AddWindow(window);
        }
    }
    void ShowRules(const std::vector<RuleRow>& shown) override {
        rows = shown;
        if (onRules) onRules();
    }
    void SelectRule(std::optional<std::size_t> rule) override { selected = rule; }
    void ShowTestResult(const RuleTestResult& result) override { test = result; }
    void OpenEditor(const RuleEditorContent& content) override {
        editor = content;
        problem.reset();
    }
    void ShowEditorProblem(RuleEditorField field, const std::u16string& text) override {
        problem = Problem{field, text};
    }
    void CloseEditor() override {
        editor.reset();
        problem.reset();
    }

    struct Problem {
        RuleEditorField field;
        std::u16string text;
    };
    std::function<void()> onRules;  // what the window reads when it draws the rows
    int shows = 0;
    std::vector<RuleRow> rows;
    std::optional<std::size_t> selected;
    RuleTestResult test;
    std::optional<RuleEditorContent> editor;
    std::optional<Problem> problem;

  private:
    FakeDesktop& desktop_;
    WindowHandle handle_ = 0;
};

}  // namespace quillmere::fakes
