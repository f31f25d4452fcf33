// The registry as the installed browsers are read from it: a value of any size or type another
// program stored there is read by its size or skipped, never into a fixed buffer.

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"

namespace quillmere::testing {
namespace {

const std::wstring kTestKey =
    L"Software\\QuillmereTests\\Registry-" + std::to_wstring(::GetCurrentProcessId());

// A key of this run's own under the user's hive, removed with everything in it at the end.
class RegistryValues : public ::testing::Test {
  protected:
    RegistryValues() {
        ::RegCreateKeyExW(HKEY_CURRENT_USER, kTestKey.c_str(), 0, nullptr, 0,
                          KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, &key_, nullptr);
        ::SetEnvironmentVariableW(L"QMTEST_LONG", std::wstring(100, L'L').c_str());
    }
    ~RegistryValues() override {
        ::RegCloseKey(key_);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey.c_str());
        ::SetEnvironmentVariableW(L"QMTEST_LONG", nullptr);
    }

    void Store(const wchar_t* name, DWORD type, const std::wstring& text, bool withNul = true) {
        const DWORD bytes = static_cast<DWORD>((text.size() + (withNul ? 1 : 0)) * sizeof(wchar_t));
        ASSERT_EQ(::RegSetValueExW(key_, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                                   bytes),
                  ERROR_SUCCESS);
    }
    std::optional<std::u16string> Read(const char16_t* name, std::size_t maxChars = 2048) {
        return desktop_.RegistryString(RegistryRoot::CurrentUser, win32::FromWide(kTestKey), name,
                                       maxChars);
    }

    HKEY key_ = nullptr;
    win32::Win32Desktop desktop_;
};

std::wstring Repeated(const std::wstring& piece, int times) {
    std::wstring text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// Under Wine, RegGetValueW's own expansion into a 2,049-unit buffer wrote past it for these.
TEST_F(RegistryValues, AnExpandingValuePastTheBoundIsSkippedWithoutHarm) {
    Store(L"Huge", REG_EXPAND_SZ, Repeated(L"%QMTEST_LONG%", 50));  // 650 units, 5,000 expanded
    Store(L"Fits", REG_EXPAND_SZ, L"C:\\%QMTEST_LONG%\\b.exe %1");
    Store(L"Unknown", REG_EXPAND_SZ, L"%QMTEST_NOT_DEFINED%\\b.exe");
    EXPECT_EQ(Read(u"Huge"), std::nullopt);
    EXPECT_EQ(Read(u"Fits"), u"C:\\" + std::u16string(100, u'L') + u"\\b.exe %1");
    EXPECT_EQ(Read(u"Unknown"), u"%QMTEST_NOT_DEFINED%\\b.exe");
    // The heap is whole: what is read next is still right.
    Store(L"After", REG_SZ, L"after");
    EXPECT_EQ(Read(u"After"), u"after");
}

TEST_F(RegistryValues, StringsAreReadByTheirSizeAndOthersSkipped) {
    Store(L"", REG_SZ, L"default");
    Store(L"AtTheBound", REG_SZ, std::wstring(2048, L'a'));
    Store(L"PastTheBound", REG_SZ, std::wstring(2049, L'a'));
    Store(L"Megabyte", REG_SZ, std::wstring(1 << 19, L'm'));
    Store(L"NoNul", REG_SZ, L"no nul", false);
    Store(L"InnerNul", REG_SZ, std::wstring(L"inner\0rest", 10));
    Store(L"Empty", REG_SZ, L"");
    const DWORD number = 7;
    ::RegSetValueExW(key_, L"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                     sizeof number);
    const BYTE odd[3] = {'a', 0, 'b'};
    ::RegSetValueExW(key_, L"OddBytes", 0, REG_SZ, odd, sizeof odd);

    EXPECT_EQ(Read(u""), u"default");
    EXPECT_EQ(Read(u"AtTheBound"), std::u16string(2048, u'a'));
    EXPECT_EQ(Read(u"PastTheBound"), std::nullopt);
    EXPECT_EQ(Read(u"Megabyte"), std::nullopt);
    EXPECT_EQ(Read(u"NoNul"), u"no nul");
    EXPECT_EQ(Read(u"InnerNul"), u"inner");
    EXPECT_EQ(Read(u"Empty"), u"");
    EXPECT_EQ(Read(u"Number"), std::nullopt);
    EXPECT_EQ(Read(u"OddBytes"), u"a");
    EXPECT_EQ(Read(u"Missing"), std::nullopt);
}

}  // namespace
}  // namespace quillmere::testing

namespace quillmere::testing {
namespace {

// The writes of the registration, made for real in a key of this run's own under the user's
// hive, removed whole at the end whatever the test left.
class UserRegistryWrites : public ::testing::Test {
  protected:
    ~UserRegistryWrites() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, root_.c_str()); }

    std::u16string Key(const std::u16string& below) const {
        return win32::FromWide(root_) + u"\\" + below;
    }
    bool KeyExists(const std::u16string& below) const {
        HKEY opened = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, win32::ToWide(Key(below)).c_str(), 0,
                            KEY_READ | KEY_WOW64_64KEY, &opened) != ERROR_SUCCESS)
            return false;
        ::RegCloseKey(opened);
        return true;
    }
    std::optional<std::u16string> Read(const std::u16string& below, const std::u16string& name) {
        return desktop_.RegistryString(RegistryRoot::CurrentUser, Key(below), name, 2048);
    }

    const std::wstring root_ =
        L"Software\\QuillmereTests\\Writes-" + std::to_wstring(::GetCurrentProcessId());
    win32::Win32Desktop desktop_;
};

TEST_F(UserRegistryWrites, StringIsWrittenWithItsKeysAndReadBackAsStored) {
    ASSERT_TRUE(desktop_.WriteUserRegistryString(Key(u"shell\\open\\command"), u"",
                                                 u"\"C:\\Q Folder\\Quillmere.exe\" \"%1\""));
    ASSERT_TRUE(desktop_.WriteUserRegistryString(Key(u"shell"), u"URL Protocol", u""));
    EXPECT_EQ(Read(u"shell\\open\\command", u""), u"\"C:\\Q Folder\\Quillmere.exe\" \"%1\"");
    EXPECT_EQ(Read(u"shell", u"URL Protocol"), u"");
    // A REG_SZ, not an expanding string: the shell would read %1 and the rest as they stand.
    DWORD type = REG_NONE;
    HKEY opened = nullptr;
    ASSERT_EQ(
        ::RegOpenKeyExW(HKEY_CURRENT_USER, win32::ToWide(Key(u"shell\\open\\command")).c_str(), 0,
                        KEY_READ | KEY_WOW64_64KEY, &opened),
        ERROR_SUCCESS);
    EXPECT_EQ(::RegQueryValueExW(opened, nullptr, nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
    ::RegCloseKey(opened);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // Written again, the value is replaced.
    ASSERT_TRUE(
        desktop_.WriteUserRegistryString(Key(u"shell\\open\\command"), u"", u"\"D:\\Q.exe\""));
    EXPECT_EQ(Read(u"shell\\open\\command", u""), u"\"D:\\Q.exe\"");
}

TEST_F(UserRegistryWrites, ValueRemovalTakesOneValueAndCountsAMissingOneAsGone) {
    ASSERT_TRUE(desktop_.WriteUserRegistryString(Key(u"a"), u"mine", u"1"));
    ASSERT_TRUE(desktop_.WriteUserRegistryString(Key(u"a"), u"theirs", u"2"));
    EXPECT_TRUE(desktop_.DeleteUserRegistryValue(Key(u"a"), u"mine"));
    EXPECT_EQ(Read(u"a", u"mine"), std::nullopt);
    EXPECT_EQ(Read(u"a", u"theirs"), u"2");
    EXPECT_TRUE(desktop_.DeleteUserRegistryValue(Key(u"a"), u"mine"));
    EXPECT_TRUE(desktop_.DeleteUserRegistryValue(Key(u"not there"), u"mine"));
}

TEST_F(UserRegistryWrites, KeyIsRemovedOnlyOnceItHoldsNothing) {
    ASSERT_TRUE(desktop_.WriteUserRegistryString(Key(u"outer\\inner"), u"", u"default"));
    ASSERT_TRUE(desktop_.WriteUserRegistryString(Key(u"outer"), u"named", u"x"));
    // A key with a subkey, a value or a default value stays, and that counts as done.
    EXPECT_TRUE(desktop_.DeleteUserRegistryKeyIfEmpty(Key(u"outer")));
    EXPECT_TRUE(KeyExists(u"outer"));
    EXPECT_TRUE(desktop_.DeleteUserRegistryKeyIfEmpty(Key(u"outer\\inner")));
    EXPECT_TRUE(KeyExists(u"outer\\inner"));

    ASSERT_TRUE(desktop_.DeleteUserRegistryValue(Key(u"outer\\inner"), u""));
    EXPECT_TRUE(desktop_.DeleteUserRegistryKeyIfEmpty(Key(u"outer\\inner")));
    EXPECT_FALSE(KeyExists(u"outer\\inner"));
    EXPECT_TRUE(desktop_.DeleteUserRegistryKeyIfEmpty(Key(u"outer")));
    EXPECT_TRUE(KeyExists(u"outer"));  // its own value is still there
    ASSERT_TRUE(desktop_.DeleteUserRegistryValue(Key(u"outer"), u"named"));
    EXPECT_TRUE(desktop_.DeleteUserRegistryKeyIfEmpty(Key(u"outer")));
    EXPECT_FALSE(KeyExists(u"outer"));
    EXPECT_TRUE(desktop_.DeleteUserRegistryKeyIfEmpty(Key(u"outer")));  // gone already
}

TEST_F(UserRegistryWrites, NumberIsReadAsADwordAndNothingElse) {
    ASSERT_TRUE(desktop_.WriteUserRegistryString(Key(u"n"), u"text", u"1555"));
    HKEY opened = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, win32::ToWide(Key(u"n")).c_str(), 0,
                              KEY_SET_VALUE | KEY_WOW64_64KEY, &opened),
              ERROR_SUCCESS);
    const DWORD number = 1555;
    ::RegSetValueExW(opened, L"UBR", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                     sizeof number);
    ::RegCloseKey(opened);
    EXPECT_EQ(desktop_.RegistryNumber(RegistryRoot::CurrentUser, Key(u"n"), u"UBR"), 1555u);
    EXPECT_EQ(desktop_.RegistryNumber(RegistryRoot::CurrentUser, Key(u"n"), u"text"), std::nullopt);
    EXPECT_EQ(desktop_.RegistryNumber(RegistryRoot::CurrentUser, Key(u"n"), u"none"), std::nullopt);
}

}  // namespace
}  // namespace quillmere::testing
