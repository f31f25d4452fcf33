#pragma once

// The fake's file system: Windows paths map into a private temporary folder ("C:\x" ->
// <root>/C/x), which goes when the fake does. A test can make the disk full, hold a file open in
// another program, or mark it read-only, hidden or system.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fakes/fake_clock.h"
#include "platform/desktop_files.h"

namespace quillmere::fakes {

class FakeFiles : public virtual DesktopFiles {
  public:
    explicit FakeFiles(FakeClock& clock);
    ~FakeFiles() override;
    FakeFiles(const FakeFiles&) = delete;
    FakeFiles& operator=(const FakeFiles&) = delete;

    std::filesystem::path HostPath(const std::u16string& windowsPath) const;
    bool writesFail = false;  // a full disk: every write fails
    // Another program holds the file open without sharing it: reads find it there but
    // unreadable, and it can be neither replaced nor removed. With `until` the hold ends at that
    // time of the clock, so a read that tries again after sleeping may get through.
    void LockFile(const std::u16string& windowsPath,
                  std::optional<std::uint32_t> until = std::nullopt);
    // The read-only attribute: the file reads as usual but is neither replaced nor removed.
    void SetReadOnly(const std::u16string& windowsPath, bool readOnly);
    // The hidden or system attribute: the file is there, but a search for ordinary files passes
    // it over.
    void SetHiddenOrSystem(const std::u16string& windowsPath) {
        hiddenFiles_.insert(HostPath(windowsPath));
    }
    void WriteHostFile(const std::u16string& windowsPath, const std::string& bytes);
    // A short (8.3) spelling of a whole path, as the file system makes one for a long name:
    // LongPathName turns it (in any case, as NTFS finds names) into the long one.
    void AddShortName(const std::u16string& shortPath, const std::u16string& longPath) {
        shortNames_.emplace_back(shortPath, longPath);
    }
    std::vector<std::u16string> filesRead;  // every read, whole or prefix, in order

    // --- DesktopFiles ------------------------------------------------------------------------
    bool FileExists(const std::u16string& path) override;
    bool IsFileReadOnly(const std::u16string& path) override { return IsReadOnly(HostPath(path)); }
    bool DirectoryExists(const std::u16string& path) override;
    bool CreateDirectories(const std::u16string& path) override;
    bool RemoveFile(const std::u16string& path) override;
    std::vector<std::u16string> ListFiles(const std::u16string& directory) override;
    std::optional<std::string> ReadFileBytes(const std::u16string& path) override;
    FileRead ReadFilePrefix(const std::u16string& path, std::size_t maxBytes) override;
    bool WriteFileAtomically(const std::u16string& path, const std::string& bytes) override;
    std::u16string DecodeAnsi(const std::string& bytes) override;  // code page 932
    std::vector<std::u16string> ListUnhiddenFiles(const std::u16string& directory) override;
    std::optional<std::u16string> LongPathName(const std::u16string& path) override;

  private:
    static std::filesystem::path MakeTemporaryRoot();
    bool IsLocked(const std::filesystem::path& host) const;
    bool IsReadOnly(const std::filesystem::path& host) const {
        return readOnlyFiles_.count(host) != 0;
    }

    FakeClock& clock_;
    std::filesystem::path root_;
    std::map<std::filesystem::path, std::optional<std::uint32_t>> lockedFiles_;  // held until
    std::set<std::filesystem::path> readOnlyFiles_;
    std::set<std::filesystem::path> hiddenFiles_;
    std::vector<std::pair<std::u16string, std::u16string>> shortNames_;  // short, long
};

}  // namespace quillmere::fakes
