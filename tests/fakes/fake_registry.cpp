#include "fakes/fake_registry.h"

#include "core/text_case.h"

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

FakeRegistry::Key& FakeRegistry::Make(RegistryRoot root, const std::u16string& key) {
    if (Key* existing = Find(root, key)) return *existing;
    const std::size_t slash = key.rfind(u'\\');
    if (slash != std::u16string::npos) {
        Key& parent = Make(root, key.substr(0, slash));
        parent.subkeys.push_back(key.substr(slash + 1));
    }
    return keys_[{root, Folded(key)}];
}

void FakeRegistry::SetRegistryString(RegistryRoot root, const std::u16string& key,
                                     const std::u16string& name, std::u16string value) {
    Key& made = Make(root, key);
    made.binaries.erase(Folded(name));
    made.values[Folded(name)] = std::move(value);
}

void FakeRegistry::SetRegistryNumber(RegistryRoot root, const std::u16string& key,
                                     const std::u16string& name) {
    Make(root, key).values[Folded(name)] = std::nullopt;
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
    if (value == found->values.end() || !value->second || value->second->size() > maxChars)
        return std::nullopt;
    // A NUL inside a stored value ends the text for every reader.
    return value->second->substr(0, value->second->find(u'\0'));
}

void FakeRegistry::SetRegistryBinary(RegistryRoot root, const std::u16string& key,
                                     const std::u16string& name, std::string bytes) {
    Key& made = Make(root, key);
    made.values.erase(Folded(name));  // one value of a name, of one type
    made.binaries[Folded(name)] = std::move(bytes);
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

bool FakeRegistry::WriteUserRegistryBinary(const std::u16string& key, const std::u16string& name,
                                           const std::string& bytes) {
    if (registryWritesFail) return false;
    SetRegistryBinary(RegistryRoot::CurrentUser, key, name, bytes);
    return true;
}

}  // namespace quillmere::fakes
