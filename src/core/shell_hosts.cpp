/*
 * Sorts processes by the file name in their image path, without regard to its folder.
 */
#include "core/shell_hosts.h"

#include <algorithm>
#include <array>

#include "core/browser_rules.h"

namespace quillmere {

namespace {

// Entries are bare file names, since the folder is cut off before the comparison; the array's size
// has to grow with the list.
constexpr std::array<std::u16string_view, 7> kShellHosts = {
    u"explorer.exe",
    u"StartMenuExperienceHost.exe",
    u"SearchHost.exe",  // Windows 11's Search
    u"SearchApp.exe",   // Windows 10's Search
    u"ShellExperienceHost.exe",
    u"TextInputHost.exe",
    u"LockApp.exe",
};

}  // namespace

bool IsShellHostExecutable(std::u16string_view path) {
    const std::u16string_view name = FileNamePart(path);
    return std::any_of(kShellHosts.begin(), kShellHosts.end(), [name](std::u16string_view host) {
        return SamePathIgnoringCase(name, host);
    });
}

// A path accepted here is not in kShellHosts, so the two checks never both hold.
bool IsAppFrameHostExecutable(std::u16string_view path) {
    return SamePathIgnoringCase(FileNamePart(path), u"ApplicationFrameHost.exe");
}

}  // namespace quillmere
