#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillmere {

// Values come back cut at this many UTF-16 units, as the profile functions' buffer cuts them.
inline constexpr std::size_t kIniValueMaxLength = 2047;

// An INI text in memory: "[Section]" lines and "key=value" lines. Sections and keys are looked
// up ignoring case, as the Windows profile functions do; the file's order and the lines this
// class does not understand (comments, blank lines) are kept when it is written back.
class IniDocument {
  public:
    static IniDocument Parse(std::u16string_view text);
    std::u16string Serialize() const;  // CRLF line ends

    // maxLength: where the value is cut, for a key whose reader takes more than the profile
    // functions' buffer.
    std::optional<std::u16string> Find(std::u16string_view section, std::u16string_view key,
                                       std::size_t maxLength = kIniValueMaxLength) const;
    std::u16string ReadString(std::u16string_view section, std::u16string_view key,
                              std::u16string_view fallback,
                              std::size_t maxLength = kIniValueMaxLength) const;
    std::int32_t ReadInteger(std::u16string_view section, std::u16string_view key,
                             std::int32_t fallback) const;
    bool ReadBool(std::u16string_view section, std::u16string_view key, bool fallback) const;

    // Find and the readers see a value as the profile functions return it: blanks around it
    // dropped, one pair of matching quotes removed, cut at kIniValueMaxLength; NUL characters
    // are dropped first, so none of them can hide the rest of a name. With duplicate sections or
    // keys the first one counts, for reading and for writing.
    //
    // A section is created by its first write at the end of the text, a key at the end of its
    // section; a replaced key keeps its spelling and place. Line breaks in a value become
    // spaces and NULs are dropped. A write is ignored when its section name holds ']' or a line
    // break, or its key is empty, starts with '[' or holds '=' or a line break: none of them would
    // read back.
    //
    // A write of what the key already reads as leaves its line as it stands: the stored text
    // may hold more than a reader takes (a value beyond its cut, a NUL, quotes, blanks), and a
    // program that only read it and writes it back must not shorten or rewrite what the user
    // stored. A value of at least kIniValueMaxLength units that begins the stored one counts as
    // what a reader took of it.
    void WriteString(std::u16string_view section, std::u16string_view key,
                     std::u16string_view value);
    void WriteInteger(std::u16string_view section, std::u16string_view key, std::int32_t value);
    void WriteBool(std::u16string_view section, std::u16string_view key, bool value);

    std::vector<std::u16string> SectionNames() const;  // in file order, as spelled in the file
    bool SectionHasKeys(std::u16string_view section) const;
    void EraseSection(std::u16string_view section);
    // Every section, duplicates included, that has keys and whose name `doomed` holds, in one
    // pass however many there are.
    void EraseSectionsWithKeys(const std::function<bool(std::u16string_view)>& doomed);
    // Every entry of the key in the section; the section stays, even when it is left empty.
    void EraseKey(std::u16string_view section, std::u16string_view key);

    // A section's keys in file order, duplicates included, each value as the file spells it
    // (quotes and inner blanks kept): what a part needs that keeps a section exactly as written
    // while moving it under another name.
    using Entry = std::pair<std::u16string, std::u16string>;
    std::vector<Entry> Entries(std::u16string_view section) const;
    // The section's keys become `entries`, in that order and spelled as given, where its first
    // key stood (its comments stay); a missing section is created at the end. Entries whose key
    // could not be read back are dropped, and line breaks in a value become spaces.
    void ReplaceEntries(std::u16string_view section, const std::vector<Entry>& entries);

  private:
    struct Line {
        std::u16string key;    // empty for a line that is not key=value
        std::u16string value;  // for a line that is not key=value: its raw text
        bool isEntry = false;
    };
    struct Section {
        std::u16string name;
        std::vector<Line> lines;
    };
    Section* FindSection(std::u16string_view name);
    const Section* FindSection(std::u16string_view name) const;
    static Line* FindEntry(Section& section, std::u16string_view key);
    static const Line* FindEntry(const Section& section, std::u16string_view key);
    void AddParsedLine(std::u16string_view line);

    void IndexSections();

    std::vector<Line> preamble_;  // lines before the first section
    std::vector<Section> sections_;
    // The first section of each name, by its case-folded name: a look-up in a file of a million
    // sections costs a few dozen comparisons. A tree rather than a hash: the release exe already
    // holds one, and no hash of UTF-16 text.
    std::map<std::u16string, std::size_t> firstSectionByName_;
};

// Integer text as the settings reader takes it: optional sign, then decimal digits, or
// hexadecimal digits after "$" or "0x". Anything else, or a value beyond 32 bits, is nothing.
std::optional<std::int32_t> ParseIniInteger(std::u16string_view text);

// The bytes of a settings file as text: UTF-16LE with BOM, UTF-8 with or without BOM, UTF-16LE
// without BOM, or else the ANSI code page through `decodeAnsi`. Without a BOM, UTF-8 with a few
// ill-formed bytes among its Japanese text stays UTF-8 (each bad byte becomes U+FFFD), so one
// stray byte does not hand the whole file to the ANSI code page.
std::u16string DecodeIniBytes(std::string_view bytes,
                              const std::function<std::u16string(const std::string&)>& decodeAnsi);
// UTF-16LE with a BOM, which the Windows profile functions also read as Unicode.
std::string EncodeIniText(std::u16string_view text);

}  // namespace quillmere
