/*
 * Asks the link rules which slot a page's address belongs to, given the executable name of the
 * browser tracked last.
 */
#include "engine/page_target.h"

namespace quillmere {

std::optional<int> RuledPageSlot(const LinkRules& rules, const SlotModel& slots,
                                 const Tracker& tracker, std::u16string_view cleanedUrl) {
    const std::optional<TrackedBrowser>& page = tracker.LastBrowser();
    // The tracked slot may no longer be valid; the rules then get an empty program name.
    const std::optional<int> pageSlot =
        page && slots.IsValid(page->slot) ? std::optional<int>(page->slot) : std::nullopt;
    const std::u16string_view program =
        pageSlot ? std::u16string_view(slots.At(*pageSlot).exeName) : std::u16string_view();
    const std::optional<int> ruled = rules.TargetFor(cleanedUrl, program);
    if (!ruled || ruled == pageSlot || !slots.IsRegistered(*ruled)) return std::nullopt;
    return ruled;
}

}  // namespace quillmere
