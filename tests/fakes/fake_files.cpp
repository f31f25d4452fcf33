/*
 * Maps Windows paths onto real files under a root of the fake's own and keeps the lock, read-only
 * and hidden marks by mapped path. The program's reads pass through ReadFilePrefix, which logs
 * them, and its writes through WriteFileAtomically, which obeys the marks. WriteHostFile lets a
 * test put a file in place whatever the marks say. Letter case is kept in the mapping, so a mark
 * set for "a.txt" is not found under "A.txt".
 */
#include "fakes/fake_files.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <random>
#include <system_error>

#include "core/text_case.h"
#include "core/utf16.h"

namespace quillmere::fakes {

namespace {

std::filesystem::path FromUtf8(const std::string& text) {
    // Goes through char8_t because a path made from plain char is read in the host's narrow
    // encoding, which need not be UTF-8.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::u16string ToUtf16(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return Utf8ToUtf16(std::string(text.begin(), text.end()));
}

}  // namespace

std::filesystem::path FakeFiles::MakeTemporaryRoot() {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    // The counter tells apart the fakes of one process, the random number those of test processes
    // running side by side.
    const std::string name =
        "quillmere-fake-" + std::to_string(random()) + "-" + std::to_string(counter.fetch_add(1));
    std::filesystem::path root = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(root);
    return root;
}

FakeFiles::FakeFiles(FakeClock& clock) : clock_(clock), root_(MakeTemporaryRoot()) {}

FakeFiles::~FakeFiles() {
    std::error_code error;
    // The error is dropped, since a destructor must not throw; what cannot be removed stays
    // behind.
    std::filesystem::remove_all(root_, error);
}

std::filesystem::path FakeFiles::HostPath(const std::u16string& windowsPath) const {
    std::filesystem::path host = root_;
    std::size_t start = 0;
    // The drive letter becomes a folder: "C:\dir/a.txt" gives <root>/C/dir/a.txt, while "a.txt",
    // having no drive, gives <root>/relative/a.txt.
    if (windowsPath.size() >= 2 && windowsPath[1] == u':') {
        host /= FromUtf8(Utf16ToUtf8(windowsPath.substr(0, 1)));
        start = 2;
    } else {
        host /= "relative";
    }
    while (start <= windowsPath.size()) {
        std::size_t end = windowsPath.find_first_of(u"\\/", start);
        if (end == std::u16string::npos) end = windowsPath.size();
        // Empty parts from leading or doubled separators are skipped.
        if (end > start) host /= FromUtf8(Utf16ToUtf8(windowsPath.substr(start, end - start)));
        start = end + 1;
    }
    return host;
}

void FakeFiles::WriteHostFile(const std::u16string& windowsPath, const std::string& bytes) {
    const std::filesystem::path host = HostPath(windowsPath);
    // Missing parent folders are made here; WriteFileAtomically makes none and fails without them.
    std::filesystem::create_directories(host.parent_path());
    std::ofstream(host, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool FakeFiles::FileExists(const std::u16string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(HostPath(path), error);
}

bool FakeFiles::DirectoryExists(const std::u16string& path) {
    std::error_code error;
    return std::filesystem::is_directory(HostPath(path), error);
}

bool FakeFiles::CreateDirectories(const std::u16string& path) {
    if (writesFail) return false;
    std::error_code error;
    std::filesystem::create_directories(HostPath(path), error);
    // A folder that was already there counts as success, though create_directories itself returns
    // false for it.
    return !error && DirectoryExists(path);
}

bool FakeFiles::RemoveFile(const std::u16string& path) {
    const std::filesystem::path host = HostPath(path);
    if (IsLocked(host) || IsReadOnly(host)) return false;
    std::error_code error;
    // The FileExists test keeps this to files, as remove would also take an empty folder.
    return FileExists(path) && std::filesystem::remove(host, error);
}

std::vector<std::u16string> FakeFiles::ListFiles(const std::u16string& directory) {
    std::vector<std::u16string> names;
    std::error_code error;
    // A missing folder sets the error at once, so the result is an empty list.
    for (std::filesystem::directory_iterator it(HostPath(directory), error), end;
         !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) names.push_back(ToUtf16(it->path().filename()));
    }
    // Directory iteration has no fixed order; sorting by UTF-16 unit makes the result repeatable,
    // with "B" before "a".
    std::sort(names.begin(), names.end());
    return names;
}

void FakeFiles::LockFile(const std::u16string& windowsPath, std::optional<std::uint32_t> until) {
    // A second call for the same path replaces the end of the hold; nullopt holds it without end.
    lockedFiles_[HostPath(windowsPath)] = until;
}

void FakeFiles::SetReadOnly(const std::u16string& windowsPath, bool readOnly) {
    if (readOnly) {
        readOnlyFiles_.insert(HostPath(windowsPath));
    } else {
        readOnlyFiles_.erase(HostPath(windowsPath));
    }
}

bool FakeFiles::IsLocked(const std::filesystem::path& host) const {
    const auto it = lockedFiles_.find(host);
    // The hold ends at its time, not after it: with until 500 the file is locked at 499 and free
    // at 500.
    return it != lockedFiles_.end() &&
           (!it->second || !FakeClock::Reached(clock_.Now(), *it->second));
}

std::optional<std::string> FakeFiles::ReadFileBytes(const std::u16string& path) {
    // The largest possible string size asks for the whole file. Missing and unreadable files both
    // come back as nullopt.
    FileRead read = ReadFilePrefix(path, std::string().max_size());
    if (read.status != FileRead::Status::Read) return std::nullopt;
    return std::move(read.bytes);
}

FileRead FakeFiles::ReadFilePrefix(const std::u16string& path, std::size_t maxBytes) {
    // Logged before any check, so failed reads count too, and a read through ReadFileBytes is
    // logged once.
    filesRead.push_back(path);
    const std::filesystem::path host = HostPath(path);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(host, error);
    // Asked before the lock, so a locked path with no file behind it is Missing, not Unreadable.
    if (!std::filesystem::exists(status)) return {FileRead::Status::Missing, {}};
    // A folder in the file's place cannot be opened as a file, as on Windows.
    if (!std::filesystem::is_regular_file(status) || IsLocked(host))
        return {FileRead::Status::Unreadable, {}};
    std::ifstream in(host, std::ios::binary);
    if (!in) return {FileRead::Status::Unreadable, {}};
    const std::uintmax_t size = std::filesystem::file_size(host, error);
    if (error) return {FileRead::Status::Unreadable, {}};
    // For a 10-byte file, a limit of 4 gives 4 bytes and a limit of 100 gives 10.
    std::string bytes(static_cast<std::size_t>(std::min<std::uintmax_t>(size, maxBytes)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return {FileRead::Status::Read, std::move(bytes)};
}

bool FakeFiles::WriteFileAtomically(const std::u16string& path, const std::string& bytes) {
    const std::filesystem::path target = HostPath(path);
    std::error_code error;
    // Every refusal comes before the temporary file is made, so nothing on the disk has changed.
    if (writesFail || IsLocked(target) || IsReadOnly(target) ||
        std::filesystem::is_directory(target, error))
        return false;
    // The new bytes go to a neighbour in the same folder, and the target keeps its old content
    // until the rename puts the whole file in its place.
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    {
        // The block closes the stream before the rename, because Windows does not rename a file
        // this stream still holds open.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out a late write error while the target can still be left alone.
        out.flush();
        if (!out) return false;
    }
    std::filesystem::rename(temporary, target, error);
    if (!error) return true;
    std::error_code cleanup;  // a failed rename stays failed whatever the cleanup does
    std::filesystem::remove(temporary, cleanup);
    return false;
}

std::vector<std::u16string> FakeFiles::ListUnhiddenFiles(const std::u16string& directory) {
    std::vector<std::u16string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(HostPath(directory), error), end;
         !error && it != end; it.increment(error)) {
        // The iterator gives the folder's mapped path plus the name, the same form
        // SetHiddenOrSystem stores, so the lookup matches.
        if (it->is_regular_file(error) && hiddenFiles_.count(it->path()) == 0)
            names.push_back(ToUtf16(it->path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A path already long comes back as it was given, as the system copies it when it finds no short
// name in it; one that names nothing fails.
std::optional<std::u16string> FakeFiles::LongPathName(const std::u16string& path) {
    // Whole paths are compared, so a short folder name inside a longer path is not expanded. The
    // first match added wins, and its long path need not exist.
    for (const auto& [shortPath, longPath] : shortNames_)
        if (EqualsIgnoringCase(shortPath, path)) return longPath;
    std::error_code error;
    if (!std::filesystem::exists(HostPath(path), error)) return std::nullopt;
    return path;
}

}  // namespace quillmere::fakes
