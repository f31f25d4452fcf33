#pragma once

// What a test reads of the registry to see what the program or the shell left there.

#include <windows.h>

#include <optional>
#include <string>

namespace quillmere::testing {

bool RegistryKeyExists(HKEY root, const std::wstring& path);
// A string value (REG_SZ) of any length; an empty or null name is the key's default value.
std::optional<std::wstring> RegistryStringValue(HKEY root, const std::wstring& key,
                                                const wchar_t* name);

}  // namespace quillmere::testing
