#include "core/profile_lists.h"

#include <rapidjson/error/error.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ini_document.h"
#include "core/text_case.h"
#include "core/utf16.h"

namespace quillmere {

namespace {

std::u16string Bounded(std::u16string text) {
    if (text.size() > kMaxProfileText) text.resize(kMaxProfileText);
    return text;
}

// Follows the path root -> "profile" -> "info_cache" -> <folder> -> "name" through the events
// of RapidJSON's SAX reader, keeping only what lies on it.
class InfoCacheHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, InfoCacheHandler> {
  public:
    explicit InfoCacheHandler(std::vector<BrowserProfile>& profiles) : profiles_(profiles) {}

    bool StartObject() {
        if (OnPath(3) && profiles_.size() < kMaxProfiles) {
            const std::string& folder = frames_[2].key;
            if (!folder.empty() && FindProfile(folder) == nullptr)
                profiles_.push_back({Bounded(Utf8ToUtf16(folder)), {}});
        }
        frames_.push_back({});
        return true;
    }
    bool EndObject(rapidjson::SizeType) { return Pop(); }
    bool StartArray() {
        frames_.push_back({});
        return true;
    }
    bool EndArray(rapidjson::SizeType) { return Pop(); }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        if (!frames_.empty()) frames_.back().key.assign(text, length);
        return true;
    }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        if (OnPath(4) && frames_[3].key == "name") {
            if (BrowserProfile* profile = FindProfile(frames_[2].key);
                profile != nullptr && profile->name.empty())
                profile->name = Bounded(Utf8ToUtf16(std::string_view(text, length)));
        }
        return true;
    }
    // Numbers, booleans and nulls are skipped by the base handler's Default.

  private:
    struct Frame {
        std::string key;  // an object's member whose value is being read; empty in an array
    };

    // The open containers are exactly `depth` along root -> profile -> info_cache. Only an
    // object's member has a key, so the keys asked for make every one of them an object.
    bool OnPath(std::size_t depth) const {
        if (frames_.size() != depth) return false;
        return frames_[0].key == "profile" && frames_[1].key == "info_cache";
    }
    bool Pop() {
        if (!frames_.empty()) frames_.pop_back();
        return true;
    }
    BrowserProfile* FindProfile(const std::string& folder) {
        const std::u16string directory = Bounded(Utf8ToUtf16(folder));
        for (BrowserProfile& profile : profiles_)
            if (profile.directory == directory) return &profile;
        return nullptr;
    }

    std::vector<BrowserProfile>& profiles_;
    std::vector<Frame> frames_;
};

// "[Profile0]", "[Profile1]", ...; not "[General]", "[Install...]" or "[BackgroundTasksProfiles]".
bool IsProfileSection(std::u16string_view section) {
    constexpr std::u16string_view kPrefix = u"Profile";
    if (section.size() <= kPrefix.size() ||
        !EqualsIgnoringCase(section.substr(0, kPrefix.size()), kPrefix))
        return false;
    return std::all_of(section.begin() + kPrefix.size(), section.end(),
                       [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

std::vector<BrowserProfile> ReadLocalStateProfiles(std::string_view json) {
    std::vector<BrowserProfile> profiles;
    InfoCacheHandler handler(profiles);
    // A byte-order mark is no JSON, but an editor may have saved one.
    if (json.starts_with("\xEF\xBB\xBF")) json.remove_prefix(3);
    rapidjson::MemoryStream stream(json.data(), json.size());
    rapidjson::Reader reader;
    // Iterative: a file of deeply nested brackets cannot exhaust the stack. What was read before
    // an error stays. The encoding is not validated: one ill-formed byte would end the reading
    // there, while the text's own conversion makes it a replacement character in its name.
    (void)reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler);
    for (BrowserProfile& profile : profiles)
        if (profile.name.empty()) profile.name = profile.directory;
    return profiles;
}

std::vector<BrowserProfile> ReadFirefoxProfiles(std::u16string_view iniText) {
    const IniDocument ini = IniDocument::Parse(iniText);
    std::vector<BrowserProfile> profiles;
    for (const std::u16string& section : ini.SectionNames()) {
        if (profiles.size() >= kMaxProfiles) break;
        if (!IsProfileSection(section)) continue;
        const std::u16string name = Bounded(ini.ReadString(section, u"Name", u""));
        if (name.empty()) continue;
        const bool known = std::any_of(profiles.begin(), profiles.end(),
                                       [&](const BrowserProfile& p) { return p.name == name; });
        if (!known) profiles.push_back({{}, name});
    }
    return profiles;
}

}  // namespace quillmere
