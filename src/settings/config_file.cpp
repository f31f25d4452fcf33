/*
 * Reads Config.ini into a document and writes a document back whole. A read that finds the file
 * unreadable pauses and tries again, and the result keeps a missing file apart from one that could
 * not be read.
 */
#include "settings/config_file.h"

#include "settings/config_keys.h"

namespace quillmere {

ConfigRead ConfigFile::TryRead() const {
    FileRead file = files_.ReadFilePrefix(path_, config::kMaxFileBytes);
    // With 4 retries there are at most five reads; a missing file is reported at once, without a
    // pause.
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
            IniDocument::Parse(DecodeIniBytes(
                file.bytes, [this](const std::string& ansi) { return files_.DecodeAnsi(ansi); }))};
}

bool ConfigFile::TryWrite(const IniDocument& ini) const {
    return files_.WriteFileAtomically(path_, EncodeIniText(ini.Serialize()));
}

}  // namespace quillmere
