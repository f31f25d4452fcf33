#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/ini_document.h"
#include "core/profile_lists.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"

namespace quillmere::fuzz {

namespace {

std::u16string DecodeLatin1(const std::string& bytes) {
    std::u16string text(bytes.size(), u'\0');
    // The cast keeps bytes from 0x80 up as 0x80 to 0xFF; where char is signed, 0xE9 would
    // otherwise widen to 0xFFE9.
    for (std::size_t i = 0; i < bytes.size(); ++i) text[i] = static_cast<unsigned char>(bytes[i]);
    return text;
}

// What a picker can show and start: a bounded list of named, distinct profiles.
void RequireShowable(const std::vector<BrowserProfile>& profiles, bool byDirectory) {
    Require(profiles.size() <= kMaxProfiles, "the list is bounded");
    std::set<std::u16string> seen;
    for (const BrowserProfile& profile : profiles) {
        Require(!profile.name.empty(), "every profile has a name to show");
        Require(profile.name.size() <= kMaxProfileText, "a name is bounded");
        Require(profile.directory.size() <= kMaxProfileText, "a folder is bounded");
        // Only the identity must be filled and unique: two Local State profiles may share a name,
        // and a profiles.ini profile may have an empty folder.
        const std::u16string& identity = byDirectory ? profile.directory : profile.name;
        Require(!identity.empty(), "every profile can be started");
        Require(seen.insert(identity).second, "each profile is listed once");
    }
}

}  // namespace

void LocalStateOnce(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    const std::vector<BrowserProfile> whole = ReadLocalStateProfiles(json);
    RequireShowable(whole, true);
    // A file cut short (a browser writing it, a full disk) lists the profiles before the cut:
    // the folders it gives lead the whole file's list.
    const std::vector<BrowserProfile> cut = ReadLocalStateProfiles(json.substr(0, size / 2));
    RequireShowable(cut, true);
    Require(cut.size() <= whole.size(), "a cut file lists no more than the whole one");
    // The count check before this loop keeps whole[i] in range.
    for (std::size_t i = 0; i < cut.size(); ++i)
        Require(cut[i].directory == whole[i].directory, "a cut file's folders lead the whole list");
}

void ProfilesIniOnce(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RequireShowable(ReadFirefoxProfiles(DecodeIniBytes(bytes, DecodeLatin1)), false);
}

}  // namespace quillmere::fuzz
