#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"

namespace quillmere::win32 {

namespace {

std::filesystem::path ToPath(const std::u16string& path) { return ToWide(path); }

// Settings files are small; anything larger than this is not one of ours.
constexpr std::uintmax_t kMaxReadBytes = 256u * 1024 * 1024;

}  // namespace

bool Win32Desktop::FileExists(const std::u16string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(ToPath(path), error);
}

bool Win32Desktop::IsFileReadOnly(const std::u16string& path) {
    const DWORD attributes = ::GetFileAttributesW(ToWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) ==
               FILE_ATTRIBUTE_READONLY;
}

bool Win32Desktop::DirectoryExists(const std::u16string& path) {
    std::error_code error;
    return std::filesystem::is_directory(ToPath(path), error);
}

bool Win32Desktop::CreateDirectories(const std::u16string& path) {
    std::error_code error;
    std::filesystem::create_directories(ToPath(path), error);
    return !error && DirectoryExists(path);
}

bool Win32Desktop::RemoveFile(const std::u16string& path) {
    return ::DeleteFileW(ToWide(path).c_str()) != FALSE;
}

std::vector<std::u16string> Win32Desktop::ListFiles(const std::u16string& directory) {
    std::vector<std::u16string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(ToPath(directory), error), end;
         !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) names.push_back(FromWide(it->path().filename().wstring()));
    }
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
        const bool complete =
            ::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                        nullptr) &&
            written == bytes.size() && ::FlushFileBuffers(file.Get());
        if (!complete) {
            file.Reset();
            ::DeleteFileW(temporary.c_str());
            return false;
        }
    }
    if (!::MoveFileExW(temporary.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

std::u16string Win32Desktop::DecodeAnsi(const std::string& bytes) {
    if (bytes.empty()) return {};
    const int length = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(),
                                             static_cast<int>(bytes.size()), nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                          length);
    return FromWide(wide);
}

}  // namespace quillmere::win32

namespace quillmere::win32 {

std::vector<std::u16string> Win32Desktop::ListUnhiddenFiles(const std::u16string& directory) {
    std::u16string pattern = directory;
    if (!pattern.empty() && pattern.back() != u'\\') pattern += u'\\';
    pattern += u"*.*";
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(ToWide(pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return {};
    std::vector<std::u16string> names;
    constexpr DWORD kPassedOver =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    do {
        if ((found.dwFileAttributes & kPassedOver) == 0)
            names.push_back(FromWide(found.cFileName, ::wcsnlen(found.cFileName, MAX_PATH)));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

}  // namespace quillmere::win32
