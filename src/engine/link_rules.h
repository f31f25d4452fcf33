#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ini_document.h"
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
// came from) gives its browser. A rule whose browser no slot holds any more matches nothing.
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

    // Whether the rule could be taken: its pattern and program read, and room for it.
    bool Add(LinkRule rule);
    bool Replace(std::size_t index, LinkRule rule);
    void Remove(std::size_t index);
    void MoveUp(std::size_t index);
    void MoveDown(std::size_t index);
    // The list's Shift + pick: from now on the address's host opens in `slot`'s browser. The
    // rule goes first, so it wins over what the user had before for that host.
    bool Remember(std::u16string_view address, int slot);

    // What the file holds. Rules beyond the bound are not loaded, and left in the file as they are.
    void Load(const IniDocument& ini);
    void Save(IniDocument& ini) const;

    void AddObserver(LinkRulesObserver* observer) { observers_.push_back(observer); }

  private:
    void NotifyChanged();

    const SlotModel& slots_;
    std::vector<StoredLinkRule> rules_;
    std::optional<int> firstUnloaded_;
    std::vector<LinkRulesObserver*> observers_;
};

}  // namespace quillmere
