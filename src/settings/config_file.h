#pragma once

#include <optional>
#include <string>

#include "core/ini_document.h"
#include "platform/desktop.h"

namespace quillmere {

// Config.ini on disk. Each action reads the file afresh, changes its document and writes it
// back in one atomic replacement, so the file never holds half of an action.
class ConfigFile {
public:
    ConfigFile(Desktop& desktop, std::u16string path) : desktop_(desktop), path_(std::move(path)) {}

    const std::u16string& Path() const { return path_; }
    bool Exists() const;
    // The file as it is now; an empty document when it is missing or unreadable.
    IniDocument Read() const;
    // Replaces the file. A refused write is reported to the user with the file's name
    // (owned by `owner`), and false tells the caller to abandon the rest of its action.
    bool Write(const IniDocument& ini, WindowHandle owner) const;

private:
    Desktop& desktop_;
    std::u16string path_;
};

}  // namespace quillmere
