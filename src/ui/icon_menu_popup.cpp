#include "ui/icon_menu_popup.h"

#include <optional>
#include <string>

#include "platform/win32/scoped_win.h"
#include "platform/win32/wide.h"

namespace quillmere::ui {

namespace {

UINT FlagsOf(const MenuLine& line) {
    if (line.item.kind == MenuItem::Kind::Separator) return MF_SEPARATOR;
    UINT flags = MF_STRING;
    if (line.checked) flags |= MF_CHECKED;
    if (!line.enabled) flags |= MF_GRAYED;
    return flags;
}

}  // namespace

win32::UniqueMenu BuildPopUpMenu(const std::vector<MenuLine>& lines) {
    win32::UniqueMenu menu(::CreatePopupMenu());
    if (!menu) return menu;
    for (const MenuLine& line : lines) {
        const std::wstring caption = win32::ToWide(line.item.caption);
        const UINT_PTR id = line.item.command ? static_cast<UINT_PTR>(*line.item.command) : 0;
        const bool separator = line.item.kind == MenuItem::Kind::Separator;
        if (!::AppendMenuW(menu.Get(), FlagsOf(line), id, separator ? nullptr : caption.c_str()))
            return win32::UniqueMenu();
    }
    return menu;
}

std::optional<MenuCommand> IconMenuPopup::PopUp(const std::vector<MenuLine>& lines, Point at) {
    const win32::UniqueMenu menu = BuildPopUpMenu(lines);
    if (!menu) return std::nullopt;
    const HWND owner = owner_.hwnd();
    ::SetForegroundWindow(owner);
    const int chosen = static_cast<int>(::TrackPopupMenuEx(
        menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y,
        owner, nullptr));
    // Without a message after it, the next open of the menu would close at once.
    ::PostMessageW(owner, WM_NULL, 0, 0);
    if (chosen <= 0) return std::nullopt;
    return static_cast<MenuCommand>(chosen);
}

}  // namespace quillmere::ui
