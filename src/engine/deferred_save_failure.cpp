#include "engine/deferred_save_failure.h"

#include <algorithm>

#include "core/utf16.h"

namespace quillmere {

namespace {

constexpr char16_t kFolder[] = u"\\Quillmere";
constexpr char16_t kFileName[] = u"\\UnsavedSettings.txt";

}  // namespace

DeferredSaveFailure::DeferredSaveFailure(Roles desktop, std::u16string configPath)
    : shell_(desktop), files_(desktop), configPath_(std::move(configPath)) {}

std::optional<std::u16string> DeferredSaveFailure::RecordPath() {
    const std::optional<std::u16string> local = shell_.ReadEnvironment(u"LOCALAPPDATA");
    if (!local || local->empty()) return std::nullopt;
    return *local + kFolder + kFileName;
}

// One Config.ini path a line: copies of the program in other folders keep their own notices.
std::vector<std::u16string> DeferredSaveFailure::ReadKept() {
    std::vector<std::u16string> paths;
    const std::optional<std::u16string> record = RecordPath();
    if (!record) return paths;
    const std::optional<std::string> bytes = files_.ReadFileBytes(*record);
    if (!bytes) return paths;
    const std::u16string text = Utf8ToUtf16(*bytes);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(u'\n', start), text.size());
        if (end > start) paths.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return paths;
}

void DeferredSaveFailure::WriteKept(const std::vector<std::u16string>& paths) {
    const std::optional<std::u16string> record = RecordPath();
    if (!record) return;
    if (paths.empty()) {
        files_.RemoveFile(*record);
        return;
    }
    std::u16string text;
    for (const std::u16string& path : paths) text += path + u"\n";
    files_.CreateDirectories(record->substr(0, record->size() - std::size(kFileName) + 1));
    files_.WriteFileAtomically(*record, Utf16ToUtf8(text));
}

void DeferredSaveFailure::Keep() {
    std::vector<std::u16string> paths = ReadKept();
    if (std::find(paths.begin(), paths.end(), configPath_) != paths.end()) return;
    paths.push_back(configPath_);
    WriteKept(paths);
}

bool DeferredSaveFailure::Take() {
    std::vector<std::u16string> paths = ReadKept();
    const auto kept = std::find(paths.begin(), paths.end(), configPath_);
    if (kept == paths.end()) return false;
    paths.erase(kept);
    WriteKept(paths);
    return true;
}

}  // namespace quillmere
