// The played choice of the default browser leaves the machine's classes exactly as it found
// them, by the tests' guard and by the demo desk's saved state alike, whatever was there. Each
// case works on a scheme of its own, so http and https stay untouched.

#include "link_handler.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "driver.h"
#include "test_support.h"

namespace quillmere::testing {
namespace {

const std::wstring kScheme = L"quillmere-test-links";
const std::wstring kSchemeKey = L"Software\\Classes\\" + kScheme;
const std::wstring kCommandKey = kSchemeKey + L"\\shell\\open\\command";
const std::wstring kOwnCommand = L"\"C:\\Program Files\\Mailer\\mailer.exe\" \"%1\"";

void SetValue(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
    ASSERT_EQ(::RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), name, REG_SZ, value.c_str(),
                                static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
}

void MakeKey(const std::wstring& key) {
    HKEY made = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                &made, nullptr),
              ERROR_SUCCESS);
    ::RegCloseKey(made);
}

// Every key below `path` and every string value, one a line, in the registry's order.
std::wstring Describe(const std::wstring& path) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return L"(none)";
    std::wstring text = L"[" + path + L"]\n";
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLength = 256;
        BYTE data[2048];
        DWORD dataSize = sizeof(data);
        DWORD type = 0;
        if (::RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data, &dataSize) !=
            ERROR_SUCCESS)
            break;
        text += std::wstring(name) + L"=" +
                std::wstring(reinterpret_cast<const wchar_t*>(data), dataSize / sizeof(wchar_t)) +
                L"\n";
    }
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLength = 256;
        if (::RegEnumKeyExW(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        text += Describe(path + L"\\" + name);
    }
    ::RegCloseKey(key);
    return text;
}

struct StartCase {
    const char* name;
    std::function<void()> arrange;
};

// The scheme as a prefix may hold it before a test points it elsewhere.
std::vector<StartCase> StartCases() {
    return {
        {"NoScheme", [] {}},
        {"SchemeWithoutCommand", [] { SetValue(kSchemeKey, L"URL Protocol", L""); }},
        {"CommandKeyWithoutValue", [] { MakeKey(kCommandKey); }},
        {"OwnCommand",
         [] {
             SetValue(kSchemeKey, L"URL Protocol", L"");
             SetValue(kCommandKey, nullptr, kOwnCommand);
             SetValue(kCommandKey, L"DelegateExecute", L"{kept}");
         }},
    };
}

void RemoveScheme() {
    ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, kSchemeKey.c_str());
    ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, kSchemeKey.c_str());
}

// The scheme is the test's own: nothing of it stays, whatever the test left.
class OwnScheme : public ::testing::Test {
  protected:
    void SetUp() override { RemoveScheme(); }
    void TearDown() override { RemoveScheme(); }

    const std::filesystem::path target_ = FakeBrowserPath();
};

class PlayedChoice : public OwnScheme, public ::testing::WithParamInterface<StartCase> {
  protected:
    void SetUp() override {
        OwnScheme::SetUp();
        GetParam().arrange();
        before_ = Describe(kSchemeKey);
    }

    std::wstring before_;
};

TEST_P(PlayedChoice, TheGuardPutsTheClassesBackExactly) {
    {
        const LinkHandler handler(target_, {kScheme});
        ASSERT_TRUE(handler.Pointed());
        EXPECT_EQ(LinkCommands::CommandOf(kScheme), LinkCommandFor(target_));
    }
    EXPECT_EQ(WideToUtf8(Describe(kSchemeKey)), WideToUtf8(before_));
}

// The demo desk keeps the state in a file between two runs of the driver.
TEST_P(PlayedChoice, TheSavedStatePutsTheClassesBackExactly) {
    const std::wstring saved = LinkCommands::Read({kScheme}).Serialise();
    ASSERT_TRUE(LinkCommands::PointAt(target_, {kScheme}));
    EXPECT_EQ(LinkCommands::CommandOf(kScheme), LinkCommandFor(target_));
    const auto parsed = LinkCommands::Parse(saved);
    ASSERT_TRUE(parsed.has_value()) << WideToUtf8(saved);
    EXPECT_TRUE(parsed->Restore());
    EXPECT_EQ(WideToUtf8(Describe(kSchemeKey)), WideToUtf8(before_));
}

INSTANTIATE_TEST_SUITE_P(Starts, PlayedChoice, ::testing::ValuesIn(StartCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A run killed while its program was the handler left that program's command behind: the next
// guard does not keep it as the prefix's own.
using PlayedChoiceAfterAKilledRun = OwnScheme;

TEST_F(PlayedChoiceAfterAKilledRun, PutsWinesOwnBackOverATestsLeftover) {
    SetValue(kCommandKey, nullptr, LinkCommandFor(BinFolder() / L"Quillmere.exe"));
    { const LinkHandler handler(target_, {kScheme}); }
    EXPECT_EQ(LinkCommands::CommandOf(kScheme), WineOwnLinkCommand());
}

TEST(SavedLinkCommands, ATornOrForeignFileIsNoState) {
    for (const wchar_t* text : {L"", L"http\tx", L"http\t\t2\tcommand\n", L"garbage"})
        EXPECT_FALSE(LinkCommands::Parse(text).has_value()) << WideToUtf8(text);
}

}  // namespace
}  // namespace quillmere::testing
