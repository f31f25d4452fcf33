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

    virtual bool FileExists(const std::u16string& path) = 0;      // links followed
    virtual bool IsFileReadOnly(const std::u16string& path) = 0;  // FILE_ATTRIBUTE_READONLY
    virtual bool DirectoryExists(const std::u16string& path) = 0;
    virtual bool CreateDirectories(const std::u16string& path) = 0;
    virtual bool RemoveFile(const std::u16string& path) = 0;
    virtual std::vector<std::u16string> ListFiles(const std::u16string& directory) = 0;  // names
    virtual std::optional<std::string> ReadFileBytes(const std::u16string& path) = 0;
    // At most the first maxBytes of the file, and no more than that in memory however large the
    // file is.
    virtual FileRead ReadFilePrefix(const std::u16string& path, std::size_t maxBytes) = 0;
    // The temporary file "<path>.tmp" in the same folder, flushed, renamed over: never a
    // half-written file, and a write killed midway leaves that one name for the next write to
    // replace. A file marked read-only is not replaced; one that another program holds is
    // tried again for about a second before the write gives up.
    virtual bool WriteFileAtomically(const std::u16string& path, const std::string& bytes) = 0;
    // Text in the system's ANSI code page (932 on Japanese Windows), as older files hold it.
    virtual std::u16string DecodeAnsi(const std::string& bytes) = 0;
    // Names of the folder's files that are neither hidden nor system files, in the order the
    // file system lists them.
    virtual std::vector<std::u16string> ListUnhiddenFiles(const std::u16string& directory) = 0;
    // GetLongPathNameW: every short (8.3) name in the path made long, as the file system spells
    // it; nothing when the path names nothing that can be found.
    virtual std::optional<std::u16string> LongPathName(const std::u16string& path) = 0;
};

}  // namespace quillmere
