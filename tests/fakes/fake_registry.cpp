#include "fakes/fake_registry.h"

#include <string>

#include "core/text_case.h"
#include "core/utf16.h"

namespace quillmere::fakes {

namespace {

std::u16string Folded(std::u16string_view text) {
    std::u16string folded(text);
    for (char16_t& c : folded) c = FoldCase(c);
    return folded;
}

}  // namespace

FakeRegistry::Key* FakeRegistry::Find(RegistryRoot root, const std::u16string& key) {
    const auto found = keys_.find({root, Folded(key)});
    return found == keys_.end() ? nullptr : &found->second;
}

const FakeRegistry::Key* FakeRegistry::Find(RegistryRoot root, const std::u16string& key) const {
    const auto found = keys_.find({root, Folded(key)});
    return found == keys_.end() ? nullptr : &found->second;
}

FakeRegistry::Key& FakeRegistry::Make(RegistryRoot root, const std::u16string& key) {
    if (Key* existing = Find(root, key)) return *existing;
    const std::size_t slash = key.rfind(u'\\');
    if (slash != std::u16string::npos) {
        Key& parent = Make(root, key.substr(0, slash));
        parent.subkeys.push_back(key.substr(slash + 1));
    }
    Key& made = keys_[{root, Folded(key)}];
    made.path = key;
    return made;
}

void FakeRegistry::EraseValue(Key& key, const std::u16string& name) {
    const std::u16string folded = Folded(name);
    key.values.erase(folded);
    key.binaries.erase(folded);
    key.numbers.erase(folded);
    key.valueNames.erase(folded);
}

void FakeRegistry::SetRegistryString(RegistryRoot root, const std::u16string& key,
                                     const std::u16string& name, std::u16string value) {
    Key& made = Make(root, key);
    EraseValue(made, name);
    made.values[Folded(name)] = std::move(value);
    made.valueNames[Folded(name)] = name;
}

void FakeRegistry::SetRegistryNumber(RegistryRoot root, const std::u16string& key,
                                     const std::u16string& name, std::uint32_t number) {
    Key& made = Make(root, key);
    EraseValue(made, name);
    made.values[Folded(name)] = std::nullopt;
    made.numbers[Folded(name)] = number;
    made.valueNames[Folded(name)] = name;
}

void FakeRegistry::CreateRegistryKey(RegistryRoot root, const std::u16string& key) {
    (void)Make(root, key);
}

std::vector<std::u16string> FakeRegistry::RegistrySubkeys(RegistryRoot root,
                                                          const std::u16string& key,
                                                          std::size_t maxCount) {
    const Key* found = Find(root, key);
    if (found == nullptr) return {};
    std::vector<std::u16string> names;
    for (const std::u16string& name : found->subkeys) {
        if (names.size() >= maxCount) break;
        // Longer names are skipped without counting towards maxCount.
        if (name.size() <= 255) names.push_back(name);
    }
    return names;
}

std::optional<std::u16string> FakeRegistry::RegistryString(RegistryRoot root,
                                                           const std::u16string& key,
                                                           const std::u16string& name,
                                                           std::size_t maxChars) {
    const Key* found = Find(root, key);
    if (found == nullptr) return std::nullopt;
    const auto value = found->values.find(Folded(name));
    // The limit applies to the full stored length, before the cut at a NUL: `ab`, a NUL and `cd`
    // count as 5.
    if (value == found->values.end() || !value->second || value->second->size() > maxChars)
        return std::nullopt;
    // A NUL inside a stored value ends the text for every reader.
    return value->second->substr(0, value->second->find(u'\0'));
}

void FakeRegistry::SetRegistryBinary(RegistryRoot root, const std::u16string& key,
                                     const std::u16string& name, std::string bytes) {
    Key& made = Make(root, key);
    EraseValue(made, name);  // one value of a name, of one type
    made.binaries[Folded(name)] = std::move(bytes);
    made.valueNames[Folded(name)] = name;
}

std::optional<std::string> FakeRegistry::RegistryBinary(RegistryRoot root,
                                                        const std::u16string& key,
                                                        const std::u16string& name,
                                                        std::size_t maxBytes) {
    const Key* found = Find(root, key);
    if (found == nullptr) return std::nullopt;
    const auto value = found->binaries.find(Folded(name));
    if (value == found->binaries.end() || value->second.size() > maxBytes) return std::nullopt;
    return value->second;
}

std::optional<std::uint32_t> FakeRegistry::RegistryNumber(RegistryRoot root,
                                                          const std::u16string& key,
                                                          const std::u16string& name) {
    const Key* found = Find(root, key);
    if (found == nullptr) return std::nullopt;
    const auto value = found->numbers.find(Folded(name));
    if (value == found->numbers.end()) return std::nullopt;
    return value->second;
}

bool FakeRegistry::WritesRefusedFor(const std::u16string& key) const {
    if (registryWritesFail) return true;
    return registryWritesFailUnder && Folded(key).starts_with(Folded(*registryWritesFailUnder));
}

bool FakeRegistry::WriteUserRegistryBinary(const std::u16string& key, const std::u16string& name,
                                           const std::string& bytes) {
    if (WritesRefusedFor(key)) return false;
    SetRegistryBinary(RegistryRoot::CurrentUser, key, name, bytes);
    return true;
}

bool FakeRegistry::WriteUserRegistryString(const std::u16string& key, const std::u16string& name,
                                           const std::u16string& value) {
    if (WritesRefusedFor(key)) return false;
    SetRegistryString(RegistryRoot::CurrentUser, key, name, value);
    return true;
}

bool FakeRegistry::DeleteUserRegistryValue(const std::u16string& key, const std::u16string& name) {
    if (WritesRefusedFor(key)) return false;
    if (Key* found = Find(RegistryRoot::CurrentUser, key)) EraseValue(*found, name);
    return true;
}

bool FakeRegistry::DeleteUserRegistryKeyIfEmpty(const std::u16string& key) {
    if (WritesRefusedFor(key)) return false;
    const Key* found = Find(RegistryRoot::CurrentUser, key);
    if (found == nullptr || !found->subkeys.empty() || !found->valueNames.empty()) return true;
    keys_.erase({RegistryRoot::CurrentUser, Folded(key)});
    const std::size_t slash = key.rfind(u'\\');
    if (slash == std::u16string::npos) return true;
    if (Key* parent = Find(RegistryRoot::CurrentUser, key.substr(0, slash))) {
        const std::u16string name = Folded(key.substr(slash + 1));
        std::erase_if(parent->subkeys,
                      [&name](const std::u16string& subkey) { return Folded(subkey) == name; });
    }
    return true;
}

FakeRegistry::Contents FakeRegistry::RegistryContents(RegistryRoot root) const {
    Contents contents;
    for (const auto& [where, key] : keys_) {
        if (where.first != root) continue;
        std::map<std::u16string, std::u16string>& values = contents[key.path];
        for (const auto& [folded, spelled] : key.valueNames) {
            if (const auto number = key.numbers.find(folded); number != key.numbers.end()) {
                values[spelled] = u"dword:" + Utf8ToUtf16(std::to_string(number->second));
            } else if (const auto bytes = key.binaries.find(folded); bytes != key.binaries.end()) {
                values[spelled] =
                    u"binary:" + Utf8ToUtf16(std::to_string(bytes->second.size())) + u" bytes";
            } else if (const auto text = key.values.find(folded);
                       text != key.values.end() && text->second) {
                values[spelled] = *text->second;
            }
        }
    }
    return contents;
}

}  // namespace quillmere::fakes
