#include "core/ini_document.h"

#include <algorithm>
#include <utility>

#include "core/text_case.h"
#include "core/utf16.h"

namespace quillmere {

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}
bool IsLineBreak(char16_t c) {
    return c == u'\r' || c == u'\n';
}

std::u16string_view Trim(std::u16string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

bool IsQuote(char16_t c) {
    return c == u'"' || c == u'\'';
}

// A NUL would end the value wherever it is handed on as a C string (an edit control, a window
// title), and what the user saw there is what gets saved: the rest of the name would be lost
// without a word. Dropping the NUL keeps every other character.
std::u16string WithoutNuls(std::u16string_view text) {
    std::u16string kept(text);
    kept.erase(std::remove(kept.begin(), kept.end(), u'\0'), kept.end());
    return kept;
}

std::u16string FoldedName(std::u16string_view name) {
    std::u16string folded(name);
    for (char16_t& c : folded) c = FoldCase(c);
    return folded;
}

// A stored value as the profile functions hand it back: blanks around it dropped, one pair of
// matching quotes removed, cut to the buffer the reader passes.
std::u16string ReadableValue(std::u16string_view stored,
                             std::size_t maxLength = std::u16string_view::npos) {
    std::u16string withoutNuls;
    if (stored.find(u'\0') != std::u16string_view::npos) {
        withoutNuls = WithoutNuls(stored);
        stored = withoutNuls;
    }
    std::u16string_view value = Trim(stored);
    if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::u16string(value.substr(0, maxLength));
}

// What a reader took of `stored` and handed back to be written: the same, or a head of it no
// shorter than the profile functions' cut.
bool ReadsAs(std::u16string_view stored, std::u16string_view written) {
    const std::u16string whole = ReadableValue(stored);
    if (whole == written) return true;
    return written.size() >= kIniValueMaxLength && std::u16string_view(whole).starts_with(written);
}

// A name a write may create: one that reads back as the same section or key once the text is
// parsed again. Anything else would split a line or turn a key into a section.
bool IsWritableSectionName(std::u16string_view name) {
    for (const char16_t c : name) {
        if (c == u']' || IsLineBreak(c)) return false;
    }
    return true;
}

bool IsWritableKey(std::u16string_view key) {
    if (key.empty() || key.front() == u'[') return false;
    for (const char16_t c : key) {
        if (c == u'=' || IsLineBreak(c)) return false;
    }
    return true;
}

std::u16string AsciiToUtf16(const std::string& text) {
    return {text.begin(), text.end()};
}

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        text[i] = bigEndian ? static_cast<char16_t>((first << 8) | second)
                            : static_cast<char16_t>((second << 8) | first);
    }
    return text;  // an odd last byte is no character and is dropped
}

// UTF-8 and the ANSI code pages hold no NUL bytes in text, while UTF-16LE of a settings file,
// whose section names and keys are ASCII, has one in the high byte of many units and almost
// never in the low byte.
bool LooksLikeUtf16Le(std::string_view bytes) {
    if (bytes.size() < 2 || bytes.size() % 2 != 0) return false;
    const std::size_t units = bytes.size() / 2;
    std::size_t highZero = 0;
    std::size_t lowZero = 0;
    for (std::size_t i = 0; i < units; ++i) {
        if (bytes[2 * i] == '\0') ++lowZero;
        if (bytes[2 * i + 1] == '\0') ++highZero;
    }
    return highZero * 4 >= units && lowZero * 4 < highZero;
}

// How the bytes fare as UTF-8: well-formed sequences of two bytes and of three or four bytes,
// and stretches of ill-formed bytes (bytes that start nothing, sequences cut short, overlong
// forms, surrogates, values beyond U+10FFFF). A stretch counts once: one byte dropped into the
// middle of a character leaves the rest of that character ill-formed as well.
struct Utf8Census {
    std::size_t twoByte = 0;
    std::size_t longer = 0;
    std::size_t illFormed = 0;
};

Utf8Census CountUtf8Sequences(std::string_view bytes) {
    Utf8Census census;
    bool inIllFormedStretch = false;
    const auto illFormed = [&] {
        if (!inIllFormedStretch) ++census.illFormed;
        inIllFormedStretch = true;
    };
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            inIllFormedStretch = false;
            ++i;
            continue;
        }
        std::size_t extra;
        unsigned char low = 0x80;  // the range of the second byte
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            illFormed();
            ++i;
            continue;
        }
        std::size_t k = 1;
        for (; k <= extra && i + k < bytes.size(); ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            const bool fits = k == 1 ? next >= low && next <= high : (next & 0xC0) == 0x80;
            if (!fits) break;
        }
        if (k <= extra) {
            illFormed();  // the byte that broke the sequence is looked at again
        } else {
            inIllFormedStretch = false;
            if (extra == 1) {
                ++census.twoByte;
            } else {
                ++census.longer;
            }
        }
        i += k;
    }
    return census;
}

// Well-formed UTF-8 is UTF-8. Beyond that, a stray byte (a hand edit, a file cut inside a
// character) must not turn a UTF-8 file into mojibake, while Shift_JIS must not be taken for
// UTF-8: its lead bytes 0x81-0x9F start no UTF-8 sequence, so Japanese text in it is mostly
// ill-formed, and where it happens to be well-formed it is mostly in two-byte sequences (pairs
// of halfwidth katakana). So the bytes are UTF-8 when they hold sequences of three or four
// bytes, the form Japanese text takes in UTF-8, and those, with two-byte sequences counting
// half, are at least as many as the ill-formed stretches.
bool ReadsAsUtf8(std::string_view bytes) {
    const Utf8Census census = CountUtf8Sequences(bytes);
    if (census.illFormed == 0) return true;
    return census.longer > 0 && 2 * census.longer + census.twoByte >= 2 * census.illFormed;
}

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.substr(0, prefix.size()) == prefix;
}

}  // namespace

IniDocument IniDocument::Parse(std::u16string_view text) {
    IniDocument document;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && !IsLineBreak(text[end])) ++end;
        document.AddParsedLine(text.substr(pos, end - pos));
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() &&
            text[end + 1] == u'\n') {
            ++end;
        }
        pos = end + 1;
    }
    return document;
}

void IniDocument::AddParsedLine(std::u16string_view line) {
    const std::u16string_view trimmed = Trim(line);
    if (!trimmed.empty() && trimmed.front() == u'[') {
        const std::size_t close = trimmed.find(u']');
        if (close != std::u16string_view::npos) {
            sections_.push_back({std::u16string(Trim(trimmed.substr(1, close - 1))), {}});
            firstSectionByName_.try_emplace(FoldedName(sections_.back().name),
                                            sections_.size() - 1);
            sections_.back().lines.reserve(4);  // a slot's two keys, and room to spare
            return;
        }
    }
    std::vector<Line>& lines = sections_.empty() ? preamble_ : sections_.back().lines;
    // Before the first section nothing is a key: the profile functions never find it.
    if (!sections_.empty()) {
        const std::size_t equals = trimmed.find(u'=');
        if (equals != std::u16string_view::npos) {
            const std::u16string_view key = Trim(trimmed.substr(0, equals));
            if (!key.empty()) {
                lines.push_back(
                    {std::u16string(key), std::u16string(Trim(trimmed.substr(equals + 1))), true});
                return;
            }
        }
    }
    lines.push_back({{}, std::u16string(line), false});
}

std::u16string IniDocument::Serialize() const {
    std::size_t size = 0;
    const auto measure = [&size](const Line& line) {
        size += (line.isEntry ? line.key.size() + 1 : 0) + line.value.size() + 2;
    };
    for (const Line& line : preamble_) measure(line);
    for (const Section& section : sections_) {
        size += section.name.size() + 4;
        for (const Line& line : section.lines) measure(line);
    }

    std::u16string text;
    text.reserve(size);
    const auto append = [&text](const Line& line) {
        if (line.isEntry) {
            text += line.key;
            text += u'=';
        }
        text += line.value;
        text += u"\r\n";
    };
    for (const Line& line : preamble_) append(line);
    for (const Section& section : sections_) {
        text += u'[';
        text += section.name;
        text += u"]\r\n";
        for (const Line& line : section.lines) append(line);
    }
    return text;
}

IniDocument::Section* IniDocument::FindSection(std::u16string_view name) {
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

const IniDocument::Section* IniDocument::FindSection(std::u16string_view name) const {
    const auto found = firstSectionByName_.find(FoldedName(Trim(name)));
    return found == firstSectionByName_.end() ? nullptr : &sections_[found->second];
}

void IniDocument::IndexSections() {
    firstSectionByName_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i)
        firstSectionByName_.try_emplace(FoldedName(sections_[i].name), i);
}

IniDocument::Line* IniDocument::FindEntry(Section& section, std::u16string_view key) {
    return const_cast<Line*>(FindEntry(std::as_const(section), key));
}

const IniDocument::Line* IniDocument::FindEntry(const Section& section, std::u16string_view key) {
    key = Trim(key);
    for (const Line& line : section.lines) {
        if (line.isEntry && EqualsIgnoringCase(line.key, key)) return &line;
    }
    return nullptr;
}

std::optional<std::u16string> IniDocument::Find(std::u16string_view section,
                                                std::u16string_view key,
                                                std::size_t maxLength) const {
    const Section* found = FindSection(section);
    if (found == nullptr) return std::nullopt;
    const Line* line = FindEntry(*found, key);
    if (line == nullptr) return std::nullopt;
    return ReadableValue(line->value, maxLength);
}

std::u16string IniDocument::ReadString(std::u16string_view section, std::u16string_view key,
                                       std::u16string_view fallback, std::size_t maxLength) const {
    std::optional<std::u16string> value = Find(section, key, maxLength);
    return value ? std::move(*value) : std::u16string(fallback);
}

std::int32_t IniDocument::ReadInteger(std::u16string_view section, std::u16string_view key,
                                      std::int32_t fallback) const {
    const std::optional<std::u16string> value = Find(section, key);
    if (!value) return fallback;
    return ParseIniInteger(*value).value_or(fallback);
}

bool IniDocument::ReadBool(std::u16string_view section, std::u16string_view key,
                           bool fallback) const {
    const std::optional<std::u16string> value = Find(section, key);
    if (!value) return fallback;
    const std::optional<std::int32_t> number = ParseIniInteger(*value);
    return number ? *number != 0 : fallback;
}

void IniDocument::WriteString(std::u16string_view section, std::u16string_view key,
                              std::u16string_view value) {
    section = Trim(section);
    key = Trim(key);
    if (!IsWritableSectionName(section) || !IsWritableKey(key)) return;
    // A line break would end the line early and let the rest of the value pose as a key.
    std::u16string stored = WithoutNuls(value);
    for (char16_t& c : stored) {
        if (IsLineBreak(c)) c = u' ';
    }

    Section* target = FindSection(section);
    if (target == nullptr) {
        sections_.push_back({std::u16string(section), {}});
        firstSectionByName_.try_emplace(FoldedName(section), sections_.size() - 1);
        target = &sections_.back();
    }
    if (Line* line = FindEntry(*target, key)) {
        if (ReadsAs(line->value, ReadableValue(stored))) return;
        line->value = std::move(stored);
        return;
    }
    // After the section's last key or comment, so blank lines that part it from the next
    // section stay where they are.
    std::size_t at = target->lines.size();
    while (at > 0 && !target->lines[at - 1].isEntry && Trim(target->lines[at - 1].value).empty()) {
        --at;
    }
    target->lines.insert(target->lines.begin() + static_cast<std::ptrdiff_t>(at),
                         Line{std::u16string(key), std::move(stored), true});
}

void IniDocument::WriteInteger(std::u16string_view section, std::u16string_view key,
                               std::int32_t value) {
    WriteString(section, key, AsciiToUtf16(std::to_string(value)));
}

void IniDocument::WriteBool(std::u16string_view section, std::u16string_view key, bool value) {
    WriteString(section, key, value ? u"1" : u"0");
}

std::vector<std::u16string> IniDocument::SectionNames() const {
    std::vector<std::u16string> names;
    names.reserve(sections_.size());
    for (const Section& section : sections_) names.push_back(section.name);
    return names;
}

bool IniDocument::SectionHasKeys(std::u16string_view section) const {
    const Section* found = FindSection(section);
    if (found == nullptr) return false;
    for (const Line& line : found->lines) {
        if (line.isEntry) return true;
    }
    return false;
}

void IniDocument::EraseSection(std::u16string_view section) {
    const Section* found = FindSection(section);
    if (found == nullptr) return;
    sections_.erase(sections_.begin() + (found - sections_.data()));
    IndexSections();
}

void IniDocument::EraseSectionsWithKeys(const std::function<bool(std::u16string_view)>& doomed) {
    const auto hasKeys = [](const Section& section) {
        return std::any_of(section.lines.begin(), section.lines.end(),
                           [](const Line& line) { return line.isEntry; });
    };
    std::erase_if(sections_,
                  [&](const Section& section) { return hasKeys(section) && doomed(section.name); });
    IndexSections();
}

void IniDocument::EraseKey(std::u16string_view section, std::u16string_view key) {
    Section* found = FindSection(section);
    if (found == nullptr) return;
    // Duplicates too: the next reader would otherwise find the one after the first.
    while (const Line* entry = FindEntry(*found, key))
        found->lines.erase(found->lines.begin() + (entry - found->lines.data()));
}

std::vector<IniDocument::Entry> IniDocument::Entries(std::u16string_view section) const {
    std::vector<Entry> entries;
    const Section* found = FindSection(section);
    if (found == nullptr) return entries;
    for (const Line& line : found->lines)
        if (line.isEntry) entries.emplace_back(line.key, line.value);
    return entries;
}

void IniDocument::ReplaceEntries(std::u16string_view section, const std::vector<Entry>& entries) {
    section = Trim(section);
    if (!IsWritableSectionName(section)) return;
    Section* target = FindSection(section);
    if (target == nullptr) {
        sections_.push_back({std::u16string(section), {}});
        firstSectionByName_.try_emplace(FoldedName(section), sections_.size() - 1);
        target = &sections_.back();
    }
    std::vector<Line>& lines = target->lines;
    const auto firstEntry =
        std::find_if(lines.begin(), lines.end(), [](const Line& line) { return line.isEntry; });
    std::size_t at = static_cast<std::size_t>(firstEntry - lines.begin());
    if (firstEntry == lines.end()) {
        // As a new key goes: after the last comment, before the blank lines that end the section.
        while (at > 0 && Trim(lines[at - 1].value).empty()) --at;
    }
    std::erase_if(lines, [](const Line& line) { return line.isEntry; });
    std::vector<Line> replacement;
    replacement.reserve(entries.size());
    for (const auto& [key, value] : entries) {
        const std::u16string_view trimmedKey = Trim(key);
        if (!IsWritableKey(trimmedKey)) continue;
        std::u16string stored(value);
        for (char16_t& c : stored) {
            if (IsLineBreak(c)) c = u' ';
        }
        replacement.push_back({std::u16string(trimmedKey), std::move(stored), true});
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                 std::make_move_iterator(replacement.begin()),
                 std::make_move_iterator(replacement.end()));
}

std::optional<std::int32_t> ParseIniInteger(std::u16string_view text) {
    text = Trim(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    bool hex = false;
    if (i < text.size() && text[i] == u'$') {
        hex = true;
        i += 1;
    } else if (i + 1 < text.size() && text[i] == u'0' &&
               (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    if (i == text.size()) return std::nullopt;

    // Hexadecimal takes all 32 bits and wraps, as Delphi's Val does ("$FFFFFFFF" is -1);
    // decimal must fit the signed range.
    const std::uint64_t limit = hex ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    const std::uint64_t base = hex ? 16 : 10;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        std::uint64_t digit;
        if (c >= u'0' && c <= u'9') {
            digit = c - u'0';
        } else if (hex && c >= u'a' && c <= u'f') {
            digit = c - u'a' + 10;
        } else if (hex && c >= u'A' && c <= u'F') {
            digit = c - u'A' + 10;
        } else {
            return std::nullopt;
        }
        magnitude = magnitude * base + digit;
        if (magnitude > limit) return std::nullopt;
    }
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

std::u16string DecodeIniBytes(std::string_view bytes,
                              const std::function<std::u16string(const std::string&)>& decodeAnsi) {
    if (StartsWith(bytes, "\xFF\xFE")) return DecodeUtf16(bytes.substr(2), false);
    if (StartsWith(bytes, "\xEF\xBB\xBF")) return Utf8ToUtf16(bytes.substr(3));
    if (StartsWith(bytes, "\xFE\xFF")) return DecodeUtf16(bytes.substr(2), true);
    if (LooksLikeUtf16Le(bytes)) return DecodeUtf16(bytes, false);
    if (ReadsAsUtf8(bytes)) return Utf8ToUtf16(bytes);
    return decodeAnsi ? decodeAnsi(std::string(bytes)) : std::u16string{};
}

std::string EncodeIniText(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(2 + text.size() * 2);
    bytes += "\xFF\xFE";
    for (const char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

}  // namespace quillmere
