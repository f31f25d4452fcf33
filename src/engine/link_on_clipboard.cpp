#include "engine/link_on_clipboard.h"

namespace quillmere {

namespace {

// About six lines of a message box at its usual width.
constexpr std::size_t kMessageAddressUnits = 600;

}  // namespace

void LeaveLinkOnClipboard(DesktopRoles<DesktopClipboard, DesktopDialogs> desktop,
                          const std::u16string& address, TextId told) {
    DesktopClipboard& clipboard = desktop;
    DesktopDialogs& dialogs = desktop;
    const TextId said = clipboard.SetClipboardText(address) ? told : TextId::LinkNotKept;
    dialogs.ShowPlainMessage(Text(said, AddressForMessage(address)));
}

std::u16string AddressForMessage(const std::u16string& address) {
    if (address.size() <= kMessageAddressUnits) return address;
    std::size_t kept = kMessageAddressUnits;
    // A character in two units is kept whole or not at all.
    if (address[kept - 1] >= 0xD800 && address[kept - 1] <= 0xDBFF) --kept;
    return address.substr(0, kept) + u"...";
}

}  // namespace quillmere
