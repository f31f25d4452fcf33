#pragma once

// The only door from the program's logic to the operating system, split by role so a part
// takes only the roles it calls (platform/desktop_roles.h gives a part several at once). The
// real implementation calls Win32 (platform/win32); unit tests drive FakeDesktop (tests/fakes).
// Every operation is called on the one user-interface thread; pumping messages, modal boxes and
// the system window move may run timer ticks and window messages nested inside the caller.

#include "platform/desktop_clipboard.h"
#include "platform/desktop_clock.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_files.h"
#include "platform/desktop_icons.h"
#include "platform/desktop_input.h"
#include "platform/desktop_locale.h"
#include "platform/desktop_registry.h"
#include "platform/desktop_screens.h"
#include "platform/desktop_shell.h"
#include "platform/desktop_text_metrics.h"
#include "platform/desktop_types.h"
#include "platform/desktop_window_actions.h"
#include "platform/desktop_windows.h"

namespace quillmere {

// The whole desktop, for the composition root that hands each part its roles. The roles are
// virtual bases so that an implementation may also be assembled from one class per role (as
// the fake is) and still be one Desktop.
class Desktop : public virtual DesktopWindows,
                public virtual DesktopWindowActions,
                public virtual DesktopScreens,
                public virtual DesktopInput,
                public virtual DesktopClipboard,
                public virtual DesktopShell,
                public virtual DesktopFiles,
                public virtual DesktopIcons,
                public virtual DesktopClock,
                public virtual DesktopDialogs,
                public virtual DesktopTextMetrics,
                public virtual DesktopLocale,
                public virtual DesktopRegistry {};

}  // namespace quillmere
