/*
 * Tells whether the running version is still the newest by asking, with HEAD requests, whether the
 * author's page and then that version's archive exist. Both questions go through one check that
 * resolves each Location header, applies the redirect rule and asks again, up to a fixed number of
 * hops. Requests are sent by a function the caller passes in, and nothing is kept between calls.
 * The remaining functions place the status text and vet the page address.
 */
#include "core/version_check.h"

namespace quillmere {

namespace {

// substr cuts the count to what is there, so a text shorter than the prefix compares unequal.
bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool IsAbsoluteHttp(std::u16string_view address) {
    return StartsWith(address, u"http://") || StartsWith(address, u"https://");
}

// `what` must not be empty: an empty match is found again at the same place and the loop would not
// end.
void EraseAll(std::u16string& text, std::u16string_view what) {
    for (auto at = text.find(what); at != std::u16string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

// "scheme://host[:port]" of an absolute address.
std::u16string_view Origin(std::u16string_view address) {
    const auto hostStart = address.find(u"://");
    if (hostStart == std::u16string_view::npos) return {};
    // Searched from behind "://", whose own slashes would otherwise end the origin. Without a path
    // the result is npos, and substr then takes the whole address.
    const auto pathStart = address.find_first_of(u"/?#", hostStart + 3);
    return address.substr(0, pathStart);
}

}  // namespace

std::u16string VersionDigits(std::u16string_view versionCaption) {
    std::u16string text(versionCaption);
    // Taken out before trimming, so that the blank after "Ver" becomes a leading one: " 1.31  "
    // has its first digit at 1 and its last at 4, which leaves "1.31".
    EraseAll(text, u"Ver");
    const auto first = text.find_first_not_of(u' ');
    if (first == std::u16string::npos) return {};
    text = text.substr(first, text.find_last_not_of(u' ') - first + 1);
    EraseAll(text, u".");
    return text;
}

std::u16string ArchiveUrl(std::u16string_view authorPage, std::u16string_view versionCaption) {
    return std::u16string(authorPage) + u"Quillmere" + VersionDigits(versionCaption) + u".zip";
}

std::u16string DownloadPageUrl(std::u16string_view authorPage) {
    return std::u16string(authorPage) + u"page007.html#lcn001";
}

bool MayFollowRedirect(std::u16string_view target) {
    return target.find(u"404.htm") == std::u16string_view::npos;
}

std::u16string ResolveLocation(std::u16string_view base, std::u16string_view location) {
    if (IsAbsoluteHttp(location)) return std::u16string(location);
    // Must come before the test for a single "/", which would match here too and put the other
    // host behind the old origin. The scheme keeps its colon, giving "http:" + "//cdn.example/x".
    if (StartsWith(location, u"//")) {
        const auto scheme = base.find(u"://");
        return std::u16string(base.substr(0, scheme + 1)) + std::u16string(location);
    }
    const std::u16string_view origin = Origin(base);
    if (StartsWith(location, u"/")) return std::u16string(origin) + std::u16string(location);
    // Relative to the folder of the address that answered, query and fragment left out.
    std::u16string_view path = base.substr(origin.size());
    // The query goes first, as a slash inside it would be taken for the end of the folder.
    path = path.substr(0, path.find_first_of(u"?#"));
    // Keeps everything through the last slash: "/soft/Quillmere131.zip" becomes "/soft/". A base
    // with a bare host leaves nothing, and the next line supplies the root.
    path = path.substr(0, path.rfind(u'/') == std::u16string_view::npos ? 0 : path.rfind(u'/') + 1);
    if (path.empty()) path = u"/";
    return std::u16string(origin) + std::u16string(path) + std::u16string(location);
}

UrlCheck CheckUrlExists(const HeadRequest& head, const std::u16string& url) {
    std::u16string current = url;
    // The first request counts as hop 0, so five redirects allow six requests.
    for (int hop = 0; hop <= kMaxRedirects; ++hop) {
        const HeadAnswer answer = head(current);
        if (!answer.status) return {false, {}};
        const int status = *answer.status;
        if (status >= 200 && status < 300) return {true, current};
        const bool redirects =
            status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
        if (!redirects || answer.location.empty()) return {false, {}};
        // A refused redirect is a missing file, whatever its status: 302 included.
        std::u16string target = ResolveLocation(current, answer.location);
        if (!MayFollowRedirect(target)) return {false, {}};
        // The next relative Location is resolved against this hop, not against the first address.
        current = std::move(target);
    }
    return {false, {}};  // a chain that does not end is no answer
}

UpdateStatus CheckForUpdate(const HeadRequest& head, std::u16string_view authorPage,
                            std::u16string_view versionCaption) {
    // A page that answers with an error counts as no connection too, and the archive is then not
    // asked for.
    if (!CheckUrlExists(head, std::u16string(authorPage)).exists)
        return UpdateStatus::CannotConnect;
    // Built from the page address as configured, not from where the page redirected to.
    return CheckUrlExists(head, ArchiveUrl(authorPage, versionCaption)).exists
               ? UpdateStatus::Latest
               : UpdateStatus::NotLatest;
}

int StatusTextLeft(UpdateStatus status, int textWidth, const StatusPlacement& placement) {
    switch (status) {
        // These two states align the text by its right end: 20 pixels inside the window's edge, or
        // 10 pixels left of the button. With a width of 401 and a text of 180 it starts at 201.
        case UpdateStatus::CannotConnect:
            return placement.windowOuterWidth - textWidth - 20;
        case UpdateStatus::NotLatest:
            return placement.buttonLeft - textWidth - 10;
        case UpdateStatus::Checking:
        case UpdateStatus::Latest:
            break;
    }
    return placement.versionLeft;
}

bool IsUsableAuthorPage(std::u16string_view address) {
    if (!IsAbsoluteHttp(address) || address.empty() || address.back() != u'/') return false;
    // Only what a URL may hold: no blanks, quotes or control characters.
    for (char16_t c : address) {
        if (c <= 0x20 || c == u'"' || c == 0x7F) return false;
    }
    return Origin(address).size() > address.find(u"://") + 3;
}

}  // namespace quillmere
