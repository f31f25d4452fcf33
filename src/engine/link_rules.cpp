#include "engine/link_rules.h"

#include <utility>

#include "core/link_pattern.h"

namespace quillmere {

namespace {

bool IsReadable(const LinkRule& rule) {
    return ParseRulePattern(rule.pattern) && (rule.program.empty() || IsProgramName(rule.program));
}

}  // namespace

std::optional<std::size_t> LinkRules::Winner(std::u16string_view address,
                                             std::u16string_view program) const {
    const std::optional<RuleAddress> read = ReadRuleAddress(address);
    if (!read) return std::nullopt;
    for (std::size_t index = 0; index < rules_.size(); ++index) {
        const std::optional<LinkRule>& rule = rules_[index].rule;
        if (!rule || !SlotOf(index)) continue;
        if (!rule->program.empty() && !ProgramMatches(rule->program, program)) continue;
        const std::optional<RulePattern> pattern = ParseRulePattern(rule->pattern);
        if (pattern && Matches(*pattern, *read)) return index;
    }
    return std::nullopt;
}

std::optional<int> LinkRules::TargetFor(std::u16string_view address,
                                        std::u16string_view program) const {
    const std::optional<std::size_t> winner = Winner(address, program);
    if (!winner) return std::nullopt;
    return SlotOf(*winner);
}

std::optional<int> LinkRules::SlotOf(std::size_t index) const {
    const std::optional<LinkRule>& rule = At(index).rule;
    if (!rule) return std::nullopt;
    for (int slot = 0; slot < slots_.Count(); ++slot) {
        const BrowserSlot& held = slots_.At(slot);
        if (slots_.IsRegistered(slot) &&
            SameLaunchTarget(rule->browserExe, rule->browserOptions, held.exeName, held.options))
            return slot;
    }
    return std::nullopt;
}

bool LinkRules::Add(LinkRule rule) {
    if (rules_.size() >= kMaxRules || !IsReadable(rule)) return false;
    rules_.push_back({std::move(rule), {}});
    NotifyChanged();
    return true;
}

bool LinkRules::Replace(std::size_t index, LinkRule rule) {
    if (index >= rules_.size() || !IsReadable(rule)) return false;
    rules_[index] = {std::move(rule), {}};
    NotifyChanged();
    return true;
}

void LinkRules::Remove(std::size_t index) {
    if (index >= rules_.size()) return;
    rules_.erase(rules_.begin() + static_cast<std::ptrdiff_t>(index));
    NotifyChanged();
}

void LinkRules::MoveUp(std::size_t index) {
    if (index == 0 || index >= rules_.size()) return;
    std::swap(rules_[index - 1], rules_[index]);
    NotifyChanged();
}

void LinkRules::MoveDown(std::size_t index) {
    if (index + 1 >= rules_.size()) return;
    std::swap(rules_[index], rules_[index + 1]);
    NotifyChanged();
}

bool LinkRules::Remember(std::u16string_view address, int slot) {
    const std::optional<std::u16string> pattern = RememberedPattern(address);
    if (!pattern || !slots_.IsRegistered(slot) || rules_.size() >= kMaxRules) return false;
    const BrowserSlot& held = slots_.At(slot);
    rules_.insert(rules_.begin(), {LinkRule{*pattern, {}, held.exeName, held.options}, {}});
    NotifyChanged();
    return true;
}

void LinkRules::Load(const IniDocument& /*ini*/) {}

void LinkRules::Save(IniDocument& /*ini*/) const {}

void LinkRules::NotifyChanged() {
    for (LinkRulesObserver* observer : observers_) observer->LinkRulesChanged();
}

}  // namespace quillmere
