#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ini_document.h"
#include "core/utf16.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"

namespace quillmere::fuzz {

namespace {

// Each probe scans the document, so probing every name of a large input is quadratic and, with
// coverage on every comparison, costs most of a run. Small inputs are probed in full; larger ones
// by an even sample, while the serialization check below still covers every line.
constexpr std::size_t kMaxProbes = 16;

// Stands in for the system's ANSI code page: one unit per byte, the same on every machine.
std::u16string DecodeLatin1(const std::string& bytes) {
    std::u16string text(bytes.size(), u'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        text[i] = static_cast<unsigned char>(bytes[i]);
    }
    return text;
}

struct Probe {
    std::u16string section;
    std::u16string key;
};

// The names a reader of the text would ask for: whatever sits between '[' and ']', and whatever
// precedes a '=' paired with the bracketed name above it. Looser than the parser on purpose, so
// that names it gets wrong are asked for too.
std::vector<Probe> AllProbesOf(std::u16string_view text) {
    std::vector<Probe> probes;
    std::u16string section;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
        const std::u16string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        const std::size_t open = line.find(u'[');
        const std::size_t close = open == std::u16string_view::npos ? open : line.find(u']', open);
        if (close != std::u16string_view::npos) {
            section = std::u16string(line.substr(open + 1, close - open - 1));
            probes.push_back({section, u""});
        }
        const std::size_t equals = line.find(u'=');
        if (equals != std::u16string_view::npos) {
            probes.push_back({section, std::u16string(line.substr(0, equals))});
        }
    }
    return probes;
}

std::vector<Probe> ProbesOf(std::u16string_view text) {
    std::vector<Probe> all = AllProbesOf(text);
    if (all.size() <= kMaxProbes) return all;
    std::vector<Probe> sample;
    sample.reserve(kMaxProbes);
    for (std::size_t i = 0; i < kMaxProbes; ++i) {
        sample.push_back(std::move(all[i * all.size() / kMaxProbes]));
    }
    return sample;
}

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

std::u16string WithoutNuls(std::u16string_view text) {
    std::u16string kept(text);
    kept.erase(std::remove(kept.begin(), kept.end(), u'\0'), kept.end());
    return kept;
}

// A value that reads back exactly as written, NULs aside: nothing the reader trims, unquotes or
// replaces.
bool ReadsBackVerbatim(std::u16string_view value) {
    if (value.find_first_of(u"\r\n") != std::u16string_view::npos) return false;
    if (!value.empty() && (IsBlank(value.front()) || IsBlank(value.back()))) return false;
    const bool quoted = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
                        value.back() == value.front();
    return !quoted;
}

// Everything a reader can see agrees between the document and its serialized-and-parsed copy.
void RequireSameLookups(const IniDocument& document, const std::vector<Probe>& probes) {
    const IniDocument again = IniDocument::Parse(document.Serialize());
    // A written value keeps the blanks the reader trims, so the first pass may tidy; after that
    // the text is settled and every line, not only the probed ones, reads back into itself.
    const std::u16string settled = again.Serialize();
    Require(IniDocument::Parse(settled).Serialize() == settled,
            "a text read and written again comes back unchanged");
    const std::vector<std::u16string> names = document.SectionNames();
    Require(again.SectionNames() == names, "round trip keeps the section names");
    for (std::size_t i = 0; i < names.size() && i < kMaxProbes; ++i) {
        const std::u16string& name = names[i];
        Require(again.SectionHasKeys(name) == document.SectionHasKeys(name),
                "round trip keeps which sections hold keys");
    }
    for (const Probe& probe : probes) {
        const std::optional<std::u16string> value = document.Find(probe.section, probe.key);
        Require(again.Find(probe.section, probe.key) == value, "round trip keeps every value");
        if (!value) continue;
        Require(value->size() <= kIniValueMaxLength, "a value stays within the reader's buffer");
        Require(value->find(u'\0') == std::u16string::npos,
                "no value comes back with a NUL that would cut it short");
        if (const std::optional<std::int32_t> number = ParseIniInteger(*value)) {
            const std::string decimal = std::to_string(*number);
            Require(ParseIniInteger(std::u16string(decimal.begin(), decimal.end())) == number,
                    "an integer read back reads the same once written as decimal");
        }
    }
}

// Bytes that are well-formed UTF-8 (they survive a round trip through UTF-16) without a BOM and
// without NUL bytes (so they cannot pass for UTF-16) are always read as UTF-8: the judgement on
// stray bytes never sends a clean UTF-8 file to the ANSI code page.
void RequireCleanUtf8ReadsAsUtf8(std::string_view bytes, std::u16string_view text) {
    bool ascii = true;
    for (const char byte : bytes) {
        if (byte == '\0') return;
        if (static_cast<unsigned char>(byte) >= 0x80) ascii = false;
    }
    if (ascii) {
        Require(std::equal(bytes.begin(), bytes.end(), text.begin(), text.end()),
                "ASCII is read as it is");
        return;
    }
    for (const std::string_view bom : {"\xFF\xFE", "\xFE\xFF", "\xEF\xBB\xBF"}) {
        if (bytes.substr(0, bom.size()) == bom) return;
    }
    const std::u16string utf16 = Utf8ToUtf16(bytes);
    if (Utf16ToUtf8(utf16) != bytes) return;
    Require(text == utf16, "well-formed UTF-8 is read as UTF-8");
}

}  // namespace

void IniOnce(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string text = DecodeIniBytes(bytes, DecodeLatin1);
    RequireCleanUtf8ReadsAsUtf8(bytes, text);
    IniDocument document = IniDocument::Parse(text);
    std::vector<Probe> probes = ProbesOf(text);

    // What a key reads as, written back as the settings write a value (in quotes where the
    // reader would trim or unquote it), leaves the text exactly as the user stored it, whatever
    // it held beyond the reader's cut, in NULs, quotes or blanks; so does a value read with a
    // longer bound, as the launch options are.
    {
        IniDocument untouched = IniDocument::Parse(text);
        const std::u16string stored = untouched.Serialize();
        const auto writeBack = [&untouched](const Probe& probe, const std::u16string& value) {
            const auto trimmed = [](char16_t c) {
                return c == u' ' || c == u'\t' || c == u'"' || c == u'\'';
            };
            const bool quote = !value.empty() && (trimmed(value.front()) || trimmed(value.back()));
            untouched.WriteString(probe.section, probe.key, quote ? u'"' + value + u'"' : value);
        };
        for (const Probe& probe : probes) {
            if (const std::optional<std::u16string> value =
                    untouched.Find(probe.section, probe.key))
                writeBack(probe, *value);
            if (const std::optional<std::u16string> value =
                    untouched.Find(probe.section, probe.key, 32766))
                writeBack(probe, *value);
        }
        Require(untouched.Serialize() == stored, "a value written as it reads changes nothing");
    }

    // Write the whole input as a value into the first section (or a new one); it must read back
    // as written, cut to the buffer, and leave the other sections as they were.
    const std::vector<std::u16string> before = document.SectionNames();
    const std::u16string section = before.empty() ? u"Fuzz" : before.front();
    document.WriteString(section, u"FuzzKey", text);
    const std::optional<std::u16string> written = document.Find(section, u"FuzzKey");
    Require(written.has_value(), "a written key is found");
    Require(written->size() <= kIniValueMaxLength, "a written value is cut to the buffer");
    const std::u16string kept = WithoutNuls(text);
    if (ReadsBackVerbatim(kept)) {
        Require(*written == kept.substr(0, kIniValueMaxLength), "a written value reads back");
    }
    std::vector<std::u16string> expected = before;
    if (before.empty()) expected.push_back(section);
    Require(document.SectionNames() == expected, "a write adds at most its own section");

    // Writes under names taken from the input may be refused, but never break the text.
    const std::size_t lastProbe = probes.empty() ? 0 : probes.size() - 1;
    for (const std::size_t i : {std::size_t{0}, lastProbe}) {
        if (i < probes.size()) document.WriteInteger(probes[i].section, probes[i].key, -1);
    }
    probes.push_back({section, u"FuzzKey"});
    RequireSameLookups(document, probes);

    if (!before.empty()) {
        const std::size_t count = document.SectionNames().size();
        document.EraseSection(before.front());
        Require(document.SectionNames().size() == count - 1, "erasing removes one section");
    }
}

}  // namespace quillmere::fuzz
