#pragma once

#include <optional>
#include <string_view>

#include "engine/link_rules.h"
#include "engine/tracker.h"
#include "settings/slot_model.h"

namespace quillmere {

// The browser a rule gives the address of a page when no hotkey is held and nothing was picked:
// the rule that matches `cleanedUrl` (the address as the hand-off's cleaning left it), the page's
// browser being the program it comes from.
// None when no rule matches, or when the rule's browser is the one the page is in already: the
// page would go nowhere, so the no-hotkey browser takes it as it did before there were rules.
// The hand-off and the icon's hint both ask this, so the hint names where a click goes.
std::optional<int> RuledPageSlot(const LinkRules& rules, const SlotModel& slots,
                                 const Tracker& tracker, std::u16string_view cleanedUrl);

}  // namespace quillmere
