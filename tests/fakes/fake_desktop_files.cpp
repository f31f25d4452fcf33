/*
 * Maps Windows paths onto a private folder on the host's disk and carries out file and shell link
 * operations there; it also expands environment names in text. HostPath ties the file side
 * together: checks, reads, writes and listings go through it, and the lock, read-only and hidden
 * marks are keyed by its result. Shell links are plain files written by WriteFileAtomically and
 * read by ReadFileBytes, so they obey the same locks and their reads land in filesRead. The
 * destructor deletes the whole folder.
 */
#include <algorithm>
#include <atomic>
#include <fstream>
#include <random>
#include <system_error>

#include "core/utf16.h"
#include "fakes/fake_desktop.h"

namespace quillmere::fakes {

namespace {

// Going through char8_t makes the path take the bytes as UTF-8; a plain std::string would be read
// in the host's own narrow encoding.
std::filesystem::path FromUtf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::u16string ToUtf16(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return Utf8ToUtf16(std::string(text.begin(), text.end()));
}

// A link file of the fake keeps its four fields as UTF-8 lines.
std::string SerializeLink(const ShellLinkInfo& link) {
    // Each field ends with a newline, even an empty one, so ReadShellLink can count on five lines:
    // the marker and four fields.
    return "[fake shell link]\n" + Utf16ToUtf8(link.target) + "\n" + Utf16ToUtf8(link.arguments) +
           "\n" + Utf16ToUtf8(link.workingDirectory) + "\n" + Utf16ToUtf8(link.description) + "\n";
}

}  // namespace

std::filesystem::path FakeDesktop::MakeTemporaryRoot() {
    // The counter separates the fakes of one process, the random number those of processes running
    // side by side.
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    const std::string name = "quillmere-fake-" + std::to_string(random()) + "-" +
                             std::to_string(counter.fetch_add(1));
    std::filesystem::path root = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(root);
    return root;
}

FakeDesktop::~FakeDesktop() {
    std::error_code error;
    // With an error_code a failed deletion is ignored; the throwing overload would end the test
    // process from inside a destructor.
    std::filesystem::remove_all(root_, error);
}

// "C:\docs\a.txt" becomes root/C/docs/a.txt, and "notes.txt" becomes root/relative/notes.txt. The
// disk is not consulted, so the result may name nothing yet.
std::filesystem::path FakeDesktop::HostPath(const std::u16string& windowsPath) const {
    std::filesystem::path host = root_;
    std::size_t start = 0;
    if (windowsPath.size() >= 2 && windowsPath[1] == u':') {
        host /= FromUtf8(Utf16ToUtf8(windowsPath.substr(0, 1)));
        start = 2;
    } else {
        host /= "relative";
    }
    while (start <= windowsPath.size()) {
        std::size_t end = windowsPath.find_first_of(u"\\/", start);
        if (end == std::u16string::npos) end = windowsPath.size();
        // Empty pieces are dropped, so "C:\docs\" and "C:/docs" give the same host path and
        // therefore the same key for locks and marks.
        if (end > start) host /= FromUtf8(Utf16ToUtf8(windowsPath.substr(start, end - start)));
        start = end + 1;
    }
    return host;
}

// Plants a file for a test whatever state the fake is in: writesFail, locks and read-only marks
// are not consulted, and parent folders are made as needed.
void FakeDesktop::WriteHostFile(const std::u16string& windowsPath, const std::string& bytes) {
    const std::filesystem::path host = HostPath(windowsPath);
    std::filesystem::create_directories(host.parent_path());
    std::ofstream(host, std::ios::binary).write(bytes.data(),
                                                static_cast<std::streamsize>(bytes.size()));
}

bool FakeDesktop::FileExists(const std::u16string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(HostPath(path), error);
}

bool FakeDesktop::DirectoryExists(const std::u16string& path) {
    std::error_code error;
    return std::filesystem::is_directory(HostPath(path), error);
}

bool FakeDesktop::CreateDirectories(const std::u16string& path) {
    if (writesFail) return false;
    std::error_code error;
    std::filesystem::create_directories(HostPath(path), error);
    // create_directories returns false for a folder that already existed, so success is judged by
    // what is on disk afterwards.
    return !error && DirectoryExists(path);
}

bool FakeDesktop::RemoveFile(const std::u16string& path) {
    const std::filesystem::path host = HostPath(path);
    if (IsLocked(host) || IsReadOnly(host)) return false;
    std::error_code error;
    // std::filesystem::remove would delete an empty folder too; FileExists limits this to files.
    return FileExists(path) && std::filesystem::remove(host, error);
}

std::vector<std::u16string> FakeDesktop::ListFiles(const std::u16string& directory) {
    std::vector<std::u16string> names;
    std::error_code error;
    // A missing folder sets the error at once, so the loop never runs and the list is empty.
    for (std::filesystem::directory_iterator it(HostPath(directory), error), end;
         !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) names.push_back(ToUtf16(it->path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

void FakeDesktop::LockFile(const std::u16string& windowsPath, std::optional<std::uint32_t> until) {
    lockedFiles_[HostPath(windowsPath)] = until;
}

void FakeDesktop::SetReadOnly(const std::u16string& windowsPath, bool readOnly) {
    if (readOnly) {
        readOnlyFiles_.insert(HostPath(windowsPath));
    } else {
        readOnlyFiles_.erase(HostPath(windowsPath));
    }
}

bool FakeDesktop::IsLocked(const std::filesystem::path& host) const {
    const auto it = lockedFiles_.find(host);
    // A hold without a time lasts; one with a time stops counting once the clock reaches it,
    // though its entry stays in the map.
    return it != lockedFiles_.end() && (!it->second || !Reached(now_, *it->second));
}

std::optional<std::string> FakeDesktop::ReadFileBytes(const std::u16string& path) {
    FileRead read = ReadFilePrefix(path, std::string().max_size());
    if (read.status != FileRead::Status::Read) return std::nullopt;
    return std::move(read.bytes);
}

FileRead FakeDesktop::ReadFilePrefix(const std::u16string& path, std::size_t maxBytes) {
    // Noted before any check, so attempts on missing or locked files are listed as well.
    filesRead.push_back(path);
    const std::filesystem::path host = HostPath(path);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(host, error);
    if (!std::filesystem::exists(status)) return {FileRead::Status::Missing, {}};
    // A folder in the file's place cannot be opened as a file, as on Windows.
    if (!std::filesystem::is_regular_file(status) || IsLocked(host))
        return {FileRead::Status::Unreadable, {}};
    std::ifstream in(host, std::ios::binary);
    if (!in) return {FileRead::Status::Unreadable, {}};
    const std::uintmax_t size = std::filesystem::file_size(host, error);
    if (error) return {FileRead::Status::Unreadable, {}};
    // A 10-byte file read with maxBytes 4 gives 4 bytes, with 64 it gives 10. The smaller value is
    // taken in the wider type, before the cast can cut off a huge size.
    std::string bytes(static_cast<std::size_t>(std::min<std::uintmax_t>(size, maxBytes)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return {FileRead::Status::Read, std::move(bytes)};
}

bool FakeDesktop::WriteFileAtomically(const std::u16string& path, const std::string& bytes) {
    const std::filesystem::path target = HostPath(path);
    std::error_code error;
    if (writesFail || IsLocked(target) || IsReadOnly(target) ||
        std::filesystem::is_directory(target, error))
        return false;
    // The new bytes go to a neighbour, "a.txt.tmp" for "a.txt", so the target keeps its old
    // content until the rename replaces it.
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) return false;
    }
    std::filesystem::rename(temporary, target, error);
    if (!error) return true;
    std::error_code cleanup;  // a failed rename stays failed whatever the cleanup does
    std::filesystem::remove(temporary, cleanup);
    return false;
}

bool FakeDesktop::CreateShellLink(const std::u16string& linkPath, const ShellLinkInfo& link) {
    // For "C:\links\a.lnk" the folder checked is "C:\links"; it must exist already, as nothing
    // here creates it.
    if (writesFail || !DirectoryExists(linkPath.substr(0, linkPath.find_last_of(u'\\'))))
        return false;
    return WriteFileAtomically(linkPath, SerializeLink(link));
}

std::optional<ShellLinkInfo> FakeDesktop::ReadShellLink(const std::u16string& linkPath) {
    const auto bytes = ReadFileBytes(linkPath);
    if (!bytes) return std::nullopt;
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes->find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(Utf8ToUtf16(bytes->substr(start, end - start)));
    // A field with a newline inside would give a sixth line, and the file would then not count as
    // a link.
    if (lines.size() != 5 || lines[0] != u"[fake shell link]") return std::nullopt;
    return ShellLinkInfo{lines[1], lines[2], lines[3], lines[4]};
}

std::vector<std::u16string> FakeDesktop::ListUnhiddenFiles(const std::u16string& directory) {
    std::vector<std::u16string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(HostPath(directory), error), end;
         !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && hiddenFiles_.count(it->path()) == 0)
            names.push_back(ToUtf16(it->path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::u16string FakeDesktop::ExpandEnvironment(const std::u16string& text) {
    // As ExpandEnvironmentStringsW: a %NAME% of no variable stays as it is.
    std::u16string result;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find(u'%', at);
        // Without the test, npos + 1 would wrap to 0 and the search would start again at the
        // beginning.
        const std::size_t close =
            open == std::u16string::npos ? open : text.find(u'%', open + 1);
        if (close == std::u16string::npos) break;
        result += text.substr(at, open - at);
        const auto value = ReadEnvironment(text.substr(open + 1, close - open - 1));
        if (value) {
            // The value is copied as it is and the scan moves past it, so percent signs inside a
            // value are not expanded.
            result += *value;
            at = close + 1;
        } else {
            // Only the opening sign is passed over, so the closing one may open the next name:
            // with A unset and B set to "x", "%A%B%" gives "%Ax".
            result += u'%';
            at = open + 1;
        }
    }
    // Adds what the loop left over, such as all of "100%", whose sign has no partner.
    return result + text.substr(std::min(at, text.size()));
}

}  // namespace quillmere::fakes
