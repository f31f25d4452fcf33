#include "core/stale_entries.h"

#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "core/text_case.h"

namespace quillmere {

namespace {

// Slot numbers [first, end); `end` is wide enough to stand beyond every slot number a name can
// hold.
struct StaleSlots {
    std::int64_t first;
    std::int64_t end;
    bool Contain(std::int64_t slot) const { return slot >= first && slot < end; }
};

constexpr std::int64_t kBeyondEverySlot =
    std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;

std::u16string ReplaceAll(std::u16string text, std::u16string_view from, std::u16string_view to) {
    for (std::size_t at = text.find(from); at != std::u16string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool EndsWithIcoExtension(std::u16string_view name) {
    if (name.size() < 4) return false;
    std::u16string extension(name.substr(name.size() - 4));
    for (char16_t& c : extension)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return extension == u".ico";
}

std::u16string Folded(std::u16string_view name) {
    std::u16string folded(name);
    for (char16_t& c : folded) c = FoldCase(c);
    return folded;
}

// Names first, then one pass of erasing: a file of many thousand stale sections costs no more
// than reading it.
void EraseSections(IniDocument& ini, StaleSlots stale) {
    std::set<std::u16string> doomed;
    for (const std::u16string& section : ini.SectionNames()) {
        // Names that are no slot number read as -1, below every slot.
        const int n = ParseIniInteger(ReplaceAll(section, u"ToBrowser", u"")).value_or(-1);
        if (!stale.Contain(n)) continue;
        doomed.insert(Folded(section));
        doomed.insert(Folded(ReplaceAll(section, u"ToBrowser", u"HotKey")));
    }
    if (doomed.empty()) return;
    ini.EraseSectionsWithKeys(
        [&doomed](std::u16string_view name) { return doomed.contains(Folded(name)); });
}

bool IsStaleIcon(std::u16string_view fileName, StaleSlots stale) {
    if (!EndsWithIcoExtension(fileName)) return false;
    std::u16string_view stem = fileName.substr(0, fileName.size() - 4);
    // Names that are no slot number read as 0, the first slot, which is never stale.
    const int n = ParseIniInteger(ReplaceAll(std::u16string(stem), u"Browser", u"")).value_or(0);
    return stale.Contain(n);
}

}  // namespace

void EraseStaleSections(IniDocument& ini, int firstStale, int firstNotLoaded) {
    EraseSections(ini, {firstStale, firstNotLoaded});
}

void EraseStaleSections(IniDocument& ini, int slotCount) {
    EraseSections(ini, {slotCount, kBeyondEverySlot});
}

bool IsStaleIconFile(std::u16string_view fileName, int firstStale, int firstNotLoaded) {
    return IsStaleIcon(fileName, {firstStale, firstNotLoaded});
}

bool IsStaleIconFile(std::u16string_view fileName, int slotCount) {
    return IsStaleIcon(fileName, {slotCount, kBeyondEverySlot});
}

}  // namespace quillmere
