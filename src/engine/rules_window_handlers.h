#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/hand_off_options.h"
#include "engine/link_rules.h"
#include "engine/rules_window_view.h"
#include "platform/desktop_dialogs.h"
#include "settings/link_rule.h"
#include "settings/settings_store.h"
#include "settings/slot_model.h"

namespace quillmere {

// What the user does in the rules window: each change goes through the rules and is saved at
// once; the test line answers which rule an address meets. The window follows the rules and the
// slots wherever they change (a pick that remembers a site, a browser registered or deleted).
class RulesWindowHandlers final : public RulesWindowEvents,
                                  public LinkRulesObserver,
                                  public SlotObserver {
  public:
    RulesWindowHandlers(DesktopDialogs& dialogs, RulesWindowView& view, LinkRules& rules,
                        SlotModel& slots, const HandOffOptions& options, SettingsStore& store);

    // From the icon menu or the settings window; open already, it comes to the front.
    void Open();

    void OnAddButton() override;
    void OnEditButton(std::size_t rule) override;
    void OnDeleteButton(std::size_t rule) override;
    void OnMoveUpButton(std::size_t rule) override;
    void OnMoveDownButton(std::size_t rule) override;
    void OnEditorSaved(const RuleEditorInput& input) override;
    void OnEditorCancelled() override;
    void OnTestLineChanged(const std::u16string& address, const std::u16string& program) override;

    void LinkRulesChanged() override;
    void SlotCountChanged(int, int) override { Refresh(); }
    void SlotChanged(int) override { Refresh(); }

  private:
    // The editor's browsers as they were when it opened, so a choice means what the user saw.
    struct Editor {
        std::optional<std::size_t> rule;  // none: a new rule
        std::vector<LinkRule> targets;    // one per choice: only the browser fields are set
    };

    void OpenEditor(std::optional<std::size_t> rule);
    // Each registered browser, `chosenSlot`'s chosen.
    void AddBrowserChoices(Editor& editor, RuleEditorContent& content,
                           std::optional<int> chosenSlot) const;
    std::optional<LinkRule> RuleFrom(const RuleEditorInput& input);
    // Carries out a change of the rules made here, then selects `select` and saves.
    template <typename Action>
    void Change(Action&& change, std::optional<std::size_t> select);
    void Save();
    void Refresh();
    std::vector<RuleRow> Rows() const;
    RuleTestResult TestResult() const;
    std::u16string Caption(int slot) const;

    DesktopDialogs& dialogs_;
    RulesWindowView& view_;
    LinkRules& rules_;
    const SlotModel& slots_;
    SlotModel& slotsToFollow_;
    const HandOffOptions& options_;
    SettingsStore& store_;
    bool opened_ = false;    // the window exists and follows the changes
    bool changing_ = false;  // the change under way is the window's own
    std::optional<Editor> editor_;
    std::u16string testAddress_;
    std::u16string testProgram_;
};

}  // namespace quillmere
