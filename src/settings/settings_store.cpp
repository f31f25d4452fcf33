#include "settings/settings_store.h"

#include "core/texts.h"
#include "settings/config_keys.h"

namespace quillmere {

SettingsStore::SettingsStore(ConfigFile::Roles desktop, std::u16string programFolder)
    : desktop_(desktop), programFolder_(std::move(programFolder)) {}

ConfigFile SettingsStore::File() const {
    return ConfigFile(desktop_, programFolder_ + config::kFileName);
}

bool SettingsStore::Update(WindowHandle owner,
                           const std::function<void(IniDocument&)>& change) const {
    if (TryUpdate(change)) return true;
    if (!leftUntouched_) File().Report(owner, texts::kConfigWriteFailed);
    return false;
}

bool SettingsStore::TryUpdate(const std::function<void(IniDocument&)>& change) const {
    if (leftUntouched_) return false;
    const ConfigFile file = File();
    ConfigRead read = file.TryRead();
    if (read.state == ConfigRead::State::Unreadable) return false;
    change(read.ini);
    return file.TryWrite(read.ini);
}

std::u16string FolderOf(const std::u16string& path) {
    const std::size_t separator = path.find_last_of(u"\\/");
    return separator == std::u16string::npos ? std::u16string{} : path.substr(0, separator + 1);
}

}  // namespace quillmere
