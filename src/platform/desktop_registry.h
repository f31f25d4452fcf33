#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quillmere {

enum class RegistryRoot { CurrentUser, LocalMachine };  // HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE

// Reading the registry, bounded: what other programs wrote there is outside input.
class DesktopRegistry {
  public:
    virtual ~DesktopRegistry() = default;

    // The names of the key's subkeys, at most maxCount of them and none longer than a key name
    // may be (255); none when the key is missing or cannot be opened.
    [[nodiscard]] virtual std::vector<std::u16string> RegistrySubkeys(RegistryRoot root,
                                                                      const std::u16string& key,
                                                                      std::size_t maxCount) = 0;
    // A string value (REG_SZ, or REG_EXPAND_SZ with its variables expanded); an empty name is
    // the key's default value. None when the key or value is missing, is not a string, or holds
    // more than maxChars UTF-16 units.
    [[nodiscard]] virtual std::optional<std::u16string> RegistryString(RegistryRoot root,
                                                                       const std::u16string& key,
                                                                       const std::u16string& name,
                                                                       std::size_t maxChars) = 0;
};

}  // namespace quillmere
