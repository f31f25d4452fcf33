#pragma once

// The current user's registry as a test found it, put back when the test ends, also when it
// fails: keys it writes (with everything below them) and single values.

#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillmere::testing {

class RegistryBackup {
  public:
    // Key paths under HKEY_CURRENT_USER, and (key, value name) pairs.
    RegistryBackup(std::vector<std::wstring> keys,
                   std::vector<std::pair<std::wstring, std::wstring>> values);
    RegistryBackup(const RegistryBackup&) = delete;
    RegistryBackup& operator=(const RegistryBackup&) = delete;
    ~RegistryBackup();

  private:
    struct SavedKey {
        std::wstring path;
        std::wstring copy;  // where it was kept; empty when there was no such key
    };
    struct SavedValue {
        std::wstring key;
        std::wstring name;
        std::optional<DWORD> type;  // none when there was no such value
        std::vector<BYTE> data;
    };
    std::vector<SavedKey> keys_;
    std::vector<SavedValue> values_;
};

// A key's default string under HKEY_CURRENT_USER, the key made when it is missing.
bool SetUserValue(const std::wstring& key, const std::wstring& value);
std::optional<std::wstring> UserValue(const std::wstring& key);

}  // namespace quillmere::testing
