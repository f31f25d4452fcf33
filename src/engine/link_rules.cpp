/*
 * Matches a link's address against an ordered list of rules and keeps that list editable and
 * storable. Each rule sits in one vector and its parsed pattern at the same index in a second one,
 * and Insert, Erase, Swap and Replace change both together. Edits check their input first, change
 * the list, then notify the observers. Matching finds the winning index and turns it into a slot
 * by looking the browser up in the slot model at that moment.
 */
#include "engine/link_rules.h"

#include <algorithm>
#include <utility>

#include "settings/config_keys.h"
#include "settings/config_schema.h"

namespace quillmere {

// The header states the bound by itself; this stops the build if it and the settings' bound drift
// apart.
static_assert(LinkRules::kMaxRules == static_cast<std::size_t>(config::kMaxLinkRules));

namespace {

bool SamePattern(const RulePattern& a, const RulePattern& b) {
    return a.host == b.host && a.port == b.port && a.pathPrefix == b.pathPrefix;
}

}  // namespace

std::optional<std::size_t> LinkRules::Winner(std::u16string_view address,
                                             std::u16string_view program) const {
    const std::optional<RuleAddress> read = ReadRuleAddress(address);
    if (!read) return std::nullopt;
    for (std::size_t index = 0; index < rules_.size(); ++index) {
        const std::optional<RulePattern>& pattern = patterns_[index];
        // A damaged rule has no pattern, so skipping it here is what makes the dereference of its
        // rule below valid.
        if (!pattern) continue;
        const LinkRule& rule = *rules_[index].rule;
        if (!rule.program.empty() && !ProgramMatches(rule.program, program)) continue;
        // The slots last: a rule that does not match needs no look at them.
        if (Matches(*pattern, *read) && SlotOf(index)) return index;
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
    // When two registered slots hold the same browser with the same options, the lower slot is
    // taken.
    for (int slot = 0; slot < slots_.Count(); ++slot) {
        const BrowserSlot& held = slots_.At(slot);
        if (slots_.IsRegistered(slot) &&
            SameLaunchTarget(rule->browserExe, rule->browserOptions, held.exeName, held.options))
            return slot;
    }
    return std::nullopt;
}

bool LinkRules::Add(LinkRule rule) {
    if (rules_.size() >= kMaxRules || !config::IsStorableLinkRule(rule)) return false;
    Insert(rules_.size(), {std::move(rule), {}});
    NotifyChanged();
    return true;
}

bool LinkRules::Replace(std::size_t index, LinkRule rule) {
    if (index >= rules_.size() || !config::IsStorableLinkRule(rule)) return false;
    // Parsed before the move below, which leaves the rule's text unspecified.
    patterns_[index] = ParseRulePattern(rule.pattern);
    // What the file held besides stays: the save writes it back with the new rule.
    rules_[index].rule = std::move(rule);
    NotifyChanged();
    return true;
}

void LinkRules::Remove(std::size_t index) {
    if (index >= rules_.size()) return;
    Erase(index);
    NotifyChanged();
}

void LinkRules::MoveUp(std::size_t index) {
    if (index == 0 || index >= rules_.size()) return;
    Swap(index - 1, index);
    NotifyChanged();
}

void LinkRules::MoveDown(std::size_t index) {
    // Written as a sum because size() - 1 would wrap round on an empty list.
    if (index + 1 >= rules_.size()) return;
    Swap(index, index + 1);
    NotifyChanged();
}

bool LinkRules::Remember(std::u16string_view address, int slot) {
    if (!slots_.IsRegistered(slot)) return false;
    const std::optional<std::u16string> pattern = RememberedPattern(address);
    if (!pattern) return false;
    const BrowserSlot& held = slots_.At(slot);
    LinkRule rule{*pattern, {}, held.exeName, held.options};
    if (!config::IsStorableLinkRule(rule)) return false;
    const RulePattern parsed = *ParseRulePattern(rule.pattern);

    // A rule for the same pattern that names a program is narrower and stays in the list.
    const auto replaced = [&](std::size_t index) {
        return patterns_[index] && rules_[index].rule->program.empty() &&
               SamePattern(*patterns_[index], parsed);
    };
    std::size_t replacedCount = 0;
    for (std::size_t index = 0; index < rules_.size(); ++index)
        if (replaced(index)) ++replacedCount;
    // Counted before anything is erased, so a refusal leaves the list as it was: with 256 rules
    // and one to replace, 255 remain and the new one fits; with none to replace it is refused.
    if (rules_.size() - replacedCount >= kMaxRules) return false;
    // From the back, so an erase does not shift the indexes still to be visited.
    for (std::size_t index = rules_.size(); index-- > 0;)
        if (replaced(index)) Erase(index);
    Insert(0, {std::move(rule), {}});
    NotifyChanged();
    return true;
}

void LinkRules::Load(const IniDocument& ini) {
    config::StoredLinkRules stored = config::ReadLinkRules(ini);
    rules_.clear();
    patterns_.clear();
    // Back to zero first, or the maximum taken in Insert would carry over the count from an
    // earlier load.
    sectionsHeld_ = 0;
    for (StoredLinkRule& rule : stored.rules) Insert(rules_.size(), std::move(rule));
    firstUnloaded_ = stored.firstUnloadedRule;
    sectionsHeld_ = std::max(stored.sectionsRead, static_cast<int>(rules_.size()));
    NotifyChanged();
}

void LinkRules::Save(IniDocument& ini) const {
    config::WriteLinkRules(ini, rules_, sectionsHeld_, firstUnloaded_);
}

void LinkRules::Insert(std::size_t at, StoredLinkRule stored) {
    const auto offset = static_cast<std::ptrdiff_t>(at);
    // The pattern is read first, since the rule is moved away in the next statement.
    patterns_.insert(patterns_.begin() + offset,
                     stored.rule ? ParseRulePattern(stored.rule->pattern) : std::nullopt);
    rules_.insert(rules_.begin() + offset, std::move(stored));
    // Grows with the list, and Erase leaves it alone: after five rules less two it is still five,
    // which tells the save that two sections may be left over.
    sectionsHeld_ = std::max(sectionsHeld_, static_cast<int>(rules_.size()));
}

void LinkRules::Erase(std::size_t index) {
    const auto offset = static_cast<std::ptrdiff_t>(index);
    rules_.erase(rules_.begin() + offset);
    patterns_.erase(patterns_.begin() + offset);
}

void LinkRules::Swap(std::size_t first, std::size_t second) {
    std::swap(rules_[first], rules_[second]);
    std::swap(patterns_[first], patterns_[second]);
}

// Insert, Erase and Swap do not call this themselves, so an edit made of several of them notifies
// once, when both vectors agree again.
void LinkRules::NotifyChanged() {
    for (LinkRulesObserver* observer : observers_) observer->LinkRulesChanged();
}

}  // namespace quillmere
