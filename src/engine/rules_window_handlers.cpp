#include "engine/rules_window_handlers.h"

#include <algorithm>
#include <utility>

#include "core/link_pattern.h"
#include "core/texts.h"
#include "engine/link_rules_store.h"
#include "engine/messages.h"

namespace quillmere {

namespace {

// A damaged rule is listed by what the file holds for it.
std::u16string WrittenValue(const StoredLinkRule& stored, std::u16string_view key) {
    for (const auto& [name, value] : stored.asWritten)
        if (name == key) return value;
    return {};
}

std::u16string FileNameOf(const std::u16string& path) {
    const std::size_t slash = path.find_last_of(u"\\/");
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// Spaces around what was typed are never meant: a pasted host often carries one.
std::u16string Trimmed(const std::u16string& text) {
    const std::size_t first = text.find_first_not_of(u" \t");
    if (first == std::u16string::npos) return {};
    const std::size_t last = text.find_last_not_of(u" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

RulesWindowHandlers::RulesWindowHandlers(DesktopDialogs& dialogs, RulesWindowView& view,
                                         LinkRules& rules, SlotModel& slots,
                                         const HandOffOptions& options, SettingsStore& store)
    : dialogs_(dialogs),
      view_(view),
      rules_(rules),
      slots_(slots),
      slotsToFollow_(slots),
      options_(options),
      store_(store) {
    rules.AddObserver(this);
}

void RulesWindowHandlers::Open() {
    view_.Show();
    if (std::exchange(opened_, true)) return;
    // From the first opening on, after the slot image list the window draws the pictures from,
    // which is told of a slot's change first.
    slotsToFollow_.AddObserver(this);
    Refresh();
    view_.SelectRule(rules_.Count() ? std::optional<std::size_t>(0) : std::nullopt);
}

void RulesWindowHandlers::OnAddButton() {
    if (slots_.RegisteredCount() == 0) {
        ShowInformation(dialogs_, view_.Handle(), Text(TextId::RulesNoBrowser));
        return;
    }
    if (rules_.Count() >= LinkRules::kMaxRules) {
        ShowInformation(dialogs_, view_.Handle(), Text(TextId::RulesFull));
        return;
    }
    OpenEditor(std::nullopt);
}

void RulesWindowHandlers::OnEditButton(std::size_t rule) {
    if (rule >= rules_.Count()) return;
    if (rules_.IsDamaged(rule)) {
        ShowInformation(dialogs_, view_.Handle(), Text(TextId::RulesDamagedNotEditable));
        return;
    }
    OpenEditor(rule);
}

void RulesWindowHandlers::OpenEditor(std::optional<std::size_t> rule) {
    Editor editor{rule, {}};
    RuleEditorContent content;
    content.adding = !rule;
    // The browser chosen to begin with: the rule's own, for a new rule the no-hotkey browser.
    const std::optional<int> start = rule ? rules_.SlotOf(*rule) : options_.FallbackSlot();
    AddBrowserChoices(editor, content, start);
    if (rule) {
        const LinkRule& edited = *rules_.At(*rule).rule;
        content.pattern = edited.pattern;
        content.program = edited.program;
        // A rule whose browser is gone keeps it until the user chooses another.
        if (!rules_.SlotOf(*rule)) {
            content.chosen = content.browsers.size();
            content.browsers.push_back(
                {FileNameOf(edited.browserExe) + u" " + Text(TextId::RulesBrowserGone), -1});
            editor.targets.push_back(LinkRule{{}, {}, edited.browserExe, edited.browserOptions});
        }
    }
    editor_ = std::move(editor);
    view_.OpenEditor(content);
}

void RulesWindowHandlers::AddBrowserChoices(Editor& editor, RuleEditorContent& content,
                                            std::optional<int> chosenSlot) const {
    for (int slot = 0; slot < slots_.Count(); ++slot) {
        if (!slots_.IsRegistered(slot)) continue;
        const BrowserSlot& held = slots_.At(slot);
        if (slot == chosenSlot) content.chosen = content.browsers.size();
        content.browsers.push_back({Caption(slot), slot});
        editor.targets.push_back(LinkRule{{}, {}, held.exeName, held.options});
    }
}

std::optional<LinkRule> RulesWindowHandlers::RuleFrom(const RuleEditorInput& input) {
    const std::u16string pattern = Trimmed(input.pattern);
    const std::u16string program = Trimmed(input.program);
    if (!ParseRulePattern(pattern)) {
        view_.ShowEditorProblem(RuleEditorField::Pattern, Text(TextId::RulesBadPattern, pattern));
        return std::nullopt;
    }
    if (!program.empty() && !IsProgramName(program)) {
        view_.ShowEditorProblem(RuleEditorField::Program, Text(TextId::RulesBadProgram, program));
        return std::nullopt;
    }
    if (!input.chosen || *input.chosen >= editor_->targets.size()) {
        view_.ShowEditorProblem(RuleEditorField::Browser, Text(TextId::RulesChooseBrowser));
        return std::nullopt;
    }
    LinkRule rule = editor_->targets[*input.chosen];
    rule.pattern = pattern;
    rule.program = program;
    return rule;
}

void RulesWindowHandlers::OnEditorSaved(const RuleEditorInput& input) {
    if (!editor_) return;
    std::optional<LinkRule> rule = RuleFrom(input);
    if (!rule) return;
    const std::optional<std::size_t> edited = editor_->rule;
    bool taken = false;
    const std::size_t select = edited ? *edited : rules_.Count();
    Change(
        [&] {
            taken =
                edited ? rules_.Replace(*edited, std::move(*rule)) : rules_.Add(std::move(*rule));
        },
        select);
    // The checks above are the rules' own; only a full list is left to refuse it.
    if (!taken) {
        ShowInformation(dialogs_, view_.Handle(), Text(TextId::RulesFull));
        return;
    }
    editor_.reset();
    view_.CloseEditor();
    view_.SelectRule(select);
}

void RulesWindowHandlers::OnEditorCancelled() {
    editor_.reset();
    view_.CloseEditor();
}

void RulesWindowHandlers::OnDeleteButton(std::size_t rule) {
    if (rule >= rules_.Count()) return;
    const std::size_t after = rules_.Count() - 1;
    Change([&] { rules_.Remove(rule); },
           after == 0 ? std::nullopt : std::optional<std::size_t>(std::min(rule, after - 1)));
}

void RulesWindowHandlers::OnMoveUpButton(std::size_t rule) {
    if (rule == 0 || rule >= rules_.Count()) return;
    Change([&] { rules_.MoveUp(rule); }, rule - 1);
}

void RulesWindowHandlers::OnMoveDownButton(std::size_t rule) {
    if (rule + 1 >= rules_.Count()) return;
    Change([&] { rules_.MoveDown(rule); }, rule + 1);
}

template <typename Action>
void RulesWindowHandlers::Change(Action&& change, std::optional<std::size_t> select) {
    changing_ = true;
    change();
    changing_ = false;
    Refresh();
    view_.SelectRule(select);
    Save();
}

// Each change is in Config.ini at once: rules are few and rarely edited, and a rule typed and
// lost with a crash would be typed again.
void RulesWindowHandlers::Save() {
    (void)SaveLinkRules(dialogs_, store_, view_.Handle(), rules_);  // a refusal is told
}

void RulesWindowHandlers::LinkRulesChanged() {
    if (changing_) return;
    // Changed elsewhere (the list remembered a site): the places in the list moved, so a rule
    // being edited is no longer where the editor would put it back.
    if (editor_ && editor_->rule) {
        editor_.reset();
        view_.CloseEditor();
    }
    Refresh();
}

void RulesWindowHandlers::OnTestLineChanged(const std::u16string& address,
                                            const std::u16string& program) {
    testAddress_ = Trimmed(address);
    testProgram_ = Trimmed(program);
    view_.ShowTestResult(TestResult());
}

void RulesWindowHandlers::Refresh() {
    if (!opened_) return;
    view_.ShowRules(Rows());
    view_.ShowTestResult(TestResult());
}

std::vector<RuleRow> RulesWindowHandlers::Rows() const {
    std::vector<RuleRow> rows;
    for (std::size_t index = 0; index < rules_.Count(); ++index) {
        const StoredLinkRule& stored = rules_.At(index);
        RuleRow& row = rows.emplace_back();
        if (!stored.rule) {
            row.state = RuleRow::State::Damaged;
            row.pattern = WrittenValue(stored, u"Pattern");
            row.program = WrittenValue(stored, u"Program");
            row.browser = Text(TextId::RulesDamaged);
            continue;
        }
        row.pattern = stored.rule->pattern;
        row.program =
            stored.rule->program.empty() ? Text(TextId::RulesAnyProgram) : stored.rule->program;
        row.slot = rules_.SlotOf(index);
        if (row.slot) {
            row.browser = Caption(*row.slot);
        } else {
            row.state = RuleRow::State::BrowserGone;
            row.browser =
                FileNameOf(stored.rule->browserExe) + u" " + Text(TextId::RulesBrowserGone);
        }
    }
    return rows;
}

RuleTestResult RulesWindowHandlers::TestResult() const {
    RuleTestResult result;
    if (testAddress_.empty()) return result;
    if (!ReadRuleAddress(testAddress_)) {
        result.text = Text(TextId::RulesTestNotAnAddress);
        return result;
    }
    result.winner = rules_.Winner(testAddress_, testProgram_);
    if (result.winner) {
        result.slot = rules_.SlotOf(*result.winner);
        result.text = Text(TextId::RulesTestWinner, Caption(*result.slot));
        return result;
    }
    // Without a rule a link goes to the only browser there is, else to the list; the icon's
    // click on a page to the no-hotkey browser.
    if (slots_.RegisteredCount() == 1) {
        for (int slot = 0; slot < slots_.Count(); ++slot)
            if (slots_.IsRegistered(slot)) result.slot = slot;
        result.text = Text(TextId::RulesTestOneBrowser, Caption(*result.slot));
        return result;
    }
    const int fallback = options_.FallbackSlot();
    if (slots_.IsValid(fallback)) result.slot = fallback;
    result.text = Text(TextId::RulesTestNoRule, result.slot ? Caption(fallback) : u"");
    return result;
}

std::u16string RulesWindowHandlers::Caption(int slot) const {
    return slots_.Caption(slot);
}

}  // namespace quillmere
