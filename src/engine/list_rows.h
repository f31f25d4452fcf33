#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/hint_text.h"
#include "settings/slot_model.h"

namespace quillmere {

// Colours as the platform keeps them, red in the low byte.
constexpr std::uint32_t Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return red | green << 8 | static_cast<std::uint32_t>(blue) << 16;
}

namespace list_colours {
inline constexpr std::uint32_t kChosenBackground = Rgb(255, 0, 0);  // the row under the pointer
inline constexpr std::uint32_t kBackground = Rgb(37, 37, 37);
inline constexpr std::uint32_t kText = Rgb(255, 255, 255);
inline constexpr std::uint32_t kGreyText = Rgb(128, 128, 128);      // spacers, empty slots
inline constexpr std::uint32_t kFallbackText = Rgb(130, 246, 119);  // the no-hotkey browser
inline constexpr std::uint32_t kNoteText = Rgb(190, 190, 190);      // a link's list's advice
}  // namespace list_colours

// One row of the browser list: row 0 closes the list, then a spacer, then each slot followed by
// a spacer (none after the last slot). Opened for a link, the link's lines come above them.
struct ListRow {
    std::u16string text;
    std::optional<int> slot;  // the slot of a slot row
    std::uint32_t textColour = list_colours::kText;
    friend bool operator==(const ListRow&, const ListRow&) = default;
};

inline constexpr char16_t kSpacerText[] = u" ";

// The rows as the list shows them: each slot as its caption, a blank and its hotkey's label.
std::vector<ListRow> ListRows(const SlotModel& slots, int fallbackSlot);
// The same in a link's list, where each row a digit picks begins with its digit.
std::vector<ListRow> LinkListRows(const SlotModel& slots, int fallbackSlot);
// The slots the digits 1 to 9 pick in a link's list.
inline constexpr int kDigitSlots = 9;

// Which row is what, in the icon's list or in a link's. A link's list begins with the link's own
// lines (the address, what Shift + a pick does with it, how many links wait after it); the list's
// own rows follow, so that every row below keeps its place relative to the row that closes the
// list.
class ListLayout {
  public:
    static constexpr int kAddressRow = 0;
    static constexpr int kRememberRow = 1;
    static constexpr int kWaitingRow = 2;  // blank while none waits: it sets the link's lines off
    static constexpr int kLinkLines = 3;

    static constexpr ListLayout ForIcon() { return ListLayout(0); }
    static constexpr ListLayout ForLink() { return ListLayout(kLinkLines); }

    // How many rows come above the list's own: the link's lines, or none.
    constexpr int LinkLines() const { return linkLines_; }
    constexpr int CloseRow() const { return linkLines_; }
    constexpr int RowOfSlot(int slot) const { return linkLines_ + kFirstSlotRow + 2 * slot; }
    constexpr std::optional<int> SlotOfRow(int row) const {
        const int own = row - linkLines_;
        if (own < kFirstSlotRow || own % 2 != 0) return std::nullopt;
        return (own - kFirstSlotRow) / 2;
    }
    // The rows the pointer can choose: the row that closes the list and every slot (not the
    // spacers between them, nor the link's lines).
    constexpr bool IsChoosable(int row) const {
        const int own = row - linkLines_;
        return own >= 0 && own % 2 == 0;
    }

  private:
    static constexpr int kFirstSlotRow = 2;
    explicit constexpr ListLayout(int linkLines) : linkLines_(linkLines) {}
    int linkLines_;
};

// A link's line that says what Shift + a pick does for `address`: its site opens in the browser
// picked from then on; an address without a site (a file's) says there is none to remember. A
// site too long for `width` is cut to the most units whose line fits and ends in "...".
ListRow RememberRow(std::u16string_view address, std::int32_t width, const TextWidth& measure);

// Where the list opens. Beside the icon window when that is shown: to its left when the work
// area of the icon's monitor has room there, else to its right, level with its top. Otherwise at
// the pointer: to its left, or right when that leaves the work area; below it, or above when
// that leaves the work area. Either way the list is then kept inside the work area where it fits.
Rect ListWindowBounds(std::int32_t width, std::int32_t height,
                      const std::optional<Rect>& iconWindow, Point pointer, const Rect& workArea);

}  // namespace quillmere
