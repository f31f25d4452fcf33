#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/ini_document.h"
#include "core/launch_command.h"
#include "core/launch_options.h"
#include "settings/config_file.h"

namespace quillmere {

// What an update did to Config.ini. The store tells no one: the engine part that acted knows
// whose box a refusal belongs in, or that nothing may be shown at that moment.
enum class [[nodiscard]] ConfigUpdate{
    Written,
    // The file could not be read or replaced and stays as it was; the user must be told.
    Refused,
    // The file is left untouched for the rest of the run and nobody needs telling again.
    Skipped,
};

// Config.ini in the program folder, as every action of the program uses it: the action reads
// the file afresh, changes only what it owns and writes it back in one replacement.
class SettingsStore {
  public:
    SettingsStore(ConfigFile::Roles desktop, std::u16string programFolder);

    // Ends in a backslash; every file the program reads or writes is found from here.
    const std::u16string& ProgramFolder() const { return programFolder_; }
    [[nodiscard]] ConfigFile File() const;
    [[nodiscard]] ConfigRead TryRead() const { return File().TryRead(); }

    // Read, change, one atomic write. A file that is there but cannot be read is never
    // replaced: its settings would become defaults.
    [[nodiscard]] ConfigUpdate Update(const std::function<void(IniDocument&)>& change) const;

    // For the rest of the run the file stays exactly as it is, and every update is refused
    // quietly: the user has been told why, or the Windows session is over.
    void LeaveUntouched() { leftUntouched_ = true; }
    bool IsLeftUntouched() const { return leftUntouched_; }

  private:
    ConfigFile::Roles desktop_;
    std::u16string programFolder_;
    bool leftUntouched_ = false;
};

// A slot's launch options in its ToBrowser<N> section. Each key is there only while its option
// is set, so a file that never used them stays as an older version wrote it, and a cleared
// option leaves no key behind. A value that the profile functions would trim or unquote is
// written in quotes, which they take off again.
// A launch option is read as long as a command line can carry it (a longer one could not be
// started anyway); what is stored beyond it is kept, since the document leaves a line that reads
// as what is written back.
inline constexpr std::size_t kMaxLaunchOptionText = kMaxCommandLineUnits;

LaunchOptions ReadLaunchOptions(const IniDocument& ini, std::u16string_view section);
void WriteLaunchOptions(IniDocument& ini, std::u16string_view section,
                        const LaunchOptions& options);

// The folder of an executable's path, with its trailing backslash; empty for a bare name.
std::u16string FolderOf(const std::u16string& path);

}  // namespace quillmere
