/*
 * Runs each change to Config.ini as one read, edit and write cycle, and maps a section's launch
 * options to and from a LaunchOptions. Update passes a freshly read document to the caller's
 * callback, which edits it in memory. The launch option functions work on such a document and
 * never touch the disk themselves.
 */
#include "settings/settings_store.h"

#include "settings/config_keys.h"

namespace quillmere {

SettingsStore::SettingsStore(ConfigFile::Roles desktop, std::u16string programFolder)
    : desktop_(desktop), programFolder_(std::move(programFolder)) {}

ConfigFile SettingsStore::File() const {
    // The name is appended with no separator, so programFolder_ must already end in one.
    return ConfigFile(desktop_, programFolder_ + config::kFileName);
}

// The callback does not run on Skipped or on an unreadable file, but it has run when the write
// fails, so its side effects do not prove that anything was stored.
ConfigUpdate SettingsStore::Update(const std::function<void(IniDocument&)>& change) const {
    if (leftUntouched_) return ConfigUpdate::Skipped;
    const ConfigFile file = File();
    ConfigRead read = file.TryRead();
    if (read.state == ConfigRead::State::Unreadable) return ConfigUpdate::Refused;
    change(read.ini);
    return file.TryWrite(read.ini) ? ConfigUpdate::Written : ConfigUpdate::Refused;
}

namespace {

bool TrimmedOrUnquotedOnReading(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'"' || c == u'\'';
}

void WriteOrErase(IniDocument& ini, std::u16string_view section, std::u16string_view key,
                  const std::u16string& value) {
    if (value.empty()) {
        // A key that reads as empty already ("", blanks) is the user's and stays as stored.
        if (!ini.ReadString(section, key, u"").empty()) ini.EraseKey(section, key);
    } else if (TrimmedOrUnquotedOnReading(value.front()) ||
               TrimmedOrUnquotedOnReading(value.back())) {
        // Inner quotes are not escaped: --dir="A B" is stored as "--dir="A B"", and taking off the
        // outer pair restores it.
        ini.WriteString(section, key, u'"' + value + u'"');
    } else {
        ini.WriteString(section, key, value);
    }
}

}  // namespace

LaunchOptions ReadLaunchOptions(const IniDocument& ini, std::u16string_view section) {
    LaunchOptions options;
    options.profile = ini.ReadString(section, config::kProfile, u"", kMaxLaunchOptionText);
    options.privateWindow = ini.ReadBool(section, config::kPrivateWindow, false);
    options.extraArguments = ini.ReadString(section, config::kArguments, u"", kMaxLaunchOptionText);
    return options;
}

void WriteLaunchOptions(IniDocument& ini, std::u16string_view section,
                        const LaunchOptions& options) {
    WriteOrErase(ini, section, config::kProfile, options.profile);
    // What reads as off ("0", "yes", anything but a number) is left as the user wrote it.
    if (options.privateWindow)
        ini.WriteBool(section, config::kPrivateWindow, true);
    else if (ini.ReadBool(section, config::kPrivateWindow, false))
        ini.EraseKey(section, config::kPrivateWindow);
    WriteOrErase(ini, section, config::kArguments, options.extraArguments);
}

std::u16string FolderOf(const std::u16string& path) {
    const std::size_t separator = path.find_last_of(u"\\/");
    // Keeps whichever separator was found last: C:/Apps/b.exe gives C:/Apps/.
    return separator == std::u16string::npos ? std::u16string{} : path.substr(0, separator + 1);
}

}  // namespace quillmere
