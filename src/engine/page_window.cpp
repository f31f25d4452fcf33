/*
 * Tells page windows from other windows and finds the process behind a page, searching the child
 * windows when the frame belongs to the app frame host.
 */
#include "engine/page_window.h"

#include "core/shell_hosts.h"

namespace quillmere {

bool IsTopLevelPageWindow(DesktopWindows& windows, WindowHandle window) {
    return windows.GetWindowOwner(window) == 0 && !windows.IsToolWindow(window) &&
           !windows.IsCloaked(window);
}

std::optional<std::u16string> PageProcessPath(DesktopWindows& windows, BrowserIdentity& identity,
                                              WindowHandle window) {
    const ProcessId frameProcess = windows.GetWindowProcessId(window);
    std::u16string path = identity.ProcessImagePath(frameProcess);
    if (!IsAppFrameHostExecutable(path)) return path;
    for (const WindowHandle child : windows.ChildWindows(window)) {
        const ProcessId process = windows.GetWindowProcessId(child);
        // The host's own children would lead back to the host's path, so the first child with
        // another nonzero process id decides.
        if (process != 0 && process != frameProcess) return identity.ProcessImagePath(process);
    }
    return std::nullopt;
}

}  // namespace quillmere
