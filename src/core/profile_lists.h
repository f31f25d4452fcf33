#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// A browser's profile as its own list names it: the folder the browser keeps it in (Chromium
// family; empty for Firefox, which starts a profile by its name) and the name the user sees.
struct BrowserProfile {
    std::u16string directory;
    std::u16string name;
    friend bool operator==(const BrowserProfile&, const BrowserProfile&) = default;
};

// So many profiles at most are taken from one list, and a name is cut at so many UTF-16 units:
// the lists come from files any program may write.
inline constexpr std::size_t kMaxProfiles = 64;
inline constexpr std::size_t kMaxProfileText = 260;

// The profiles of a Chromium-family browser: the members of "profile" -> "info_cache" in its
// "Local State" JSON file, in the file's order, each with its "name" (the folder's name when it
// has none). The file is read as it streams: a truncated or damaged file still gives the
// profiles before the damage, and any nesting depth is taken without recursion.
std::vector<BrowserProfile> ReadLocalStateProfiles(std::string_view json);

// The profiles of a Firefox-family browser: the "Name=" of each "[ProfileN]" section of its
// profiles.ini (as text), in the file's order, one per name.
std::vector<BrowserProfile> ReadFirefoxProfiles(std::u16string_view iniText);

}  // namespace quillmere
