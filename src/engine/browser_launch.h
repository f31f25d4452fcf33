#pragma once

#include <cstdint>

#include "core/launch_plan.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_shell.h"
#include "settings/slot_model.h"

namespace quillmere {

// The environment the processes the program starts inherit: its own.
EnvironmentQuery InheritedEnvironment(DesktopShell& shell);

// How slot `slot`'s browser is started with `url` (without a page when empty). A slot that names
// the program's own executable, as a Config.ini written by hand may, is refused: the program
// would only be handed its own link back. The slot itself is left as it was stored.
LaunchPlan PlanSlotStart(DesktopShell& shell, const SlotModel& slots, int slot,
                         std::u16string_view url);

// Carries out a plan through the shell. A refused plan starts nothing: the user is told why in a
// plain message, and the result is kLaunchRefused. Otherwise the shell's result: greater than
// 32 is success.
std::intptr_t StartPlanned(DesktopRoles<DesktopShell, DesktopDialogs> desktop, WindowHandle owner,
                           const LaunchPlan& plan);

// A failure ShellExecuteW itself never returns (its failures are 0, 2, 3, 5, 8, 11 and 26 to 32),
// so a caller can tell a refused start, already explained to the user, from a failed one.
inline constexpr std::intptr_t kLaunchRefused = 1;

inline bool ShellSucceeded(std::intptr_t result) {
    return static_cast<std::uintptr_t>(result) > 32;
}

}  // namespace quillmere
