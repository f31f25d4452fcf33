#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/ini_document.h"
#include "platform/desktop_clock.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_files.h"
#include "platform/desktop_roles.h"

namespace quillmere {

// What reading Config.ini found. Unreadable means the file is there but could not be read even
// after a second of trying: the caller must not write a document back over it, since that
// would replace what the user stored with defaults.
struct ConfigRead {
    enum class State { Missing, Read, Unreadable };
    State state = State::Missing;
    IniDocument ini;  // empty unless Read
};

// Config.ini on disk. Each action reads the file afresh, changes its document and writes it
// back in one atomic replacement, so the file never holds half of an action.
class ConfigFile {
  public:
    // Another program (a backup, a virus scanner, a sync client) may hold the file for a moment:
    // a read that finds it unreadable tries again this often, this long apart, before it gives
    // up, about a second in all.
    static constexpr int kUnreadableRetries = 4;
    static constexpr std::uint32_t kUnreadableRetryPauseMs = 250;

    using Roles = DesktopRoles<DesktopFiles, DesktopClock, DesktopDialogs>;
    ConfigFile(Roles desktop, std::u16string path)
        : files_(desktop), clock_(desktop), dialogs_(desktop), path_(std::move(path)) {}

    const std::u16string& Path() const { return path_; }
    // The file as it is now, telling a missing file from one that is there but unreadable
    // (held open by another program, an I/O error, a folder in its place). Only the first
    // config::kMaxFileBytes are read, and no more is held in memory, however large the file.
    [[nodiscard]] ConfigRead TryRead() const;
    // Replaces the file; false when the write was refused.
    [[nodiscard]] bool TryWrite(const IniDocument& ini) const;

  private:
    DesktopFiles& files_;
    DesktopClock& clock_;
    DesktopDialogs& dialogs_;
    std::u16string path_;
};

}  // namespace quillmere
