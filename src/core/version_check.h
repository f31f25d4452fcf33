#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere {

// What one HEAD request got back: a status with the Location header it carried, or no answer at
// all (no connection, a time-out, an address the client cannot use).
struct HeadAnswer {
    std::optional<int> status;
    std::u16string location;
    friend bool operator==(const HeadAnswer&, const HeadAnswer&) = default;
};
// Sends one HEAD request and never follows a redirect itself: the check decides each hop.
using HeadRequest = std::function<HeadAnswer(const std::u16string& url)>;

// "Ver 1.31  " gives "131": "Ver" taken out, blanks trimmed, dots taken out.
std::u16string VersionDigits(std::u16string_view versionCaption);
// The download archive of a version on the author's page, which is a folder URL ending in "/".
std::u16string ArchiveUrl(std::u16string_view authorPage, std::u16string_view versionCaption);
std::u16string DownloadPageUrl(std::u16string_view authorPage);

// A redirect to the server's "not found" page means the file is missing; it is not followed.
bool MayFollowRedirect(std::u16string_view target);
// A Location header's target as an absolute address: absolute ones as they stand, a path from
// the root or a relative one against the address that answered.
std::u16string ResolveLocation(std::u16string_view base, std::u16string_view location);

// Whether an address answers with success (2xx), redirects followed one hop at a time under the
// redirect rule; `reached` is the address that answered last.
struct UrlCheck {
    bool exists = false;
    std::u16string reached;
};
inline constexpr int kMaxRedirects = 5;
UrlCheck CheckUrlExists(const HeadRequest& head, const std::u16string& url);

enum class UpdateStatus { Checking, CannotConnect, Latest, NotLatest };
// The page first, then the running version's archive: an archive still there means no newer
// version has replaced it.
UpdateStatus CheckForUpdate(const HeadRequest& head, std::u16string_view authorPage,
                            std::u16string_view versionCaption);

// Where the status text starts, as the About window lays it out (pixels of its design).
struct StatusPlacement {
    int windowOuterWidth;
    int versionLeft;  // the version title's left edge
    int buttonLeft;   // the download button's left edge
};
int StatusTextLeft(UpdateStatus status, int textWidth, const StatusPlacement& placement);

// The author's page as a build or test gives it: an absolute http or https folder URL ending in
// "/". Anything else could make the link or the button start something other than a browser.
bool IsUsableAuthorPage(std::u16string_view address);

}  // namespace quillmere
