/*
 * Looks for the executables the slots name, at once through Run or from a tick when enough time
 * has passed. Each missing file gets its own message, and the settings window opens after the last
 * one.
 */
#include "engine/missing_executable_check.h"

#include <cstdlib>
#include <optional>

#include "core/browser_rules.h"
#include "core/texts.h"
#include "engine/messages.h"
#include "platform/desktop_clock.h"

namespace quillmere {

namespace {

// Compared with a strict greater-than, so 3600000 ms, a full hour, is the first value that passes.
constexpr std::int64_t kIntervalMs = 3599999;

}  // namespace

MissingExecutableCheck::MissingExecutableCheck(Roles desktop, const SlotModel& slots,
                                               SettingsView& settingsWindow)
    : files_(desktop),
      clock_(desktop),
      dialogs_(desktop),
      slots_(slots),
      settingsWindow_(settingsWindow) {}

void MissingExecutableCheck::Run() {
    // Stamped before any box opens, so a tick arriving while one is up finds the interval just
    // begun.
    lastRun_ = clock_.TickCount();
    std::optional<int> lastReported;
    for (int slot = 0; slot < slots_.Count(); ++slot) {
        const std::u16string& exe = slots_.At(slot).exeName;
        if (exe.empty() || exe == kEdgeMarker || files_.FileExists(exe)) continue;
        ShowInformation(dialogs_, settingsWindow_.Handle(),
                        Text(TextId::ExeMissing, slots_.Caption(slot)));
        lastReported = slot;
    }
    if (!lastReported) return;
    settingsWindow_.ShowNormal();
    settingsWindow_.FocusExeEdit(*lastReported);
}

void MissingExecutableCheck::RunIfAnHourPassed() {
    const std::int64_t sinceLastRun =
        std::abs(static_cast<std::int64_t>(ElapsedSigned(clock_.TickCount(), lastRun_)));
    if (sinceLastRun > kIntervalMs && !settingsWindow_.IsNormalState()) Run();
}

}  // namespace quillmere
