#pragma once

#include <string>
#include <string_view>

namespace quillmere {

// Where Task Manager and Settings' Startup apps record that a Startup-folder shortcut is switched
// off, without removing the file: one value per shortcut, named by the shortcut's file name.
inline constexpr char16_t kStartupApprovalKey[] =
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\StartupFolder";

// The record is undocumented: twelve bytes, a little-endian state (2 on, 3 off, and 6 and 7 as
// some versions write them) and the time it was switched off. Only a record of that shape saying
// "off" counts as off: any other shape leaves the shortcut counted as starting, which is what
// Explorer does with a record it does not find.
[[nodiscard]] bool StartupApprovalSaysOff(std::string_view record);

// What Task Manager writes when the user switches the entry back on.
[[nodiscard]] std::string StartupApprovalOn();

}  // namespace quillmere
