/*
 * Looks into the registry without changing it: whether a key can be opened for reading, and a
 * string value fetched by asking for its size first.
 */
#include "registry_reads.h"

namespace quillmere::testing {

bool RegistryKeyExists(HKEY root, const std::wstring& path) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    ::RegCloseKey(key);
    return true;
}

std::optional<std::wstring> RegistryStringValue(HKEY root, const std::wstring& key,
                                                const wchar_t* name) {
    DWORD size = 0;
    if (::RegGetValueW(root, key.c_str(), name, RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    // The size is in bytes and counts the terminating null: "ab" gives 6 bytes, so 3 characters,
    // and the loop below takes the null off.
    std::wstring value(size / sizeof(wchar_t), L'\0');
    if (::RegGetValueW(root, key.c_str(), name, RRF_RT_REG_SZ, nullptr, value.data(), &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    value.resize(size / sizeof(wchar_t));
    while (!value.empty() && value.back() == L'\0') value.pop_back();
    return value;
}

}  // namespace quillmere::testing
