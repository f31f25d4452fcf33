#include "settings/config_file.h"

#include "core/texts.h"
#include "settings/config_keys.h"

namespace quillmere {

bool ConfigFile::Exists() const { return desktop_.FileExists(path_); }

IniDocument ConfigFile::Read() const {
    std::optional<std::string> bytes = desktop_.ReadFileBytes(path_);
    if (!bytes) return IniDocument{};
    if (bytes->size() > config::kMaxFileBytes) bytes->resize(config::kMaxFileBytes);
    return IniDocument::Parse(DecodeIniBytes(
        *bytes, [this](const std::string& ansi) { return desktop_.DecodeAnsi(ansi); }));
}

bool ConfigFile::TryWrite(const IniDocument& ini) const {
    return desktop_.WriteFileAtomically(path_, EncodeIniText(ini.Serialize()));
}

void ConfigFile::ReportRefusedWrite(WindowHandle owner, const std::u16string& lead) const {
    desktop_.ShowMessageBox(owner, lead + path_, texts::kProductName, mb::kIconError);
}

}  // namespace quillmere
