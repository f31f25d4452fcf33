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
    // Replaces the file; false when the write was refused.
    bool TryWrite(const IniDocument& ini) const;
    // Tells the user that a write was refused: `lead`, then the file's path (box owned by
    // `owner`).
    void ReportRefusedWrite(WindowHandle owner, const std::u16string& lead) const;

private:
    Desktop& desktop_;
    std::u16string path_;
};

}  // namespace quillmere
