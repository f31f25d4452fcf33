#include <gtest/gtest.h>

#include <chrono>

#include "core/version_check.h"
#include "loopback_http_server.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_http_head.h"
#include "test_support.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;

std::u16string U16(const std::wstring& text) {
    return win32::FromWide(text);
}

TEST(WinHttpHead, AnswersCarryStatusAndLocationAndRedirectsAreNotFollowed) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.IsListening());
    server.SetAnswer("/soft/", {200, {}, false});
    server.SetAnswer("/soft/Quillmere131.zip", {301, "/404.htm", false});
    win32::WinHttpHead http;
    const HeadRequest head = http.WithBudget(10s);
    const std::u16string base = U16(server.BaseUrl());

    EXPECT_EQ(head(base + u"soft/"), (HeadAnswer{200, {}}));
    EXPECT_EQ(head(base + u"soft/Quillmere131.zip"), (HeadAnswer{301, u"/404.htm"}));
    EXPECT_EQ(head(base + u"missing#fragment"), (HeadAnswer{404, {}}));
    const std::vector<std::string> expected = {"HEAD /soft/", "HEAD /soft/Quillmere131.zip",
                                               "HEAD /missing"};
    EXPECT_EQ(server.Requests(), expected);  // the 404.htm page was never asked for
}

TEST(WinHttpHead, NoServerAndAHungServerGiveNoAnswerWithinTheBudget) {
    win32::WinHttpHead http;
    EXPECT_EQ(http.WithBudget(10s)(U16(LoopbackHttpServer::AddressOfNoServer())), HeadAnswer{});

    LoopbackHttpServer server;
    server.SetAnswer("/", {200, {}, true});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(http.WithBudget(1500ms)(U16(server.BaseUrl())), HeadAnswer{});
    // Generous: the budget bounds the wait, whatever the machine's speed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

TEST(WinHttpHead, WholeCheckAgainstTheLoopbackServer) {
    LoopbackHttpServer server;
    server.SetAnswer("/", {200, {}, false});
    server.SetAnswer("/Quillmere131.zip", {302, "/files/Quillmere131.zip", false});
    server.SetAnswer("/files/Quillmere131.zip", {200, {}, false});
    win32::WinHttpHead http;
    EXPECT_EQ(CheckForUpdate(http.WithBudget(10s), U16(server.BaseUrl()), u"Ver 1.31  "),
              UpdateStatus::Latest);
    server.SetAnswer("/files/Quillmere131.zip", {404, {}, false});
    EXPECT_EQ(CheckForUpdate(http.WithBudget(10s), U16(server.BaseUrl()), u"Ver 1.31  "),
              UpdateStatus::NotLatest);
}

}  // namespace
}  // namespace quillmere::testing
