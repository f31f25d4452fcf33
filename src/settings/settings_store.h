#pragma once

#include <functional>
#include <string>

#include "core/ini_document.h"
#include "settings/config_file.h"

namespace quillmere {

// Config.ini in the program folder, as every action of the program uses it: the action reads
// the file afresh, changes only what it owns and writes it back in one replacement.
class SettingsStore {
public:
    SettingsStore(ConfigFile::Roles desktop, std::u16string programFolder);

    // Ends in a backslash; every file the program reads or writes is found from here.
    const std::u16string& ProgramFolder() const { return programFolder_; }
    ConfigFile File() const;
    bool Exists() const { return File().Exists(); }
    ConfigRead TryRead() const { return File().TryRead(); }
    IniDocument Read() const { return File().Read(); }

    // Read, change, one atomic write. A file that is there but cannot be read is never
    // replaced: its settings would become defaults. A refused write is reported to the user
    // (the box owned by `owner`) and false tells the caller to abandon the rest of its action.
    bool Update(WindowHandle owner, const std::function<void(IniDocument&)>& change) const;
    // The same without telling anyone: the caller decides what a refusal means.
    bool TryUpdate(const std::function<void(IniDocument&)>& change) const;

    // For the rest of the run the file stays exactly as it is, and every update is refused
    // quietly: the user has been told why, or the Windows session is over.
    void LeaveUntouched() { leftUntouched_ = true; }
    bool IsLeftUntouched() const { return leftUntouched_; }

private:
    ConfigFile::Roles desktop_;
    std::u16string programFolder_;
    bool leftUntouched_ = false;
};

// The folder of an executable's path, with its trailing backslash; empty for a bare name.
std::u16string FolderOf(const std::u16string& path);

}  // namespace quillmere
