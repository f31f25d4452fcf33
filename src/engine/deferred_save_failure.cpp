#include "engine/deferred_save_failure.h"

#include <algorithm>

#include "core/utf16.h"

namespace quillmere {

namespace {

constexpr char16_t kNoteName[] = u"UnsavedSettings.txt";

// Where versions before the note moved beside Config.ini kept it: in the user's profile, one
// Config.ini path a line, for every copy of the program at once.
constexpr char16_t kEarlierRecord[] = u"\\Quillmere\\UnsavedSettings.txt";

std::vector<std::u16string> Lines(const std::u16string& text) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(u'\n', start), text.size());
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

DeferredSaveFailure::DeferredSaveFailure(Roles desktop, const std::u16string& programFolder,
                                         std::u16string configPath)
    : shell_(desktop),
      files_(desktop),
      notePath_(programFolder + kNoteName),
      configPath_(std::move(configPath)) {}

void DeferredSaveFailure::Keep() {
    // The note's presence is the message; its text says which file it is about to whoever opens
    // the folder.
    (void)files_.WriteFileAtomically(notePath_, Utf16ToUtf8(configPath_ + u"\r\n"));
}

bool DeferredSaveFailure::Take() {
    const bool kept = TakeNote();
    return TakeEarlierVersionsNote() || kept;
}

bool DeferredSaveFailure::TakeNote() {
    if (!files_.FileExists(notePath_)) return false;
    // A note that cannot be removed is not told: it would be told again at every start.
    return files_.RemoveFile(notePath_);
}

std::optional<std::u16string> DeferredSaveFailure::EarlierVersionsRecord() {
    const std::optional<std::u16string> local = shell_.ReadEnvironment(u"LOCALAPPDATA");
    if (!local || local->empty()) return std::nullopt;
    return *local + kEarlierRecord;
}

// Read while it is there, so that the first start of this version still tells a failure the
// earlier one kept; this copy's line is then removed, and the file with the last line.
bool DeferredSaveFailure::TakeEarlierVersionsNote() {
    const std::optional<std::u16string> record = EarlierVersionsRecord();
    if (!record || !files_.FileExists(*record)) return false;
    const std::optional<std::string> bytes = files_.ReadFileBytes(*record);
    if (!bytes) return false;
    std::vector<std::u16string> paths = Lines(Utf8ToUtf16(*bytes));
    const auto kept = std::find(paths.begin(), paths.end(), configPath_);
    if (kept == paths.end()) return false;
    paths.erase(kept);
    if (paths.empty()) return files_.RemoveFile(*record);
    std::u16string text;
    for (const std::u16string& path : paths) text += path + u"\n";
    return files_.WriteFileAtomically(*record, Utf16ToUtf8(text));
}

}  // namespace quillmere
