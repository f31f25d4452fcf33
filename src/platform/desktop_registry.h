#pragma once

#include <cstddef>
#include <cstdint>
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
    // A REG_DWORD value; none when the key or value is missing or of another type.
    [[nodiscard]] virtual std::optional<std::uint32_t> RegistryNumber(
        RegistryRoot root, const std::u16string& key, const std::u16string& name) = 0;

    // The writes, all of them to the user's own hive: the program writes nowhere else.
    // A REG_BINARY value, making the key where it is missing.
    [[nodiscard]] virtual bool WriteUserRegistryBinary(const std::u16string& key,
                                                       const std::u16string& name,
                                                       const std::string& bytes) = 0;
    // A REG_SZ value (an empty name: the key's default value), making the key and its parents
    // where they are missing.
    [[nodiscard]] virtual bool WriteUserRegistryString(const std::u16string& key,
                                                       const std::u16string& name,
                                                       const std::u16string& value) = 0;
    // Removes one value; a value or key that is not there counts as removed.
    [[nodiscard]] virtual bool DeleteUserRegistryValue(const std::u16string& key,
                                                       const std::u16string& name) = 0;
    // Removes the key only while it holds neither values nor subkeys, so that nothing another
    // program put there goes with it. True when the key is gone or is kept for what it holds;
    // false when the system refused.
    [[nodiscard]] virtual bool DeleteUserRegistryKeyIfEmpty(const std::u16string& key) = 0;
};

}  // namespace quillmere
