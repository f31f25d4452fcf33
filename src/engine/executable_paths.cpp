#include "engine/executable_paths.h"

#include "core/text_case.h"

namespace quillmere {

namespace {

// Enough for every slot and the browsers seen between two slot changes; past it the list starts
// again rather than grow with every path the user ever ran.
constexpr std::size_t kMaxRemembered = 64;

// Every short name the file system makes holds a tilde ("PROGRA~1"); a path without one has
// nothing to make long, and is not worth a question to the disk.
bool MayHoldShortName(const std::u16string& path) {
    return path.find(u'~') != std::u16string::npos;
}

}  // namespace

bool ExecutablePaths::Same(const std::u16string& registered, const std::u16string& running) {
    if (registered.empty() || running.empty()) return false;
    if (EqualsIgnoringCase(registered, running)) return true;
    return EqualsIgnoringCase(LongForm(registered), LongForm(running));
}

const std::u16string& ExecutablePaths::LongForm(const std::u16string& path) {
    if (!MayHoldShortName(path)) return path;
    for (const auto& [given, longForm] : longForms_)
        if (given == path) return longForm;
    if (longForms_.size() >= kMaxRemembered) longForms_.clear();
    // A file that cannot be found keeps its spelling: it still matches itself.
    longForms_.emplace_back(path, files_.LongPathName(path).value_or(path));
    return longForms_.back().second;
}

}  // namespace quillmere
