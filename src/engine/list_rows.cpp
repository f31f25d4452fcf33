/*
 * Builds the browser list's rows, a link's remember line and the list's position on screen.
 * ListRows lays out the rows and LinkListRows reuses them, adding digits to the text while leaving
 * order and count alone. RememberRow measures its line through the caller's function and shortens
 * the site by binary search when the line is too wide. Nothing is kept between calls.
 */
#include "engine/list_rows.h"

#include "core/link_pattern.h"
#include "core/texts.h"

namespace quillmere {

namespace {

// No site is measured beyond this many units: a longer one is cut whatever its width, so the
// cost does not grow with the address.
constexpr std::size_t kMostSiteUnits = 1024;
constexpr char16_t kCut[] = u"...";

std::uint32_t SlotTextColour(const SlotModel& slots, int slot, int fallbackSlot,
                             const std::u16string& text) {
    // Tested first: an empty caption and an empty label leave just the joining blank, equal to the
    // spacer, so such a slot is grey even as the fallback.
    if (text == kSpacerText) return list_colours::kGreyText;
    if (slot == fallbackSlot) return list_colours::kFallbackText;
    return slots.IsRegistered(slot) ? list_colours::kText : list_colours::kGreyText;
}

}  // namespace

std::vector<ListRow> ListRows(const SlotModel& slots, int fallbackSlot) {
    std::vector<ListRow> rows;
    rows.push_back({Text(TextId::CloseList), std::nullopt, list_colours::kText});
    rows.push_back({kSpacerText, std::nullopt, list_colours::kGreyText});
    for (int slot = 0; slot < slots.Count(); ++slot) {
        // The spacer goes before every slot but the first, so slot n lands on row 2 + 2n, as
        // ListLayout reckons: slot 2 is row 6.
        if (slot > 0) rows.push_back({kSpacerText, std::nullopt, list_colours::kGreyText});
        std::u16string text = slots.Caption(slot) + u" " + slots.At(slot).hotkeyLabel;
        const std::uint32_t colour = SlotTextColour(slots, slot, fallbackSlot, text);
        rows.push_back({std::move(text), slot, colour});
    }
    return rows;
}

std::vector<ListRow> LinkListRows(const SlotModel& slots, int fallbackSlot) {
    std::vector<ListRow> rows = ListRows(slots, fallbackSlot);
    for (ListRow& row : rows)
        if (row.slot && *row.slot < kDigitSlots)
            row.text = std::u16string(1, static_cast<char16_t>(u'1' + *row.slot)) + u" " + row.text;
    return rows;
}

namespace {

// The most units of `site` whose line, cut there, fits `width`; a surrogate pair stays whole.
std::size_t UnitsThatFit(const std::u16string& site, std::int32_t width, const TextWidth& measure) {
    const auto fits = [&](std::size_t units) {
        return measure(Text(TextId::ListRemembers, site.substr(0, units) + kCut)) <= width;
    };
    std::size_t low = 0;  // fits, or nothing does
    std::size_t high = site.size();
    while (low < high) {
        // Rounding up keeps the search moving: with low 3 and high 4 the middle is 4, while
        // rounding down would give 3 and, if that fits, repeat forever.
        const std::size_t middle = low + (high - low + 1) / 2;
        if (fits(middle)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    if (low > 0 && low < site.size() && site[low - 1] >= 0xD800 && site[low - 1] <= 0xDBFF) --low;
    return low;
}

}  // namespace

ListRow RememberRow(std::u16string_view address, std::int32_t width, const TextWidth& measure) {
    const std::optional<std::u16string> site = RememberedPattern(address);
    if (!site) return {Text(TextId::ListRemembersNothing), std::nullopt, list_colours::kNoteText};
    std::u16string line = Text(TextId::ListRemembers, *site);
    // The length is tested first, so an overlong site is cut without being measured whole.
    if (site->size() > kMostSiteUnits || measure(line) > width) {
        const std::u16string kept = site->substr(0, kMostSiteUnits);
        line =
            Text(TextId::ListRemembers, kept.substr(0, UnitsThatFit(kept, width, measure)) + kCut);
    }
    return {std::move(line), std::nullopt, list_colours::kNoteText};
}

Rect ListWindowBounds(std::int32_t width, std::int32_t height,
                      const std::optional<Rect>& iconWindow, Point pointer, const Rect& workArea) {
    std::int32_t left = 0;
    std::int32_t top = 0;
    if (iconWindow) {
        // Room is counted from the work area's left edge: with that at 0 and a width of 200, an
        // icon at 300 puts the list at 100, while one at 150 sends it to the icon's right.
        left = iconWindow->left - workArea.left >= width ? iconWindow->left - width
                                                         : iconWindow->right;
        top = iconWindow->top;
    } else {
        left = pointer.x - width < workArea.left ? pointer.x : pointer.x - width;
        top = pointer.y + height > workArea.bottom ? pointer.y - height : pointer.y;
    }
    return KeptOnWorkArea(Rect{left, top, left + width, top + height}, workArea);
}

}  // namespace quillmere
