#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ini_document.h"
#include "core/link_pattern.h"
#include "settings/link_rule.h"
#include "settings/slot_model.h"

namespace quillmere {

class LinkRulesObserver {
  public:
    virtual void LinkRulesChanged() = 0;

  protected:
    ~LinkRulesObserver() = default;
};

// The user's rules, in the user's order: the first that matches an address (and the program it
// came from) gives its browser. A rule whose browser no slot holds any more matches nothing, and
// matches again once a slot holds that browser. Each readable rule's pattern is read once, when
// the rule is taken, so matching a link reads only the link.
class LinkRules {
  public:
    static constexpr std::size_t kMaxRules = 256;

    explicit LinkRules(const SlotModel& slots) : slots_(slots) {}
    LinkRules(const LinkRules&) = delete;
    LinkRules& operator=(const LinkRules&) = delete;

    // The slot that holds the winning rule's browser; none when no rule matches. `program` is
    // the path (or file name) of the program the address came from; empty when none is known.
    std::optional<int> TargetFor(std::u16string_view address, std::u16string_view program) const;
    // The rule that wins for the address, for the rules window's test line.
    std::optional<std::size_t> Winner(std::u16string_view address,
                                      std::u16string_view program) const;

    std::size_t Count() const { return rules_.size(); }
    const StoredLinkRule& At(std::size_t index) const { return rules_.at(index); }
    bool IsDamaged(std::size_t index) const { return !At(index).rule.has_value(); }
    // The slot that holds the rule's browser now; none: damaged, or the browser is gone.
    std::optional<int> SlotOf(std::size_t index) const;

    // Whether the rule could be taken: it can be stored and read back as it is
    // (config::IsStorableLinkRule), and there is room for it. Replace keeps what the file held of
    // the rule besides (keys of a later version).
    bool Add(LinkRule rule);
    bool Replace(std::size_t index, LinkRule rule);
    void Remove(std::size_t index);
    void MoveUp(std::size_t index);
    void MoveDown(std::size_t index);
    // The list's Shift + pick: from now on the address's host opens in `slot`'s browser. The
    // rule goes first, so it wins over what the user had before for that host; an earlier rule
    // with the same pattern and no program goes, so the list never holds both. False for an
    // address with no host, a slot without a browser, or no room.
    bool Remember(std::u16string_view address, int slot);

    // What the file holds. Rules beyond the bound are not loaded, and left in the file as they
    // are; Save removes the sections of rules deleted since and keeps damaged ones as written.
    void Load(const IniDocument& ini);
    void Save(IniDocument& ini) const;

    void AddObserver(LinkRulesObserver* observer) { observers_.push_back(observer); }

  private:
    void Insert(std::size_t at, StoredLinkRule stored);
    void Erase(std::size_t index);
    void Swap(std::size_t first, std::size_t second);
    void NotifyChanged();

    const SlotModel& slots_;
    std::vector<StoredLinkRule> rules_;
    // Beside each rule, its pattern as read; none for a damaged rule.
    std::vector<std::optional<RulePattern>> patterns_;
    std::optional<int> firstUnloaded_;
    // The most LinkRule sections the file held of the program's rules, loaded or saved since: a
    // save removes those its rules no longer fill, and no other.
    int sectionsHeld_ = 0;
    std::vector<LinkRulesObserver*> observers_;
};

}  // namespace quillmere
