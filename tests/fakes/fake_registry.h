#pragma once

// The fake's registry: keys and value names found without regard to case, as Windows finds
// them; subkeys listed in the order they were made; values that are strings, or of another type
// (which a string read does not take).

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop_registry.h"

namespace quillmere::fakes {

class FakeRegistry : public virtual DesktopRegistry {
  public:
    // Makes the key and its parents; an empty name sets the default value.
    void SetRegistryString(RegistryRoot root, const std::u16string& key, const std::u16string& name,
                           std::u16string value);
    void SetRegistryNumber(RegistryRoot root, const std::u16string& key,
                           const std::u16string& name);  // a REG_DWORD
    void CreateRegistryKey(RegistryRoot root, const std::u16string& key);
    void SetRegistryBinary(RegistryRoot root, const std::u16string& key, const std::u16string& name,
                           std::string bytes);
    bool registryWritesFail = false;  // a key the user's rights do not reach

    // --- DesktopRegistry ---------------------------------------------------------------------
    std::vector<std::u16string> RegistrySubkeys(RegistryRoot root, const std::u16string& key,
                                                std::size_t maxCount) override;
    std::optional<std::u16string> RegistryString(RegistryRoot root, const std::u16string& key,
                                                 const std::u16string& name,
                                                 std::size_t maxChars) override;
    std::optional<std::string> RegistryBinary(RegistryRoot root, const std::u16string& key,
                                              const std::u16string& name,
                                              std::size_t maxBytes) override;
    bool WriteUserRegistryBinary(const std::u16string& key, const std::u16string& name,
                                 const std::string& bytes) override;

  private:
    struct Key {
        std::vector<std::u16string> subkeys;  // as spelled when made
        // By folded name; none: a value that is not a string.
        std::map<std::u16string, std::optional<std::u16string>> values;
        std::map<std::u16string, std::string> binaries;  // by folded name
    };
    Key* Find(RegistryRoot root, const std::u16string& key);
    Key& Make(RegistryRoot root, const std::u16string& key);

    std::map<std::pair<RegistryRoot, std::u16string>, Key> keys_;  // by folded path
};

}  // namespace quillmere::fakes
