#pragma once

// A simulated desktop for unit tests, one part per role: each part can be read on its own
// (fake_clock.h, fake_windows.h, fake_input.h, fake_clipboard.h, fake_files.h, fake_shell.h,
// fake_icons.h, fake_dialogs.h, fake_text_metrics.h, fake_locale.h, fake_registry.h), and
// FakeDesktop joins them into one Desktop whose scripting members a test reaches directly. Time is
// virtual and shared by all the parts: Sleep advances the clock and lets the world change, while
// PumpMessages runs the events that are due, in time order.

#include "fakes/fake_clipboard.h"
#include "fakes/fake_clock.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_files.h"
#include "fakes/fake_icons.h"
#include "fakes/fake_input.h"
#include "fakes/fake_locale.h"
#include "fakes/fake_registry.h"
#include "fakes/fake_shell.h"
#include "fakes/fake_text_metrics.h"
#include "fakes/fake_windows.h"
#include "platform/desktop.h"

namespace quillmere::fakes {

class FakeDesktop final : public Desktop,
                          public FakeClock,
                          public FakeWindows,
                          public FakeInput,
                          public FakeClipboard,
                          public FakeFiles,
                          public FakeShell,
                          public FakeIcons,
                          public FakeDialogs,
                          public FakeTextMetrics,
                          public FakeLocale,
                          public FakeRegistry {
  public:
    FakeDesktop()
        : FakeInput(static_cast<FakeClock&>(*this), *this, *this),
          FakeClipboard(*this, *this),
          FakeFiles(static_cast<FakeClock&>(*this)),
          FakeShell(static_cast<FakeFiles&>(*this), *this),
          FakeIcons(*this, *this),
          FakeDialogs(static_cast<FakeClock&>(*this)) {
        programMayTakeForeground = [this] { return MayTakeForeground(kThisProgram); };
    }
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;
};

}  // namespace quillmere::fakes
