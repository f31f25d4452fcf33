/*
 * Hands out icon handles and answers icon queries from in-memory tables. Registered and extracted
 * images share one handle table, which ReadIconImage searches, while a separate set marks the
 * extracted handles as the ones DestroyIcon may remove.
 */
#include "fakes/fake_icons.h"

namespace quillmere::fakes {

IconHandle FakeIcons::AddIcon(IconImage image) {
    // Steps before use, so the first handle is 0x30004 and 0 stays free to mean no icon.
    const IconHandle handle = (nextIcon_ += 4);
    icons_.emplace(handle, std::move(image));
    return handle;
}

IconHandle FakeIcons::ExtractExecutableIcon(const std::u16string& executable, std::uint32_t index) {
    const auto it = executableIcons_.find(executable);
    if (it == executableIcons_.end() || index >= it->second.size()) return 0;
    const IconHandle handle = AddIcon(it->second[index]);
    extractedIcons_.insert(handle);
    return handle;
}

IconHandle FakeIcons::GetWindowIcon(WindowHandle window, IconSize size, std::uint32_t timeoutMs) {
    const FakeWindow* found = windows_.LiveWindow(window);
    if (!found) return 0;
    if (found->hung) {
        clock_.Sleep(timeoutMs);
        return 0;
    }
    return size == IconSize::Big ? found->bigIcon : found->small2Icon;
}

IconHandle FakeIcons::GetClassSmallIcon(WindowHandle window) {
    const FakeWindow* found = windows_.LiveWindow(window);
    return found ? found->classSmallIcon : 0;
}

std::optional<IconImage> FakeIcons::ReadIconImage(IconHandle icon) {
    const auto it = icons_.find(icon);
    if (it == icons_.end()) return std::nullopt;
    return it->second;
}

void FakeIcons::DestroyIcon(IconHandle icon) {
    destroyedIcons.push_back(icon);
    // Only an extracted icon loses its image; a handle from AddIcon is recorded as destroyed yet
    // stays readable.
    if (extractedIcons_.erase(icon) > 0) icons_.erase(icon);
}

}  // namespace quillmere::fakes
