#include "ui/list_window.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <vector>

#include "engine/slot_image_list.h"
#include "engine/window_events.h"
#include "ignored_list_events.h"
#include "settings/slot_model.h"
#include "ui/theme.h"

namespace quillmere::testing {
namespace {

LRESULT TopRow(HWND window) {
    return ::SendMessageW(::GetWindow(window, GW_CHILD), LB_GETTOPINDEX, 0, 0);
}

// A link's list changes its rows while the user looks at them (another link arrives, Ctrl makes a
// browser the no-hotkey one): the row under the pointer stays under it. Rows for a list about to
// open start at the top.
TEST(ListWindowRows, ChangedWhileShownKeepTheirPlaceAndAListAboutToOpenStartsAtTheTop) {
    const ui::Theme theme;
    SlotModel slots;
    slots.Resize(20);
    SlotImageList images;
    images.Fill(slots);
    IgnoredListEvents events;
    ui::ListWindow window(theme);
    window.Bind(events, images);
    std::vector<ListRow> rows{{u"close", std::nullopt}};
    for (int slot = 0; slot < slots.Count(); ++slot) {
        rows.push_back({u" ", std::nullopt});
        rows.push_back({u"slot", slot});
    }
    window.SetRows(rows);
    window.ShowAt(Rect{40, 40, 40 + 218, 40 + window.Height()});
    window.ScrollToRow(30);
    const LRESULT top = TopRow(window.hwnd());
    ASSERT_GT(top, 0);

    rows[1].text = u"changed";
    window.SetRows(rows);
    EXPECT_EQ(TopRow(window.hwnd()), top);

    window.Hide();
    window.SetRows(rows);
    EXPECT_EQ(TopRow(window.hwnd()), 0);
}

}  // namespace
}  // namespace quillmere::testing
