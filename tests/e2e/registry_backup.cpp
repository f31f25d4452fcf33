/*
 * Saves parts of HKEY_CURRENT_USER when a RegistryBackup is built and puts them back when it is
 * destroyed. Keys are copied as trees into numbered subkeys of one folder key in the registry
 * itself; single values stay in memory with their type and bytes. Build the object before the
 * test's first write and keep it until after the last.
 */
#include "registry_backup.h"

#include "registry_reads.h"

namespace quillmere::testing {
namespace {

constexpr wchar_t kCopies[] = L"Software\\QuillmereTestRegistryBackup";

void RemoveKey(const std::wstring& path) {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
    ::RegDeleteKeyW(HKEY_CURRENT_USER, path.c_str());
}

// Copies the tree at `from` to `to` (made when missing); false when nothing could be copied.
bool CopyTree(const std::wstring& from, const std::wstring& to) {
    HKEY source = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, from.c_str(), 0, KEY_READ, &source) != ERROR_SUCCESS)
        return false;
    HKEY target = nullptr;
    bool copied = false;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, to.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                          &target, nullptr) == ERROR_SUCCESS) {
        copied = ::RegCopyTreeW(source, nullptr, target) == ERROR_SUCCESS;
        ::RegCloseKey(target);
    }
    ::RegCloseKey(source);
    return copied;
}

}  // namespace

RegistryBackup::RegistryBackup(std::vector<std::wstring> keys,
                               std::vector<std::pair<std::wstring, std::wstring>> values) {
    // Shared by the backups of this process, so two alive together use different subkeys: 1 and 2
    // for one, 3 for the next.
    static int copies = 0;
    for (std::wstring& path : keys) {
        SavedKey saved{std::move(path), {}};
        if (RegistryKeyExists(HKEY_CURRENT_USER, saved.path)) {
            saved.copy = std::wstring(kCopies) + L"\\" + std::to_wstring(++copies);
            // RegCopyTreeW merges into its target, so leftovers under this number from an earlier
            // run would be restored too.
            RemoveKey(saved.copy);
            if (!CopyTree(saved.path, saved.copy)) saved.copy.clear();
        }
        keys_.push_back(std::move(saved));
    }
    for (auto& [key, name] : values) {
        SavedValue saved{std::move(key), std::move(name), std::nullopt, {}};
        DWORD type = 0;
        DWORD size = 0;
        // The first call asks only for the size, the second fetches the bytes. RRF_NOEXPAND keeps
        // the %NAME% parts of a REG_EXPAND_SZ as written.
        if (::RegGetValueW(HKEY_CURRENT_USER, saved.key.c_str(), saved.name.c_str(),
                           RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, &size) == ERROR_SUCCESS) {
            saved.data.resize(size);
            if (::RegGetValueW(HKEY_CURRENT_USER, saved.key.c_str(), saved.name.c_str(),
                               RRF_RT_ANY | RRF_NOEXPAND, &type, saved.data.data(),
                               &size) == ERROR_SUCCESS) {
                saved.type = type;
                saved.data.resize(size);
            }
        }
        values_.push_back(std::move(saved));
    }
}

RegistryBackup::~RegistryBackup() {
    for (const SavedKey& saved : keys_) {
        // Cleared before copying back, because the merge would leave subkeys and values the test
        // added.
        RemoveKey(saved.path);
        if (saved.copy.empty()) continue;
        if (CopyTree(saved.copy, saved.path)) RemoveKey(saved.copy);
    }
    // The folder of copies goes once it holds none; another backup's copies keep it.
    ::RegDeleteKeyW(HKEY_CURRENT_USER, kCopies);
    // Values come after the keys, so one inside a restored key still ends as saved.
    for (const SavedValue& saved : values_) {
        if (saved.type)
            ::RegSetKeyValueW(HKEY_CURRENT_USER, saved.key.c_str(), saved.name.c_str(), *saved.type,
                              saved.data.data(), static_cast<DWORD>(saved.data.size()));
        else
            ::RegDeleteKeyValueW(HKEY_CURRENT_USER, saved.key.c_str(), saved.name.c_str());
    }
}

bool SetUserValue(const std::wstring& key, const std::wstring& value) {
    // The byte count includes the terminating null: "abc" gives (3 + 1) * 2 = 8.
    return ::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), nullptr, REG_SZ, value.c_str(),
                             static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) ==
           ERROR_SUCCESS;
}

std::optional<std::wstring> UserValue(const std::wstring& key) {
    // Room for 2047 characters and the null; a longer string fails the call and gives nullopt,
    // like a missing one.
    wchar_t value[2048] = {};
    DWORD size = sizeof(value);
    if (::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value,
                       &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(value);
}

}  // namespace quillmere::testing
