#pragma once

#include <string_view>

namespace quillmere {

// The processes of the shell that come to the front while a user goes looking for a browser:
// the desktop and task bar, the Start menu, Search, the notification and input panes, the lock
// screen. None of them is a browser to register. The file name of the image path decides, in
// any letter case.
bool IsShellHostExecutable(std::u16string_view path);

// The host of a Store app's frame window: the app itself runs in another process, whose window
// sits inside the frame as a child.
bool IsAppFrameHostExecutable(std::u16string_view path);

}  // namespace quillmere
