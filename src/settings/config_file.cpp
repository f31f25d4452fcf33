#include "settings/config_file.h"

#include "core/texts.h"
#include "settings/config_keys.h"

namespace quillmere {

bool ConfigFile::Exists() const {
    return files_.FileExists(path_);
}

ConfigRead ConfigFile::TryRead() const {
    FileRead file = files_.ReadFilePrefix(path_, config::kMaxFileBytes);
    for (int retry = 0; retry < kUnreadableRetries && file.status == FileRead::Status::Unreadable;
         ++retry) {
        clock_.Sleep(kUnreadableRetryPauseMs);
        file = files_.ReadFilePrefix(path_, config::kMaxFileBytes);
    }
    switch (file.status) {
        case FileRead::Status::Missing:
            return {ConfigRead::State::Missing, {}};
        case FileRead::Status::Unreadable:
            return {ConfigRead::State::Unreadable, {}};
        case FileRead::Status::Read:
            break;
    }
    return {ConfigRead::State::Read,
            IniDocument::Parse(DecodeIniBytes(file.bytes, [this](const std::string& ansi) {
                return files_.DecodeAnsi(ansi);
            }))};
}

IniDocument ConfigFile::Read() const {
    return TryRead().ini;
}

bool ConfigFile::TryWrite(const IniDocument& ini) const {
    return files_.WriteFileAtomically(path_, EncodeIniText(ini.Serialize()));
}

void ConfigFile::Report(WindowHandle owner, const std::u16string& lead) const {
    dialogs_.ShowMessageBox(owner, lead + path_, texts::kProductName, mb::kIconError);
}

}  // namespace quillmere
