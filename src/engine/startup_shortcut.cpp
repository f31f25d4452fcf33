/*
 * Finds, writes and removes a link to the executable in the folder the caller passes. Links are
 * matched by their stored target, and Delete relies on Find, so both mean the same file.
 */
#include "engine/startup_shortcut.h"

#include "core/text_case.h"
#include "settings/settings_store.h"

namespace quillmere {

namespace {

// An empty folder stays empty; "C:\Start" becomes "C:\Start\", and one already ending in a
// backslash is unchanged, so a name can follow directly.
std::u16string WithBackslash(std::u16string folder) {
    if (!folder.empty() && folder.back() != u'\\') folder += u'\\';
    return folder;
}

}  // namespace

std::optional<std::u16string> StartupShortcut::Find(const std::u16string& executable,
                                                    const std::u16string& folder) const {
    if (folder.empty()) return std::nullopt;
    const std::u16string base = WithBackslash(folder);
    for (const std::u16string& name : files_.ListUnhiddenFiles(base)) {
        const std::optional<ShellLinkInfo> link = shell_.ReadShellLink(base + name);
        if (!link || link->target.empty()) continue;
        // Only the link's side is expanded: the executable must come as a full path without
        // environment strings.
        if (EqualsIgnoringCase(shell_.ExpandEnvironment(link->target), executable))
            return base + name;
    }
    return std::nullopt;
}

bool StartupShortcut::Create(const std::u16string& executable, const std::u16string& folder,
                             const std::u16string& name) const {
    // Without the folder there is nowhere to write: that is a failure, not a guess at a path.
    if (folder.empty()) return false;
    const std::u16string path = WithBackslash(folder) + name + u".lnk";
    ShellLinkInfo link;
    link.target = executable;
    link.workingDirectory = FolderOf(executable);
    return shell_.CreateShellLink(path, link) && files_.FileExists(path);
}

bool StartupShortcut::Delete(const std::u16string& executable, const std::u16string& folder) const {
    const std::optional<std::u16string> found = Find(executable, folder);
    // With two matching links, one call removes the first and Find still returns the second.
    return found && files_.RemoveFile(*found);
}

}  // namespace quillmere
