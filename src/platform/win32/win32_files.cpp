#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/scoped_win.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"

namespace quillmere::win32 {

namespace {

// Settings files are small; anything larger than this is not one of ours.
constexpr std::uintmax_t kMaxReadBytes = 256u * 1024 * 1024;

// The attributes of what the path names, a symbolic link followed to its target: a link whose
// target is gone names nothing.
std::optional<DWORD> TargetAttributes(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return attributes;
    // Opening without FILE_FLAG_OPEN_REPARSE_POINT resolves the link; backup semantics let a
    // folder be opened too, and no access right is needed to read its attributes.
    UniqueFileHandle target(
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!target || !::GetFileInformationByHandle(target.Get(), &information)) return std::nullopt;
    return information.dwFileAttributes;
}

bool IsFolder(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

std::wstring InFolder(const std::wstring& folder, const wchar_t* name) {
    std::wstring path = folder;
    if (!path.empty() && !IsSeparator(path.back())) path += L'\\';
    return path + name;
}

// Calls visit(found, name) for every entry of the folder but "." and "..", in the order the file
// system lists them; a missing or unreadable folder has none.
template <typename Visit>
void ForEachEntry(const std::wstring& folder, Visit visit) {
    WIN32_FIND_DATAW found{};
    UniqueFindHandle search(::FindFirstFileW(InFolder(folder, L"*").c_str(), &found));
    if (!search) return;
    do {
        const std::wstring_view name(found.cFileName, ::wcsnlen(found.cFileName, MAX_PATH));
        if (name != L"." && name != L"..") visit(found, name);
    } while (::FindNextFileW(search.Get(), &found));
}

// A link counts as what it points at, as everywhere else in this file.
bool NamesAFile(const std::wstring& folder, const WIN32_FIND_DATAW& found) {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return !IsFolder(found.dwFileAttributes);
    const auto target = TargetAttributes(InFolder(folder, found.cFileName));
    return target && !IsFolder(*target);
}

}  // namespace

bool Win32Desktop::FileExists(const std::u16string& path) {
    const auto attributes = TargetAttributes(ToWide(path));
    return attributes && !IsFolder(*attributes);
}

bool Win32Desktop::IsFileReadOnly(const std::u16string& path) {
    const DWORD attributes = ::GetFileAttributesW(ToWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) ==
               FILE_ATTRIBUTE_READONLY;
}

bool Win32Desktop::DirectoryExists(const std::u16string& path) {
    const auto attributes = TargetAttributes(ToWide(path));
    return attributes && IsFolder(*attributes);
}

bool Win32Desktop::CreateDirectories(const std::u16string& path) {
    std::wstring target = ToWide(path);
    while (target.size() > 1 && IsSeparator(target.back())) target.pop_back();
    if (target.empty()) return false;
    // Every folder on the way down that is missing is made in turn. The root, the drive and a
    // share's server cannot be made, and need not be: their attempts fail harmlessly, and only
    // whether the last folder is there at the end decides.
    for (std::size_t end = target.find_first_of(L"\\/", 1); end != std::wstring::npos;
         end = target.find_first_of(L"\\/", end + 1)) {
        if (IsSeparator(target[end - 1])) continue;  // "\\server" or a doubled separator
        const std::wstring step = target.substr(0, end);
        const auto attributes = TargetAttributes(step);
        if (!attributes) ::CreateDirectoryW(step.c_str(), nullptr);
    }
    ::CreateDirectoryW(target.c_str(), nullptr);
    return DirectoryExists(path);
}

bool Win32Desktop::RemoveFile(const std::u16string& path) {
    return ::DeleteFileW(ToWide(path).c_str()) != FALSE;
}

std::vector<std::u16string> Win32Desktop::ListFiles(const std::u16string& directory) {
    const std::wstring folder = ToWide(directory);
    std::vector<std::u16string> names;
    ForEachEntry(folder, [&](const WIN32_FIND_DATAW& found, std::wstring_view name) {
        if (NamesAFile(folder, found)) names.push_back(FromWide(name));
    });
    return names;
}

std::optional<std::string> Win32Desktop::ReadFileBytes(const std::u16string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(ToWide(path).c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    const std::uintmax_t size = (std::uintmax_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    if (size > kMaxReadBytes) return std::nullopt;
    FileRead read = ReadFilePrefix(path, kMaxReadBytes);
    if (read.status != FileRead::Status::Read) return std::nullopt;
    return std::move(read.bytes);
}

FileRead Win32Desktop::ReadFilePrefix(const std::u16string& path, std::size_t maxBytes) {
    UniqueFileHandle file(::CreateFileW(ToWide(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        // Anything but "not there" means something is there: a file another program holds open
        // without sharing it, one this user may not read, or a folder (ERROR_ACCESS_DENIED).
        const DWORD error = ::GetLastError();
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return {missing ? FileRead::Status::Missing : FileRead::Status::Unreadable, {}};
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0)
        return {FileRead::Status::Unreadable, {}};
    // Only the prefix is ever held, so a file of any size costs at most maxBytes of memory.
    const auto fileSize = static_cast<std::uintmax_t>(size.QuadPart);
    std::string bytes(static_cast<std::size_t>(std::min<std::uintmax_t>(fileSize, maxBytes)), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD read = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        if (!::ReadFile(file.Get(), bytes.data() + done, chunk, &read, nullptr))
            return {FileRead::Status::Unreadable, {}};
        if (read == 0) break;  // the file shrank while it was read
        done += read;
    }
    bytes.resize(done);
    return {FileRead::Status::Read, std::move(bytes)};
}

namespace {

// Virus scanners, indexers and cloud-sync clients open a file the moment it is written and hold
// it for a few hundred milliseconds, without delete sharing: the rename waits that out, within a
// bound the user does not notice. The pause does not pump messages, so no other handler runs in
// the middle of a save.
constexpr int kRenameAttempts = 20;
constexpr DWORD kRenamePauseMs = 50;

bool IsMomentaryRefusal(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
           error == ERROR_LOCK_VIOLATION;
}

bool ReplaceWithRetry(const std::wstring& temporary, const std::wstring& target) {
    for (int attempt = 1;; ++attempt) {
        if (::MoveFileExW(temporary.c_str(), target.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        if (attempt == kRenameAttempts || !IsMomentaryRefusal(::GetLastError())) return false;
        ::Sleep(kRenamePauseMs);
    }
}

}  // namespace

bool Win32Desktop::WriteFileAtomically(const std::u16string& path, const std::string& bytes) {
    const std::wstring target = ToWide(path);
    // The user marked the file read-only: it is theirs to keep as it is. A folder in its place is
    // not ours to replace either.
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
        return false;
    // One fixed name rather than one per process: a write killed midway leaves this one file,
    // which the next write truncates and renames away, instead of a new leftover per run.
    const std::wstring temporary = target + L".tmp";
    {
        UniqueFileHandle file(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr,
                                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return false;
        DWORD written = 0;
        const bool complete = ::WriteFile(file.Get(), bytes.data(),
                                          static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                              written == bytes.size() && ::FlushFileBuffers(file.Get());
        if (!complete) {
            file.Reset();
            ::DeleteFileW(temporary.c_str());
            return false;
        }
    }
    if (!ReplaceWithRetry(temporary, target)) {
        ::DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

std::u16string Win32Desktop::DecodeAnsi(const std::string& bytes) {
    if (bytes.empty()) return {};
    const int length =
        ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                          length);
    return FromWide(wide);
}

std::vector<std::u16string> Win32Desktop::ListUnhiddenFiles(const std::u16string& directory) {
    std::vector<std::u16string> names;
    constexpr DWORD kPassedOver =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    ForEachEntry(ToWide(directory), [&](const WIN32_FIND_DATAW& found, std::wstring_view name) {
        if ((found.dwFileAttributes & kPassedOver) == 0) names.push_back(FromWide(name));
    });
    return names;
}

std::optional<std::u16string> Win32Desktop::LongPathName(const std::u16string& path) {
    const std::wstring shortPath = ToWide(path);
    // The first call tells the length, the terminator included; a name made long between the
    // two calls (renamed meanwhile) can need more, so the second result is checked too.
    const DWORD needed = ::GetLongPathNameW(shortPath.c_str(), nullptr, 0);
    if (needed == 0) return std::nullopt;
    std::wstring longPath(needed, L'\0');
    const DWORD written = ::GetLongPathNameW(shortPath.c_str(), longPath.data(), needed);
    if (written == 0 || written >= needed) return std::nullopt;
    longPath.resize(written);
    return FromWide(longPath);
}

}  // namespace quillmere::win32
