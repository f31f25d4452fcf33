/*
 * Sends HEAD requests through WinHttpHead to a loopback server, first in the role of the user's
 * proxy, then as the site that CheckForUpdate asks. The proxy cases write the current user's
 * Internet settings before the client is created and judge by the requests the server received.
 * Those settings are shared by the whole user session, so two such cases must not run at the same
 * time. Putting them back depends on destructors running.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/utf16.h"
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

// One registry value of the current user, given back as it was (or removed) at the end.
class SavedRegistryValue {
  public:
    // Asks for the size and type first, then reads the bytes into a buffer of that size. A value
    // that does not exist leaves present_ false, which tells the destructor to delete whatever Set
    // wrote.
    SavedRegistryValue(const wchar_t* key, const wchar_t* name) : name_(name) {
        ::RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                          &key_, nullptr);
        DWORD size = 0;
        if (::RegQueryValueExW(key_, name, nullptr, &type_, nullptr, &size) != ERROR_SUCCESS)
            return;
        data_.resize(size);
        present_ =
            ::RegQueryValueExW(key_, name, nullptr, &type_, data_.data(), &size) == ERROR_SUCCESS;
    }
    // A copy would restore the value and close the same key a second time.
    SavedRegistryValue(const SavedRegistryValue&) = delete;
    SavedRegistryValue& operator=(const SavedRegistryValue&) = delete;
    ~SavedRegistryValue() {
        if (present_)
            ::RegSetValueExW(key_, name_, 0, type_, data_.data(), static_cast<DWORD>(data_.size()));
        else
            ::RegDeleteValueW(key_, name_);
        ::RegCloseKey(key_);
    }
    // Leaves type_ and data_ alone, so the value found at construction is still the one restored
    // after several calls.
    void Set(DWORD type, const std::vector<BYTE>& data) {
        ::RegSetValueExW(key_, name_, 0, type, data.data(), static_cast<DWORD>(data.size()));
    }

  private:
    HKEY key_ = nullptr;
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const wchar_t* name_;
    bool present_ = false;
    DWORD type_ = 0;
    std::vector<BYTE> data_;
};

// The terminating null is part of the data, as REG_SZ expects: two characters give (2 + 1) * 2 = 6
// bytes.
std::vector<BYTE> WideValue(const std::wstring& text) {
    const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    return {bytes, bytes + (text.size() + 1) * sizeof(wchar_t)};
}

// The connection settings as the Internet Options panel stores them: a version, a counter, the
// kinds of proxy in use, then the proxy, the bypass list and the script address, each with its
// length.
std::vector<BYTE> ConnectionSettings(const std::string& proxy, const std::string& bypass) {
    std::vector<BYTE> blob;
    // Appends the four bytes as they lie in memory, low byte first: 0x46 becomes 46 00 00 00.
    const auto number = [&](DWORD value) {
        const auto* bytes = reinterpret_cast<const BYTE*>(&value);
        blob.insert(blob.end(), bytes, bytes + sizeof(value));
    };
    // The length counts bytes without a terminator: "ab" becomes 02 00 00 00 61 62.
    const auto text = [&](const std::string& value) {
        number(static_cast<DWORD>(value.size()));
        blob.insert(blob.end(), value.begin(), value.end());
    };
    constexpr DWORD kDirect = 1;
    constexpr DWORD kNamedProxy = 2;
    number(0x46);
    number(1);
    number(kDirect | kNamedProxy);
    text(proxy);
    text(bypass);
    text("");
    // The added 32 bytes are zero.
    blob.resize(blob.size() + 32);
    return blob;
}

// The user's proxy in the Internet settings, in every place the panel writes it, for one test;
// what was there before comes back afterwards.
class UserProxySetting {
  public:
    UserProxySetting(const std::string& server, const std::string& bypass) {
        const DWORD enable = 1;
        const auto* enableBytes = reinterpret_cast<const BYTE*>(&enable);
        enable_.Set(REG_DWORD, {enableBytes, enableBytes + sizeof(enable)});
        // Widens character by character, which is right for ASCII text only.
        server_.Set(REG_SZ, WideValue(std::wstring(server.begin(), server.end())));
        override_.Set(REG_SZ, WideValue(std::wstring(bypass.begin(), bypass.end())));
        connection_.Set(REG_BINARY, ConnectionSettings(server, bypass));
    }

  private:
    static constexpr wchar_t kSettings[] =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
    static constexpr wchar_t kConnections[] =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections";
    // These members are built before the constructor's body runs, so each old value is saved
    // before it is overwritten.
    SavedRegistryValue enable_{kSettings, L"ProxyEnable"};
    SavedRegistryValue server_{kSettings, L"ProxyServer"};
    SavedRegistryValue override_{kSettings, L"ProxyOverride"};
    SavedRegistryValue connection_{kConnections, L"DefaultConnectionSettings"};
};

// The hosts are never resolved here: only a request sent to the proxy gets an answer.
struct ProxyCase {
    // Also used as the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::string host;
    bool throughTheProxy;
};

void PrintTo(const ProxyCase& c, std::ostream* out) {
    *out << c.name;
}

class WinHttpHeadProxy : public ::testing::TestWithParam<ProxyCase> {};

TEST_P(WinHttpHeadProxy, RequestsTakeTheUsersProxyUnlessItsHostIsExempt) {
    LoopbackHttpServer proxy;
    ASSERT_TRUE(proxy.IsListening());
    const std::wstring base = proxy.BaseUrl();  // http://127.0.0.1:<port>/
    const std::wstring address = base.substr(7, base.size() - 8);
    // Must live until the request is done. Declared after the proxy, it is destroyed first, so the
    // user's settings are back before the server goes away.
    const UserProxySetting setting(std::string(address.begin(), address.end()),
                                   "*.exempt.invalid;<local>");
    // A proxy is sent the absolute address in the request line, the default port named or not.
    const std::vector<std::string> forms = {"http://" + GetParam().host + "/soft/",
                                            "http://" + GetParam().host + ":80/soft/"};
    for (const std::string& form : forms) proxy.SetAnswer(form, {200, {}, false});
    win32::WinHttpHead http;

    const HeadAnswer answer = http.WithBudget(10s)(Utf8ToUtf16(forms[0]));

    if (GetParam().throughTheProxy) {
        EXPECT_EQ(answer, (HeadAnswer{200, {}}));
        // Stops here on a wrong count, since the next line reads element 0.
        ASSERT_EQ(proxy.Requests().size(), 1u);
        EXPECT_THAT(proxy.Requests()[0], ::testing::AnyOf("HEAD " + forms[0], "HEAD " + forms[1]));
    } else {
        EXPECT_EQ(answer, HeadAnswer{});
        // An empty list shows that the proxy was passed by, not merely that the request failed.
        EXPECT_TRUE(proxy.Requests().empty());
    }
}

// The first host contains a dot, so <local> does not exempt it; the second matches
// *.exempt.invalid.
INSTANTIATE_TEST_SUITE_P(
    Hosts, WinHttpHeadProxy,
    ::testing::Values(ProxyCase{"AuthorsSite", "quillmere-proxy.invalid", true},
                      ProxyCase{"HostOnTheExemptList", "site.exempt.invalid", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WinHttpHead, WholeCheckAgainstTheLoopbackServer) {
    LoopbackHttpServer server;
    server.SetAnswer("/", {200, {}, false});
    server.SetAnswer("/Quillmere131.zip", {302, "/files/Quillmere131.zip", false});
    server.SetAnswer("/files/Quillmere131.zip", {200, {}, false});
    win32::WinHttpHead http;
    EXPECT_EQ(CheckForUpdate(http.WithBudget(10s), U16(server.BaseUrl()), u"Ver 1.31  "),
              UpdateStatus::Latest);
    // The redirect still answers 302, so the changed result comes from the file it leads to.
    server.SetAnswer("/files/Quillmere131.zip", {404, {}, false});
    EXPECT_EQ(CheckForUpdate(http.WithBudget(10s), U16(server.BaseUrl()), u"Ver 1.31  "),
              UpdateStatus::NotLatest);
}

}  // namespace
}  // namespace quillmere::testing
