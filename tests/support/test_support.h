#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

namespace quillmere::testing {

// bin/ of the Windows build: Quillmere.exe, helpers/ and tests/ sit there.
std::filesystem::path BinFolder();
std::filesystem::path FakeBrowserPath();

// A fresh folder under the temporary folder, removed with everything in it at the end.
class TemporaryFolder {
  public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();
    const std::filesystem::path& Path() const { return path_; }
    std::u16string Native(const std::wstring& name = L"") const;

  private:
    std::filesystem::path path_;
};

// Wide text and paths as the Desktop interface takes them.
std::u16string ToU16(const std::wstring& text);
std::u16string ToU16(const std::filesystem::path& path);

// Some fixtures (the microsoft-edge: handler, Wine's own default browser) exist only in the
// test prefix, so a few checks apply under Wine alone.
bool RunningUnderWine();

}  // namespace quillmere::testing
