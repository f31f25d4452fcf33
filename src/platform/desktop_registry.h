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
    // A REG_BINARY value's bytes; none when the key or value is missing, is of another type, or
    // holds more than maxBytes.
    [[nodiscard]] virtual std::optional<std::string> RegistryBinary(RegistryRoot root,
                                                                    const std::u16string& key,
                                                                    const std::u16string& name,
                                                                    std::size_t maxBytes) = 0;
    // Writes a REG_BINARY value of the user's own hive, making the key where it is missing.
    // The program writes nowhere else.
    [[nodiscard]] virtual bool WriteUserRegistryBinary(const std::u16string& key,
                                                       const std::u16string& name,
                                                       const std::string& bytes) = 0;
};

}  // namespace quillmere
