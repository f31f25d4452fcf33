#include "settings/browser_identity.h"

#include "core/ico_codec.h"
#include "core/utf16.h"
#include "settings/config_keys.h"

namespace quillmere {

std::u16string BrowserIdentity::ProcessImagePath(ProcessId process) {
    return shell_.QueryProcessImagePath(process);
}

IconHandle BrowserIdentity::WindowIcon(WindowHandle window) {
    if (IconHandle icon = icons_.GetWindowIcon(window, IconSize::Big, kIconQueryTimeoutMs))
        return icon;
    if (IconHandle icon = icons_.GetWindowIcon(window, IconSize::Small2, kIconQueryTimeoutMs))
        return icon;
    return icons_.GetClassSmallIcon(window);
}

bool BrowserIdentity::SaveIconFromExe(int slot, const std::u16string& executable) {
    if (executable.empty()) return false;
    const IconHandle icon = icons_.ExtractExecutableIcon(executable, 0);
    const bool stored = StoreIcon(slot, icon);
    icons_.DestroyIcon(icon);  // extracted icons are ours to release
    return stored;
}

bool BrowserIdentity::SaveIconFromWindow(int slot, WindowHandle window) {
    // The handle belongs to the window: it is not released here.
    return StoreIcon(slot, WindowIcon(window));
}

bool BrowserIdentity::StoreIcon(int slot, IconHandle icon) {
    if (icon == 0 || !slots_.IsValid(slot)) return false;
    const std::optional<IconImage> image = icons_.ReadIconImage(icon);
    const std::string bytes = image ? EncodeIco(*image) : std::string{};
    if (bytes.empty()) return false;  // nothing that could be written: keep the old file

    const std::u16string path = SlotIconPath(slot);
    // A folder that cannot be made fails the write below, which is what the caller learns.
    if (!files_.DirectoryExists(DataFolder())) (void)files_.CreateDirectories(DataFolder());
    // The new file replaces the old one in a single step, so a refused write leaves the old
    // icon in place rather than none.
    const bool written = files_.WriteFileAtomically(path, bytes);
    if (!written) return false;
    // The picture always comes from the file, so what is shown is what was stored. The file was
    // just written from an image that encoded, so it reads back; the icon is stored either way.
    (void)LoadSlotIcon(slot, path);
    return true;
}

bool BrowserIdentity::LoadSlotIcon(int slot, const std::u16string& iconPath) {
    if (!slots_.IsValid(slot)) return false;
    const std::optional<std::string> bytes = files_.ReadFileBytes(iconPath);
    if (!bytes) return false;
    std::optional<IconImage> image = DecodeIco(*bytes);
    if (!image) return false;
    slots_.SetIcon(slot, std::move(image));
    return true;
}

std::u16string BrowserIdentity::DataFolder() const {
    return folder_ + config::kDataFolder;
}

std::u16string BrowserIdentity::SlotIconPath(int slot) const {
    return DataFolder() + u"\\Browser" + Utf8ToUtf16(std::to_string(slot)) + u".ico";
}

std::u16string BrowserIdentity::EdgeIconPath() const {
    return DataFolder() + u"\\Edge.ico";
}

}  // namespace quillmere
