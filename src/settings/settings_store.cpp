#include "settings/settings_store.h"

#include "settings/config_keys.h"

namespace quillmere {

SettingsStore::SettingsStore(ConfigFile::Roles desktop, std::u16string programFolder)
    : desktop_(desktop), programFolder_(std::move(programFolder)) {}

ConfigFile SettingsStore::File() const {
    return ConfigFile(desktop_, programFolder_ + config::kFileName);
}

ConfigUpdate SettingsStore::Update(const std::function<void(IniDocument&)>& change) {
    if (leftUntouched_) return ConfigUpdate::Skipped;
    const ConfigFile file = File();
    ConfigRead read = file.TryRead();
    if (read.state == ConfigRead::State::Unreadable) return ConfigUpdate::Refused;
    change(read.ini);
    return file.TryWrite(read.ini) ? ConfigUpdate::Written : ConfigUpdate::Refused;
}

std::u16string FolderOf(const std::u16string& path) {
    const std::size_t separator = path.find_last_of(u"\\/");
    return separator == std::u16string::npos ? std::u16string{} : path.substr(0, separator + 1);
}

}  // namespace quillmere
