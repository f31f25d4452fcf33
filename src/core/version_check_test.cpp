/*
 * Tests the version check without a network: a scripted server stands in for the HEAD client,
 * answers from a table and records each address it is asked for. Tests can so compare the number
 * of requests as well as the outcome, which shows where a check stopped. The rest covers the text
 * and address helpers, the placement of the status text and the rule for the author's page.
 */
#include "core/version_check.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace quillmere {
namespace {

// Ends in "/" because the archive and page names are appended to it directly.
constexpr char16_t kPage[] = u"https://quillmere.example/soft/";
constexpr char16_t kCaption[] = u"Ver 1.31  ";

TEST(VersionCheck, DigitsAndAddressesComeFromTheCaptionAndThePage) {
    EXPECT_EQ(VersionDigits(kCaption), u"131");
    // Taking out "Ver" leaves three blanks in front, which trimming removes along with the last
    // one; then both dots go.
    EXPECT_EQ(VersionDigits(u"  Ver 2.0.4 "), u"204");
    EXPECT_EQ(VersionDigits(u"ver 1.31"), u"ver 131");  // "Ver" is matched with its case
    EXPECT_EQ(ArchiveUrl(kPage, kCaption), u"https://quillmere.example/soft/Quillmere131.zip");
    EXPECT_EQ(DownloadPageUrl(kPage), u"https://quillmere.example/soft/page007.html#lcn001");
}

TEST(VersionCheck, RedirectRuleRefusesTheNotFoundPageOnly) {
    // The rule looks for "404.htm" anywhere in the address, so "404.html" is caught as well.
    EXPECT_FALSE(MayFollowRedirect(u"https://quillmere.example/404.html"));
    EXPECT_FALSE(MayFollowRedirect(u"https://quillmere.example/err/404.htm?from=x"));
    EXPECT_TRUE(MayFollowRedirect(u"https://quillmere.example/404.HTM"));  // with case
    EXPECT_TRUE(MayFollowRedirect(u"https://quillmere.example/files/Quillmere131.zip"));
}

TEST(VersionCheck, LocationsResolveAgainstTheAddressThatAnswered) {
    // Port, file name and query are all present, to show that the port stays while a relative
    // target replaces the other two.
    const std::u16string base = u"http://127.0.0.1:8080/soft/Quillmere131.zip?x=1";
    EXPECT_EQ(ResolveLocation(base, u"https://other.example/a"), u"https://other.example/a");
    EXPECT_EQ(ResolveLocation(base, u"/404.htm"), u"http://127.0.0.1:8080/404.htm");
    EXPECT_EQ(ResolveLocation(base, u"new.zip"), u"http://127.0.0.1:8080/soft/new.zip");
    EXPECT_EQ(ResolveLocation(base, u"//cdn.example/x"), u"http://cdn.example/x");
    EXPECT_EQ(ResolveLocation(u"http://host", u"a"), u"http://host/a");
}

// A scripted server: each address answers as the table says; an address it does not know
// answers 404, and `down` answers nothing.
struct Server {
    std::map<std::u16string, HeadAnswer> answers;
    bool down = false;
    std::vector<std::u16string> asked;
    // The returned function holds a pointer to this Server, which must therefore outlive it and
    // stay where it is.
    HeadRequest Client() {
        return [this](const std::u16string& url) {
            // Recorded before `down` is looked at, so a request that gets no answer is counted
            // too.
            asked.push_back(url);
            // An answer without a status means that nothing came back, unlike a 404, which is an
            // answer.
            if (down) return HeadAnswer{};
            const auto it = answers.find(url);
            return it != answers.end() ? it->second : HeadAnswer{404, {}};
        };
    }
};

const std::u16string kArchive = ArchiveUrl(kPage, kCaption);

TEST(VersionCheck, OutcomeFollowsTheServersAnswers) {
    struct Case {
        const char* name;
        std::map<std::u16string, HeadAnswer> answers;
        bool down;
        UpdateStatus expected;
        // Every address asked for, redirect targets included: 1 means the check ended at the page,
        // 2 that it ended at the archive's own answer.
        int requests;
    };
    // Where this page is in the table it answers 200, so a check that followed the redirect would
    // report Latest after three requests. NotLatest after two shows that it was refused.
    const std::u16string notFound = u"https://quillmere.example/404.htm";
    const std::u16string moved = u"https://quillmere.example/files/Quillmere131.zip";
    // The order of the fields is name, answers, down, expected, requests. The 304 in the last case
    // lies among the 3xx codes but is not one of the followed redirects, so the page counts as
    // unreachable at once.
    const Case cases[] = {
        {"archive there",
         {{kPage, {200, {}}}, {kArchive, {200, {}}}},
         false,
         UpdateStatus::Latest,
         2},
        {"archive gone", {{kPage, {200, {}}}}, false, UpdateStatus::NotLatest, 2},
        {"301 to the not-found page",
         {{kPage, {200, {}}}, {kArchive, {301, notFound}}, {notFound, {200, {}}}},
         false,
         UpdateStatus::NotLatest,
         2},
        {"refused 302 counts as missing",
         {{kPage, {200, {}}}, {kArchive, {302, u"/404.htm"}}, {notFound, {200, {}}}},
         false,
         UpdateStatus::NotLatest,
         2},
        {"redirect elsewhere is followed and the target decides",
         {{kPage, {200, {}}}, {kArchive, {302, moved}}, {moved, {200, {}}}},
         false,
         UpdateStatus::Latest,
         3},
        {"followed redirect to a missing file",
         {{kPage, {200, {}}}, {kArchive, {307, moved}}},
         false,
         UpdateStatus::NotLatest,
         3},
        {"server down", {}, true, UpdateStatus::CannotConnect, 1},
        {"page answers an error", {{kPage, {500, {}}}}, false, UpdateStatus::CannotConnect, 1},
        {"page redirects to another folder; the archive is still asked at the configured page",
         {{kPage, {301, u"https://quillmere.example/new/"}},
          {u"https://quillmere.example/new/", {200, {}}},
          {kArchive, {200, {}}}},
         false,
         UpdateStatus::Latest,
         3},
        {"redirect without a target",
         {{kPage, {200, {}}}, {kArchive, {302, {}}}},
         false,
         UpdateStatus::NotLatest,
         2},
        {"not modified is no success", {{kPage, {304, {}}}}, false, UpdateStatus::CannotConnect, 1},
    };
    for (const Case& c : cases) {
        // A new server for each case, so `asked` starts empty and the counts do not add up across
        // cases.
        Server server{c.answers, c.down, {}};
        // The cases share one test, so the name in the message tells which of them failed.
        EXPECT_EQ(CheckForUpdate(server.Client(), kPage, kCaption), c.expected) << c.name;
        EXPECT_EQ(server.asked.size(), static_cast<std::size_t>(c.requests)) << c.name;
    }
}

TEST(VersionCheck, ARedirectLoopEndsAsMissing) {
    Server server;
    // The archive redirects to itself, so only the hop limit can end the check: one first request
    // and five followed redirects make six.
    server.answers[kArchive] = {301, kArchive};
    const UrlCheck check = CheckUrlExists(server.Client(), kArchive);
    EXPECT_FALSE(check.exists);
    EXPECT_EQ(server.asked.size(), static_cast<std::size_t>(kMaxRedirects + 1));
}

TEST(VersionCheck, CheckNamesTheAddressThatAnswered) {
    Server server;
    // The page's folder is "/soft/", so the target joins to "/soft/../moved/", and the table below
    // must hold it in just that form.
    server.answers[kPage] = {301, u"../moved/"};
    // "../" is kept as the server wrote it; the server resolves it.
    server.answers[u"https://quillmere.example/soft/../moved/"] = {200, {}};
    const UrlCheck check = CheckUrlExists(server.Client(), kPage);
    EXPECT_TRUE(check.exists);
    EXPECT_EQ(check.reached, u"https://quillmere.example/soft/../moved/");
}

TEST(VersionCheck, StatusTextSitsByItsState) {
    // Window width, version edge, button edge. The first two states ignore the text width and give
    // 209; the others give 201 and 100.
    const StatusPlacement at{401, 209, 280};
    EXPECT_EQ(StatusTextLeft(UpdateStatus::Checking, 150, at), 209);
    EXPECT_EQ(StatusTextLeft(UpdateStatus::Latest, 120, at), 209);
    EXPECT_EQ(StatusTextLeft(UpdateStatus::CannotConnect, 180, at), 401 - 180 - 20);
    EXPECT_EQ(StatusTextLeft(UpdateStatus::NotLatest, 170, at), 280 - 170 - 10);
}

TEST(VersionCheck, AuthorPageMustBeAnHttpFolderAddress) {
    EXPECT_TRUE(IsUsableAuthorPage(u"https://quillmere.example/"));
    EXPECT_TRUE(IsUsableAuthorPage(u"http://127.0.0.1:8123/soft/"));
    // The refusals break different rules: no slash at the end, a scheme other than http or https
    // despite the slash, no host, a blank in the host, and an empty text, which already fails the
    // scheme test.
    EXPECT_FALSE(IsUsableAuthorPage(u"https://quillmere.example/page.html"));
    EXPECT_FALSE(IsUsableAuthorPage(u"C:\\Windows\\System32\\calc.exe/"));
    EXPECT_FALSE(IsUsableAuthorPage(u"file:///C:/x/"));
    EXPECT_FALSE(IsUsableAuthorPage(u"https:///"));
    EXPECT_FALSE(IsUsableAuthorPage(u"https://a b/"));
    EXPECT_FALSE(IsUsableAuthorPage(u""));
}

}  // namespace
}  // namespace quillmere
