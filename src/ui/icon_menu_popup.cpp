/*
 * Builds a popup menu from the item list and the state the menu reports, runs it modally at the
 * given point and hands the outcome back. Opening and Closed bracket the tracking call; if the
 * popup cannot be created, neither runs. The popup handle is destroyed on every return path.
 */
#include "ui/icon_menu_popup.h"

#include <memory>
#include <optional>
#include <type_traits>

#include "platform/win32/wide.h"

namespace quillmere::ui {

namespace {

struct MenuDeleter {
    void operator()(HMENU menu) const { ::DestroyMenu(menu); }
};

}  // namespace

bool PopUpIconMenu(HWND owner, IconMenu& menu, IconWindowView& iconWindow, POINT at) {
    const MenuState state = menu.StateBeforeOpening();
    const std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDeleter> popup(::CreatePopupMenu());
    if (!popup) return false;
    for (const MenuItem& item : IconMenuItems()) {
        const std::wstring caption = win32::ToWide(item.caption);
        if (item.kind == MenuItem::Kind::Separator) {
            ::AppendMenuW(popup.get(), MF_SEPARATOR, 0, nullptr);
            continue;
        }
        if (item.kind == MenuItem::Kind::Blank) {
            ::AppendMenuW(popup.get(), MF_STRING | MF_GRAYED, 0, caption.c_str());
            continue;
        }
        // An item that gets this far must hold a command: its value is dereferenced below to
        // become the menu id.
        UINT flags = MF_STRING;
        if ((item.command == MenuCommand::Startup && state.startupRegistered) ||
            (item.command == MenuCommand::ClearOnSwitch && state.clearsOnSwitch))
            flags |= MF_CHECKED;
        if (item.command == MenuCommand::ClearClipboard && !state.canClearClipboard)
            flags |= MF_GRAYED;
        ::AppendMenuW(popup.get(), flags, static_cast<UINT_PTR>(*item.command), caption.c_str());
    }
    menu.Opening();
    ::SetForegroundWindow(owner);
    // TPM_RETURNCMD makes the call return the chosen id instead of sending WM_COMMAND. Dismissal
    // and failure both give 0, so a command numbered 0 would count as no choice.
    const int chosen = static_cast<int>(::TrackPopupMenuEx(
        popup.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y,
        owner, nullptr));
    // Without a message after it, the next open of the menu would close at once.
    ::PostMessageW(owner, WM_NULL, 0, 0);
    iconWindow.HideHintAndTargetImage();
    menu.Closed(chosen > 0 ? std::optional(static_cast<MenuCommand>(chosen)) : std::nullopt);
    return chosen > 0;
}

}  // namespace quillmere::ui
