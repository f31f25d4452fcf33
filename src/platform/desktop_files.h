#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop_types.h"

namespace quillmere {

// Files and folders, by Windows path.
class DesktopFiles {
  public:
    virtual ~DesktopFiles() = default;

    [[nodiscard]] virtual bool FileExists(const std::u16string& path) = 0;  // links followed
    [[nodiscard]] virtual bool IsFileReadOnly(
        const std::u16string& path) = 0;  // FILE_ATTRIBUTE_READONLY
    [[nodiscard]] virtual bool DirectoryExists(const std::u16string& path) = 0;
    [[nodiscard]] virtual bool CreateDirectories(const std::u16string& path) = 0;
    [[nodiscard]] virtual bool RemoveFile(const std::u16string& path) = 0;
    [[nodiscard]] virtual std::vector<std::u16string> ListFiles(
        const std::u16string& directory) = 0;  // names
    [[nodiscard]] virtual std::optional<std::string> ReadFileBytes(const std::u16string& path) = 0;
    // At most the first maxBytes of the file, and no more than that in memory however large the
    // file is.
    [[nodiscard]] virtual FileRead ReadFilePrefix(const std::u16string& path,
                                                  std::size_t maxBytes) = 0;
    // The temporary file "<path>.tmp" in the same folder, flushed, renamed over: never a
    // half-written file, and a write killed midway leaves that one name for the next write to
    // replace. A file marked read-only is not replaced; one that another program holds is
    // tried again for about a second before the write gives up.
    [[nodiscard]] virtual bool WriteFileAtomically(const std::u16string& path,
                                                   const std::string& bytes) = 0;
    // Text in the system's ANSI code page (932 on Japanese Windows), as older files hold it.
    [[nodiscard]] virtual std::u16string DecodeAnsi(const std::string& bytes) = 0;
    // Names of the folder's files that are neither hidden nor system files, in the order the
    // file system lists them.
    [[nodiscard]] virtual std::vector<std::u16string> ListUnhiddenFiles(
        const std::u16string& directory) = 0;
    // GetLongPathNameW: every short (8.3) name in the path made long, as the file system spells
    // it; nothing when the path names nothing that can be found.
    [[nodiscard]] virtual std::optional<std::u16string> LongPathName(
        const std::u16string& path) = 0;
};

}  // namespace quillmere
