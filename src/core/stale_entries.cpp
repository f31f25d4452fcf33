#include "core/stale_entries.h"

#include <string>

namespace quillmere {

namespace {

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

}  // namespace

void EraseStaleSections(IniDocument& ini, int slotCount) {
    for (const std::u16string& section : ini.SectionNames()) {
        const int n =
            ParseIniInteger(ReplaceAll(section, u"ToBrowser", u"")).value_or(-1);
        if (n < slotCount) continue;
        if (ini.SectionHasKeys(section)) ini.EraseSection(section);
        const std::u16string partner = ReplaceAll(section, u"ToBrowser", u"HotKey");
        if (ini.SectionHasKeys(partner)) ini.EraseSection(partner);
    }
}

bool IsStaleIconFile(std::u16string_view fileName, int slotCount) {
    if (!EndsWithIcoExtension(fileName)) return false;
    std::u16string_view stem = fileName.substr(0, fileName.size() - 4);
    const int n = ParseIniInteger(ReplaceAll(std::u16string(stem), u"Browser", u"")).value_or(0);
    return n >= slotCount;
}

}  // namespace quillmere
