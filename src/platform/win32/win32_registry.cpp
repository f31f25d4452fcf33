#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/environment_strings.h"
#include "platform/win32/scoped_win.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"

namespace quillmere::win32 {

namespace {

inline void RegCloseKeyIgnoringResult(HKEY key) {
    ::RegCloseKey(key);
}
using UniqueRegKey = UniqueResource<HKEY, RegCloseKeyIgnoringResult, NullHandle<HKEY>>;

constexpr DWORD kMaxKeyName = 255;  // the registry's own bound on a key's name

UniqueRegKey OpenForReading(RegistryRoot root, const std::u16string& key) {
    HKEY opened = nullptr;
    const HKEY base = root == RegistryRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    // The 64-bit view, where the browsers of a 64-bit Windows register, whatever this build is.
    if (::RegOpenKeyExW(base, ToWide(key).c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &opened) !=
        ERROR_SUCCESS)
        return {};
    return UniqueRegKey(opened);
}

}  // namespace

std::vector<std::u16string> Win32Desktop::RegistrySubkeys(RegistryRoot root,
                                                          const std::u16string& key,
                                                          std::size_t maxCount) {
    std::vector<std::u16string> names;
    const UniqueRegKey opened = OpenForReading(root, key);
    if (!opened) return names;
    for (DWORD index = 0; names.size() < maxCount; ++index) {
        wchar_t name[kMaxKeyName + 1] = {};
        DWORD length = kMaxKeyName + 1;
        const LSTATUS status =
            ::RegEnumKeyExW(opened.Get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS) continue;  // a name beyond the bound: the next one
        names.push_back(FromWide(name, length));
    }
    return names;
}

std::optional<std::u16string> Win32Desktop::RegistryString(RegistryRoot root,
                                                           const std::u16string& key,
                                                           const std::u16string& name,
                                                           std::size_t maxChars) {
    const UniqueRegKey opened = OpenForReading(root, key);
    if (!opened) return std::nullopt;
    const std::wstring valueName = ToWide(name);
    const wchar_t* const nameOrDefault = valueName.empty() ? nullptr : valueName.c_str();
    // The size first, and the value only into a buffer of that size: RegGetValueW's expansion
    // of a REG_EXPAND_SZ into a fixed buffer answers "more data" after writing past it under
    // Wine, and a value of any size may be stored. A value beyond the bound is skipped unread.
    DWORD type = REG_NONE;
    DWORD bytes = 0;
    if (::RegQueryValueExW(opened.Get(), nameOrDefault, nullptr, &type, nullptr, &bytes) !=
        ERROR_SUCCESS)
        return std::nullopt;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
    // Its ending NUL, if it has one, is not part of the text.
    if (bytes / sizeof(wchar_t) > maxChars + 1) return std::nullopt;
    std::wstring buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD read = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    // A value that grew in between answers ERROR_MORE_DATA and is left out.
    if (::RegQueryValueExW(opened.Get(), nameOrDefault, nullptr, &type,
                           reinterpret_cast<BYTE*>(buffer.data()), &read) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::nullopt;
    buffer.resize(std::min<std::size_t>(read / sizeof(wchar_t), buffer.size()));
    // A NUL inside the value ends the text, as it ends it for every program that reads it.
    std::u16string text = FromWide(buffer.c_str());
    if (text.size() > maxChars) return std::nullopt;
    if (type == REG_SZ) return text;
    return ExpandEnvironmentReferences(
        text,
        [this](std::u16string_view variable) { return ReadEnvironment(std::u16string(variable)); },
        maxChars);
}

std::optional<std::string> Win32Desktop::RegistryBinary(RegistryRoot root,
                                                        const std::u16string& key,
                                                        const std::u16string& name,
                                                        std::size_t maxBytes) {
    const UniqueRegKey opened = OpenForReading(root, key);
    if (!opened) return std::nullopt;
    // One byte more than allowed tells a value that is too long from one that just fits.
    std::string buffer(maxBytes + 1, '\0');
    DWORD bytes = static_cast<DWORD>(buffer.size());
    const std::wstring valueName = ToWide(name);
    const LSTATUS status =
        ::RegGetValueW(opened.Get(), nullptr, valueName.empty() ? nullptr : valueName.c_str(),
                       RRF_RT_REG_BINARY, nullptr, buffer.data(), &bytes);
    if (status != ERROR_SUCCESS || bytes > maxBytes) return std::nullopt;
    buffer.resize(bytes);
    return buffer;
}

std::optional<std::uint32_t> Win32Desktop::RegistryNumber(RegistryRoot root,
                                                          const std::u16string& key,
                                                          const std::u16string& name) {
    const UniqueRegKey opened = OpenForReading(root, key);
    if (!opened) return std::nullopt;
    DWORD number = 0;
    DWORD bytes = sizeof(number);
    const std::wstring valueName = ToWide(name);
    if (::RegGetValueW(opened.Get(), nullptr, valueName.empty() ? nullptr : valueName.c_str(),
                       RRF_RT_REG_DWORD, nullptr, &number, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    return number;
}

namespace {

UniqueRegKey CreateUserKey(const std::u16string& key) {
    HKEY created = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, ToWide(key).c_str(), 0, nullptr, 0,
                          KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr, &created,
                          nullptr) != ERROR_SUCCESS)
        return {};
    return UniqueRegKey(created);
}

bool SetUserValue(const std::u16string& key, const std::u16string& name, DWORD type,
                  const void* data, std::size_t bytes) {
    const UniqueRegKey created = CreateUserKey(key);
    if (!created) return false;
    const std::wstring valueName = ToWide(name);
    return ::RegSetValueExW(created.Get(), valueName.empty() ? nullptr : valueName.c_str(), 0, type,
                            static_cast<const BYTE*>(data),
                            static_cast<DWORD>(bytes)) == ERROR_SUCCESS;
}

}  // namespace

bool Win32Desktop::WriteUserRegistryBinary(const std::u16string& key, const std::u16string& name,
                                           const std::string& bytes) {
    return SetUserValue(key, name, REG_BINARY, bytes.data(), bytes.size());
}

bool Win32Desktop::WriteUserRegistryString(const std::u16string& key, const std::u16string& name,
                                           const std::u16string& value) {
    const std::wstring text = ToWide(value);
    // The ending NUL is part of a REG_SZ's data.
    return SetUserValue(key, name, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

bool Win32Desktop::DeleteUserRegistryValue(const std::u16string& key, const std::u16string& name) {
    HKEY opened = nullptr;
    const LSTATUS open = ::RegOpenKeyExW(HKEY_CURRENT_USER, ToWide(key).c_str(), 0,
                                         KEY_SET_VALUE | KEY_WOW64_64KEY, &opened);
    if (open == ERROR_FILE_NOT_FOUND) return true;
    if (open != ERROR_SUCCESS) return false;
    const UniqueRegKey held(opened);
    const std::wstring valueName = ToWide(name);
    const LSTATUS status =
        ::RegDeleteValueW(held.Get(), valueName.empty() ? nullptr : valueName.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

bool Win32Desktop::DeleteUserRegistryKeyIfEmpty(const std::u16string& key) {
    const std::wstring path = ToWide(key);
    HKEY opened = nullptr;
    const LSTATUS open = ::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0,
                                         KEY_QUERY_VALUE | KEY_WOW64_64KEY, &opened);
    if (open == ERROR_FILE_NOT_FOUND) return true;
    if (open != ERROR_SUCCESS) return false;
    DWORD subkeys = 0;
    DWORD values = 0;
    {
        const UniqueRegKey held(opened);
        if (::RegQueryInfoKeyW(held.Get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr,
                               &values, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return false;
    }
    // RegDeleteKeyExW takes a key with values along, so what it holds is asked first.
    if (subkeys != 0 || values != 0) return true;
    const LSTATUS status = ::RegDeleteKeyExW(HKEY_CURRENT_USER, path.c_str(), KEY_WOW64_64KEY, 0);
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

}  // namespace quillmere::win32
