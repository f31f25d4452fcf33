/*
 * Builds the pop-up menu from a list of lines and reads it back item by item through the system's
 * own menu calls, without ever showing it. Each item read is held against the row at the same
 * position in a table, so the lines and the expected rows must keep the same order.
 */
#include "ui/icon_menu_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillmere::testing {
namespace {

struct ItemRead {
    UINT id = 0;
    bool separator = false;
    bool checked = false;
    bool grayed = false;
    std::wstring text;
};

// Reads by position, which the TRUE argument asks for, because separators and blank lines have no
// id of their own to find them by. On input cch is the size of the buffer, so a text longer than
// 127 characters would come back cut.
ItemRead ReadItem(HMENU menu, int position) {
    wchar_t text[128] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = static_cast<UINT>(std::size(text));
    EXPECT_TRUE(::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info)) << position;
    return {info.wID, (info.fType & MFT_SEPARATOR) != 0, (info.fState & MFS_CHECKED) != 0,
            (info.fState & MFS_GRAYED) != 0, text};
}

// What the system's menu holds is what the engine asked: the command's value as the item's id
// (the id the menu hands back), the check marks, the greyed lines, the separators.
TEST(IconMenuPopup, HoldsTheLinesAsTheEngineGaveThem) {
    using Kind = MenuItem::Kind;
    // The two flags after each item are checked, then enabled: Startup's true, true comes out
    // checked and not grey, and Clear's false, false unchecked and grey.
    const std::vector<MenuLine> lines = {
        {{Kind::Command, MenuCommand::Startup, u"スタートアップに登録(&U)"}, true, true},
        {{Kind::Separator, std::nullopt, u"-"}, false, false},
        {{Kind::Blank, std::nullopt, u" "}, false, false},
        {{Kind::Command, MenuCommand::ClearClipboard, u"Clear"}, false, false},
        {{Kind::Command, MenuCommand::Exit, u"終了(&E)"}, false, true},
    };
    // The blank line is no separator but a greyed item with id 0 and one space as its text.
    const ItemRead expected[] = {
        {static_cast<UINT>(MenuCommand::Startup), false, true, false, L"スタートアップに登録(&U)"},
        {0, true, false, false, L""},
        {0, false, false, true, L" "},
        {static_cast<UINT>(MenuCommand::ClearClipboard), false, false, true, L"Clear"},
        {static_cast<UINT>(MenuCommand::Exit), false, false, false, L"終了(&E)"},
    };

    const win32::UniqueMenu menu = ui::BuildPopUpMenu(lines);
    ASSERT_TRUE(menu);
    // Asserted before the loop, which takes one item for each expected row.
    ASSERT_EQ(::GetMenuItemCount(menu.Get()), static_cast<int>(std::size(expected)));
    for (int i = 0; i < static_cast<int>(std::size(expected)); ++i) {
        const ItemRead item = ReadItem(menu.Get(), i);
        EXPECT_EQ(item.separator, expected[i].separator) << i;
        // A separator is known by its type alone; its id, state and text are not compared.
        if (expected[i].separator) continue;
        EXPECT_EQ(item.id, expected[i].id) << i;
        EXPECT_EQ(item.checked, expected[i].checked) << i;
        EXPECT_EQ(item.grayed, expected[i].grayed) << i;
        EXPECT_EQ(item.text, expected[i].text) << i;
    }
}

}  // namespace
}  // namespace quillmere::testing
