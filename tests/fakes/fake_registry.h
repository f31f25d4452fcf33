#pragma once

// The fake's registry: keys and value names found without regard to case, as Windows finds
// them; subkeys listed in the order they were made; values that are strings, or of another type
// (which a string read does not take).

#include <cstdint>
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
    void SetRegistryNumber(RegistryRoot root, const std::u16string& key, const std::u16string& name,
                           std::uint32_t number = 0);  // a REG_DWORD
    void CreateRegistryKey(RegistryRoot root, const std::u16string& key);
    void SetRegistryBinary(RegistryRoot root, const std::u16string& key, const std::u16string& name,
                           std::string bytes);
    bool registryWritesFail = false;  // a key the user's rights do not reach
    // Writes and removals under keys that begin with this (folded) path fail, the rest succeed:
    // one key of several that another program's rights guard.
    std::optional<std::u16string> registryWritesFailUnder;

    // Everything under a root as a reader of the whole registry sees it: each key by its path as
    // spelled when made (an empty map for a key without values), each value by name (empty:
    // the default) as text, a number as "dword:N", bytes as "binary:N bytes".
    using Contents = std::map<std::u16string, std::map<std::u16string, std::u16string>>;
    Contents RegistryContents(RegistryRoot root) const;

    // --- DesktopRegistry ---------------------------------------------------------------------
    std::vector<std::u16string> RegistrySubkeys(RegistryRoot root, const std::u16string& key,
                                                std::size_t maxCount) override;
    std::optional<std::u16string> RegistryString(RegistryRoot root, const std::u16string& key,
                                                 const std::u16string& name,
                                                 std::size_t maxChars) override;
    std::optional<std::string> RegistryBinary(RegistryRoot root, const std::u16string& key,
                                              const std::u16string& name,
                                              std::size_t maxBytes) override;
    std::optional<std::uint32_t> RegistryNumber(RegistryRoot root, const std::u16string& key,
                                                const std::u16string& name) override;
    bool WriteUserRegistryBinary(const std::u16string& key, const std::u16string& name,
                                 const std::string& bytes) override;
    bool WriteUserRegistryString(const std::u16string& key, const std::u16string& name,
                                 const std::u16string& value) override;
    bool DeleteUserRegistryValue(const std::u16string& key, const std::u16string& name) override;
    bool DeleteUserRegistryKeyIfEmpty(const std::u16string& key) override;

  private:
    struct Key {
        std::u16string path;                  // as spelled when made
        std::vector<std::u16string> subkeys;  // as spelled when made
        // By folded name; none: a value that is not a string.
        std::map<std::u16string, std::optional<std::u16string>> values;
        std::map<std::u16string, std::string> binaries;       // by folded name
        std::map<std::u16string, std::uint32_t> numbers;      // by folded name
        std::map<std::u16string, std::u16string> valueNames;  // folded -> as spelled when set
    };
    Key* Find(RegistryRoot root, const std::u16string& key);
    const Key* Find(RegistryRoot root, const std::u16string& key) const;
    Key& Make(RegistryRoot root, const std::u16string& key);
    bool WritesRefusedFor(const std::u16string& key) const;
    void EraseValue(Key& key, const std::u16string& name);

    std::map<std::pair<RegistryRoot, std::u16string>, Key> keys_;  // by folded path
};

}  // namespace quillmere::fakes
