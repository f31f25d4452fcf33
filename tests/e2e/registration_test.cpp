#include <windows.h>
// The Windows headers below need windows.h before them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/texts.h"
#include "quillmere_session.h"
#include "registry_reads.h"
#include "tray.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr wchar_t kBrowserKey[] = L"Software\\Clients\\StartMenuInternet\\Quillmere";
constexpr wchar_t kProgIdKey[] = L"Software\\Classes\\QuillmereURL";
constexpr wchar_t kRegisteredApplications[] = L"Software\\RegisteredApplications";
// Another program's ProgID, with a command much like an old one of Quillmere's.
constexpr wchar_t kNeighbourKey[] = L"Software\\Classes\\QuillmereTestNeighbourURL";
constexpr wchar_t kChoices[] =
    L"Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations";

std::optional<std::wstring> UserValue(const std::wstring& key, const wchar_t* name) {
    return RegistryStringValue(HKEY_CURRENT_USER, key, name);
}

bool UserKeyExists(const std::wstring& key) {
    return RegistryKeyExists(HKEY_CURRENT_USER, key);
}

// The prefix is shared by every test: the registration and the stand-in for Windows' Settings
// never outlive this one, whatever it left half done.
class RegistrationCleanup {
  public:
    ~RegistrationCleanup() {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kBrowserKey);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kProgIdKey);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kNeighbourKey);
        HKEY applications = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, kRegisteredApplications, 0, KEY_SET_VALUE,
                            &applications) == ERROR_SUCCESS) {
            ::RegDeleteValueW(applications, L"Quillmere");
            ::RegCloseKey(applications);
        }
    }
};

// Windows' Settings app as the shell reaches it, through its scheme: here a copy of the fake
// browser that logs what it was handed. Wine reads a scheme's command from the machine's classes.
class SettingsAppStandIn {
  public:
    static constexpr wchar_t kTitle[] = L"QuillmereTestSettings";
    explicit SettingsAppStandIn(const fs::path& program) : log_(LaunchLogOf(program)) {
        const std::wstring command =
            L"\"" + program.wstring() + L"\" --title=" + kTitle + L" --exit-after=1000 \"%1\"";
        Set(L"ms-settings", nullptr, L"URL:ms-settings");
        Set(L"ms-settings", L"URL Protocol", L"");
        Set(L"ms-settings\\shell\\open\\command", nullptr, command);
    }
    ~SettingsAppStandIn() { ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L"ms-settings"); }
    SettingsAppStandIn(const SettingsAppStandIn&) = delete;
    SettingsAppStandIn& operator=(const SettingsAppStandIn&) = delete;

    // The address the shell was asked to open, once the stand-in has logged it.
    std::optional<std::wstring> WaitForOpenedAddress() const {
        const auto record = WaitForLaunchRecord(
            log_, [](const LaunchRecord& r) { return r.args.size() >= 2; }, 20s);
        if (!record) return std::nullopt;
        return record->args.back();
    }
    // Once its window has come and gone, the next keys typed reach the program's menu again. It
    // logs its address before its window shows, so the window is waited for first.
    bool WaitUntilClosed() const {
        return WaitUntil(IsShown, 20s) && WaitUntil([] { return !IsShown(); }, 20s);
    }

  private:
    static bool IsShown() {
        for (const WindowInfo& w : ListTopLevelWindows())
            if (w.visible && w.title.find(kTitle) != std::wstring::npos) return true;
        return false;
    }
    static void Set(const wchar_t* key, const wchar_t* name, const std::wstring& value) {
        ::RegSetKeyValueW(HKEY_CLASSES_ROOT, key, name, REG_SZ, value.c_str(),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    fs::path log_;
};

bool AnswerYes(HWND box) {
    if (!::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0)) return false;
    return WaitUntil([box] { return ::IsWindow(box) == FALSE; }, 10s);
}

// The menu item registers Quillmere as a browser in the user's hive, says what to click and asks
// the shell for Default apps; chosen again and answered Yes, it takes away all it wrote.
TEST(BrowserRegistration, MenuItemRegistersOpensDefaultAppsAndTheSecondChoiceRemovesIt) {
    ASSERT_FALSE(UserKeyExists(kBrowserKey)) << "a registration from elsewhere is in the way";
    RegistrationCleanup cleanup;
    ProgramFolder folder;
    const fs::path a = folder.InstallBrowser(L"browserA.exe");
    const fs::path b = folder.InstallBrowser(L"browserB.exe");
    ASSERT_TRUE(folder.WriteConfig(u"[ToBrowser0]\r\nExeName=" + ToU16(a) +
                                   u"\r\n[ToBrowser1]\r\nExeName=" + ToU16(b) + u"\r\n"));
    const SettingsAppStandIn settingsApp(folder.InstallBrowser(L"settings.exe"));
    const std::optional<std::wstring> httpsChoiceBefore =
        UserValue(std::wstring(kChoices) + L"\\https\\UserChoice", L"ProgId");
    QuillmereRun run(folder);
    ASSERT_TRUE(run.WaitForSettingsWindow().has_value());
    const DWORD id = run.Exe().Id();

    ASSERT_TRUE(OpenMenuFromTray(id).has_value());
    SaveShot(L"registration-menu");
    ASSERT_TRUE(PressKey('L'));
    // This Wine reports a Windows older than the builds whose Default apps opens at one app.
    const auto told = run.WaitForMessageBox(ShownText(TextId::RegisteredChooseInDefaultApps));
    ASSERT_TRUE(told.has_value());
    SaveShot(L"registration-told");
    ASSERT_TRUE(DismissMessageBox(*told));
    EXPECT_EQ(settingsApp.WaitForOpenedAddress(), L"ms-settings:defaultapps");
    ASSERT_TRUE(settingsApp.WaitUntilClosed());

    const std::wstring exe = (folder.Path() / L"Quillmere.exe").wstring();
    const std::wstring capabilities = std::wstring(kBrowserKey) + L"\\Capabilities";
    EXPECT_EQ(UserValue(std::wstring(kProgIdKey) + L"\\shell\\open\\command", nullptr),
              L"\"" + exe + L"\" \"%1\"");
    EXPECT_EQ(UserValue(kProgIdKey, L"URL Protocol"), L"");
    EXPECT_EQ(UserValue(std::wstring(kProgIdKey) + L"\\DefaultIcon", nullptr), exe + L",0");
    EXPECT_EQ(UserValue(std::wstring(kBrowserKey) + L"\\shell\\open\\command", nullptr),
              L"\"" + exe + L"\"");
    EXPECT_EQ(UserValue(capabilities, L"ApplicationIcon"), exe + L",0");
    EXPECT_EQ(UserValue(capabilities + L"\\URLAssociations", L"https"), L"QuillmereURL");
    EXPECT_EQ(UserValue(capabilities + L"\\URLAssociations", L"http"), L"QuillmereURL");
    EXPECT_EQ(UserValue(kRegisteredApplications, L"Quillmere"), capabilities);
    // The user's choice is Windows' to make: the program never writes it.
    EXPECT_EQ(UserValue(std::wstring(kChoices) + L"\\https\\UserChoice", L"ProgId"),
              httpsChoiceBefore);
    EXPECT_FALSE(UserKeyExists(std::wstring(kChoices) + L"\\https\\UserChoiceLatest"));

    ASSERT_TRUE(OpenMenuFromTray(id).has_value());
    ASSERT_TRUE(PressKey('L'));
    const auto question = run.WaitForMessageBox(ShownText(TextId::RemoveRegistrationQuestion));
    ASSERT_TRUE(question.has_value());
    ASSERT_TRUE(AnswerYes(*question));
    const auto removed = run.WaitForMessageBox(ShownText(TextId::RegistrationRemoved));
    ASSERT_TRUE(removed.has_value());
    ASSERT_TRUE(DismissMessageBox(*removed));
    EXPECT_FALSE(UserKeyExists(kBrowserKey));
    EXPECT_FALSE(UserKeyExists(kProgIdKey));
    EXPECT_EQ(UserValue(kRegisteredApplications, L"Quillmere"), std::nullopt);
    run.EndSession();
}

bool SetUserValue(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
    return ::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name, REG_SZ, value.c_str(),
                             static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) ==
           ERROR_SUCCESS;
}

// A copy unzipped elsewhere (or the folder moved) finds the registration an earlier copy made and
// points its command and icons at itself when it starts; what it does not own stays as it was.
TEST(BrowserRegistration, StartFromAnotherFolderPointsTheRegistrationAtThisCopy) {
    ASSERT_FALSE(UserKeyExists(kBrowserKey)) << "a registration from elsewhere is in the way";
    RegistrationCleanup cleanup;
    const std::wstring old = L"C:\\Gone\\Quillmere.exe";
    const std::wstring capabilities = std::wstring(kBrowserKey) + L"\\Capabilities";
    ASSERT_TRUE(SetUserValue(std::wstring(kProgIdKey) + L"\\shell\\open\\command", nullptr,
                             L"\"" + old + L"\" \"%1\""));
    ASSERT_TRUE(SetUserValue(std::wstring(kProgIdKey) + L"\\DefaultIcon", nullptr, old + L",0"));
    ASSERT_TRUE(SetUserValue(std::wstring(kBrowserKey) + L"\\shell\\open\\command", nullptr,
                             L"\"" + old + L"\""));
    ASSERT_TRUE(SetUserValue(capabilities, L"ApplicationIcon", old + L",0"));
    ASSERT_TRUE(SetUserValue(capabilities + L"\\URLAssociations", L"https", L"QuillmereURL"));
    ASSERT_TRUE(SetUserValue(kRegisteredApplications, L"Quillmere", capabilities));
    const std::wstring neighbourCommand = std::wstring(kNeighbourKey) + L"\\shell\\open\\command";
    ASSERT_TRUE(SetUserValue(neighbourCommand, nullptr, L"\"" + old + L"\" \"%1\""));

    ProgramFolder folder;
    const fs::path a = folder.InstallBrowser(L"browserA.exe");
    const fs::path b = folder.InstallBrowser(L"browserB.exe");
    ASSERT_TRUE(folder.WriteConfig(u"[ToBrowser0]\r\nExeName=" + ToU16(a) +
                                   u"\r\n[ToBrowser1]\r\nExeName=" + ToU16(b) + u"\r\n"));
    QuillmereRun run(folder);
    ASSERT_TRUE(run.WaitForSettingsWindow().has_value());
    const std::wstring exe = (folder.Path() / L"Quillmere.exe").wstring();
    const std::wstring command = std::wstring(kProgIdKey) + L"\\shell\\open\\command";
    EXPECT_TRUE(
        WaitUntil([&] { return UserValue(command, nullptr) == L"\"" + exe + L"\" \"%1\""; }, 20s))
        << WideToUtf8(UserValue(command, nullptr).value_or(L"(none)"));
    EXPECT_EQ(UserValue(std::wstring(kProgIdKey) + L"\\DefaultIcon", nullptr), exe + L",0");
    EXPECT_EQ(UserValue(std::wstring(kBrowserKey) + L"\\shell\\open\\command", nullptr),
              L"\"" + exe + L"\"");
    EXPECT_EQ(UserValue(capabilities, L"ApplicationIcon"), exe + L",0");
    EXPECT_EQ(UserValue(capabilities + L"\\URLAssociations", L"https"), L"QuillmereURL");
    // Values it had not written are not made by the start: it corrects, it does not register.
    EXPECT_EQ(UserValue(capabilities, L"ApplicationName"), std::nullopt);
    EXPECT_EQ(UserValue(neighbourCommand, nullptr), L"\"" + old + L"\" \"%1\"");
    run.EndSession();
}

}  // namespace
}  // namespace quillmere::testing
