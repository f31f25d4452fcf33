/*
 * Runs Quillmere as a separate process and works its browser picker with mouse clicks, reading the
 * results from its controls and its saved configuration. PickerRun prepares the files, environment
 * and registry entries, starts the program and brings its settings window to the front; a test
 * then opens the picker and polls its list. The derived fixtures change only what the picker
 * finds, through LocalState, ProfilesIni and ListMore, which SetUp calls before the program
 * starts. TearDown ends the session first and then takes the registry entries and variables back.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/utf16.h"
#include "quillmere_session.h"
#include "ui/slot_control_ids.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using ui::SlotControl;

// Relative to HKEY_CURRENT_USER; each subkey describes one browser. The test keys have names of
// their own, so TearDown can delete them whole without touching a real browser's entry.
constexpr wchar_t kClients[] = L"Software\\Clients\\StartMenuInternet";
constexpr wchar_t kChromeKey[] = L"QuillmereTestChrome";
constexpr wchar_t kFirefoxKey[] = L"QuillmereTestFirefox";
constexpr wchar_t kHostileKey[] = L"QuillmereTestHostile";
constexpr wchar_t kFindBrowsers[] = L"インストール済みから選ぶ";
constexpr wchar_t kPickerTitle[] = L"インストールされているブラウザ";
constexpr int kPickerList = 102;      // the picker window's list box
constexpr int kPickerRegister = 103;  // and its register button
// Each profile has a key and a shown name: the picker's line carries the name ("家"), while the
// configuration stores the key ("Profile 1").
constexpr char kTwoProfiles[] =
    R"({"profile":{"info_cache":{"Default":{"name":"仕事"},"Profile 1":{"name":"家"}}},)"
    R"("browser":{"last_redirect_origin":""}})";

// Creates the missing folders and writes the bytes as given: binary mode keeps "\r\n" from turning
// into "\r\r\n" and leaves deliberately broken input untouched.
bool WriteText(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

bool SetDefaultValue(const std::wstring& key, const std::wstring& value) {
    // REG_SZ data is counted in bytes with its terminator: "Test Chrome" has 11 characters, so (11
    // + 1) * 2 = 24. The null value name below selects the key's default value.
    const DWORD bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    return ::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), nullptr, REG_SZ, value.c_str(),
                             bytes) == ERROR_SUCCESS;
}

// A browser listed for the user as Windows lists the installed ones.
bool ListBrowser(const std::wstring& key, const std::wstring& name, const fs::path& exe) {
    // The entry is three default values: the shown name on the key itself, the quoted open command
    // and the icon. The first one that cannot be written ends the chain with false.
    const std::wstring base = std::wstring(kClients) + L"\\" + key;
    return SetDefaultValue(base, name) &&
           SetDefaultValue(base + L"\\shell\\open\\command",
                           L"\"" + exe.wstring() + L"\" \"%1\"") &&
           SetDefaultValue(base + L"\\DefaultIcon", exe.wstring() + L",0");
}

std::wstring Utf8Wide(const char* text) {
    return Utf8ToWide(text);
}

// A fake Chromium browser (chrome.exe in a folder of its own, its "User Data" beside it with two
// profiles) and a fake Firefox (its profiles.ini with two profiles under the %APPDATA% Quillmere
// is started with), both listed in HKCU; browser A in slot 0, so the settings window opens.
class PickerRun : public ::testing::Test {
  protected:
    // The order matters: files, %APPDATA% and registry entries must all be in place before run_
    // starts the program, which takes its copy of the environment at that moment.
    void SetUp() override {
        chrome_ = folder_.Path() / L"apps" / L"Chrome" / L"chrome.exe";
        firefox_ = folder_.Path() / L"apps" / L"Firefox" / L"firefox.exe";
        for (const fs::path& exe : {chrome_, firefox_}) {
            fs::create_directories(exe.parent_path());
            fs::copy_file(FakeBrowserPath(), exe);
        }
        ASSERT_TRUE(WriteText(chrome_.parent_path() / L"User Data" / L"Local State", LocalState()));
        const fs::path roaming = folder_.Path() / L"roaming";
        ASSERT_TRUE(WriteText(roaming / L"Mozilla" / L"Firefox" / L"profiles.ini", ProfilesIni()));
        // Quillmere inherits this: the prefix's own roaming folder stays untouched.
        wchar_t saved[1024] = {};
        // Stays empty when the variable is not set; TearDown then passes null, which removes the
        // variable again instead of leaving it blank.
        if (::GetEnvironmentVariableW(L"APPDATA", saved, 1024) > 0) savedAppData_ = saved;
        ::SetEnvironmentVariableW(L"APPDATA", roaming.c_str());
        ASSERT_TRUE(ListBrowser(kChromeKey, L"Test Chrome", chrome_));
        ASSERT_TRUE(ListBrowser(kFirefoxKey, L"Test Firefox", firefox_));
        // An ASSERT that fails inside ListMore returns from ListMore alone; this wrapper makes
        // SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(ListMore());

        // Only slot 0 is filled, which makes slot 1 the first empty one, where a pick from the
        // list must land.
        const fs::path browserA = folder_.InstallBrowser(L"browserA.exe");
        ASSERT_TRUE(folder_.WriteConfig(u"[ToBrowser0]\r\nExeName=" + ToU16(browserA) + u"\r\n"));
        run_.emplace(folder_);
        // The program comes up with a message box over its settings window. The window's handle is
        // kept for the tests, and the box is closed so that their clicks reach the window.
        const auto request = run_->WaitForRegisterRequest();
        ASSERT_TRUE(request.has_value());
        window_ = request->settingsWindow.handle;
        ASSERT_TRUE(DismissMessageBox(request->box));
        ASSERT_TRUE(BringToFront(window_));
    }
    void TearDown() override {
        // GoogleTest calls TearDown even when SetUp stopped early, so run_ may be empty here. For
        // the same reason some of the keys below may not exist, and the results of deleting them
        // are ignored.
        if (run_ && run_->Started()) run_->EndSession();
        // The registry and environment as the other tests know them.
        for (const wchar_t* key : {kChromeKey, kFirefoxKey, kHostileKey})
            ::RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(kClients) + L"\\" + key).c_str());
        ::SetEnvironmentVariableW(L"APPDATA", savedAppData_ ? savedAppData_->c_str() : nullptr);
    }
    // Called from SetUp rather than a constructor, so an override in a derived fixture takes
    // effect and may use GetParam().
    virtual std::string LocalState() const { return kTwoProfiles; }
    virtual std::string ProfilesIni() const {
        return "[General]\r\nStartWithLastProfile=1\r\n\r\n[Profile0]\r\n"
               "Name=default\r\nIsRelative=1\r\nPath=Profiles/a.default\r\n\r\n"
               "[Profile1]\r\nName=dev edition\r\nIsRelative=1\r\nPath=Profiles/b.dev\r\n";
    }
    // More entries in the registry beside the two browsers.
    virtual void ListMore() {}

    // FindWindowExW looks at direct children only, and compares class names without regard to case
    // but the caption exactly.
    HWND FindBrowsersButton() const {
        return ::FindWindowExW(window_, nullptr, L"Button", kFindBrowsers);
    }
    // False for a null control, so the result of a failed lookup can be passed straight in.
    static bool Click(HWND control) {
        const auto rect = WindowRect(control);
        return control && rect && LeftClickAt(CenterOf(*rect));
    }
    // Empty when the click fails or no picker shows in time; `within` covers only the wait after
    // the click. The process id keeps a window of the same title in another process from matching.
    std::optional<HWND> OpenPicker(Milliseconds within = Milliseconds{20000}) {
        if (!Click(FindBrowsersButton())) return std::nullopt;
        const auto picker = WaitForTopLevelWindow(
            [&](const WindowInfo& w) {
                return w.visible && w.processId == run_->Exe().Id() && w.title == kPickerTitle;
            },
            within);
        if (!picker) return std::nullopt;
        return picker->handle;
    }
    // The lines of the picker's list, read across the process boundary.
    static bool ShowsTheTestBrowsers(const std::vector<std::wstring>& lines) {
        const auto holds = [&lines](const wchar_t* line) {
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        };
        return holds(L"Test Chrome") && holds(L"Test Firefox");
    }
    // The picker's lines once both test browsers show in them, else as they stand after `limit`.
    static std::vector<std::wstring> LinesOnceTheTestBrowsersShow(HWND picker, Milliseconds limit) {
        std::vector<std::wstring> lines;
        // The result of the wait is dropped on purpose: after a timeout the caller gets the last
        // lines read, checks them itself and can print them.
        WaitUntil(
            [&] {
                lines = Lines(picker);
                return ShowsTheTestBrowsers(lines);
            },
            limit);
        return lines;
    }

    static std::vector<std::wstring> Lines(HWND picker) {
        HWND list = ::GetDlgItem(picker, kPickerList);
        std::vector<std::wstring> lines;
        const LRESULT count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            wchar_t text[512] = {};
            // The length leaves out the terminator, so 511 characters just fit the buffer. A
            // longer line is not fetched but still added as an empty string, so that positions in
            // the vector stay equal to the list box's own indexes.
            if (::SendMessageW(list, LB_GETTEXTLEN, i, 0) < 512)
                ::SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            lines.emplace_back(text);
        }
        return lines;
    }
    // A slot panel's control, wherever in the window's scrolling list it sits.
    HWND SlotChild(int slot, SlotControl role) const {
        // The slot's controls sit deeper than the window's direct children, where GetDlgItem would
        // not find them; EnumChildWindows visits every level. The id for BrowserName in slot 1 is
        // 1000 + 1 * 13 + 2 = 1015. A callback without captures needs its state handed over
        // through LPARAM, and returning FALSE ends the search at the first match. Null if there is
        // none.
        struct Search {
            int id;
            HWND found = nullptr;
        } search{ui::SlotControlId(slot, role)};
        ::EnumChildWindows(
            window_,
            [](HWND child, LPARAM context) -> BOOL {
                auto* s = reinterpret_cast<Search*>(context);
                if (::GetDlgCtrlID(child) != s->id) return TRUE;
                s->found = child;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    // Declared before run_: members are destroyed in reverse order, so the run goes before the
    // folder it was started from.
    ProgramFolder folder_;
    fs::path chrome_;
    fs::path firefox_;
    std::optional<std::wstring> savedAppData_;
    std::optional<QuillmereRun> run_;
    HWND window_ = nullptr;
};

// Text for failure messages. It adds the titles of all visible top-level windows, so that
// Shown({}) still tells what was on screen when no picker opened.
std::string Shown(const std::vector<std::wstring>& lines) {
    std::string out = std::to_string(lines.size()) + " lines:";
    for (const std::wstring& line : lines) out += " [" + WideToUtf8(line) + "]";
    for (const WindowInfo& w : ListTopLevelWindows())
        if (w.visible) out += "\nwindow: " + WideToUtf8(w.title);
    return out;
}

// Compares whole lines: "Test Chrome (家)" does not count as "Test Chrome".
bool Holds(const std::vector<std::wstring>& lines, const std::wstring& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(PickerRun, ListsBothBrowsersTheirProfilesAndAPickFillsTheFirstEmptySlot) {
    const auto picker = OpenPicker();
    ASSERT_TRUE(picker.has_value()) << Shown({}) << " button " << (FindBrowsersButton() != nullptr);
    std::vector<std::wstring> lines;
    // Each browser gives four lines: itself, its two profiles and its private window, so 2 * 4 =
    // 8. More are accepted, as the machine may have browsers of its own. The condition assigns
    // `lines`, so a failure prints the last reading.
    ASSERT_TRUE(WaitUntil([&] { return (lines = Lines(*picker)).size() >= 8; }, 10s))
        << Shown(lines);
    for (const std::wstring& expected :
         {std::wstring(L"Test Chrome"), Utf8Wide("Test Chrome (仕事)"),
          Utf8Wide("Test Chrome (家)"), Utf8Wide("Test Chrome (プライベートウィンドウ)"),
          std::wstring(L"Test Firefox"), std::wstring(L"Test Firefox (default)"),
          std::wstring(L"Test Firefox (dev edition)"),
          Utf8Wide("Test Firefox (プライベートウィンドウ)")})
        EXPECT_TRUE(Holds(lines, expected)) << WideToUtf8(expected);
    SaveShot(L"browser-picker");

    // A click on the second Chrome profile's line, then on the register button.
    const auto at = std::find(lines.begin(), lines.end(), Utf8Wide("Test Chrome (家)"));
    // Must stop the test here, since the position of `at` is used as the list index below.
    ASSERT_NE(at, lines.end());
    HWND list = ::GetDlgItem(*picker, kPickerList);
    RECT item{};
    ASSERT_NE(
        ::SendMessageW(list, LB_GETITEMRECT, at - lines.begin(), reinterpret_cast<LPARAM>(&item)),
        LB_ERR);
    const auto listRect = WindowRect(list);
    ASSERT_TRUE(listRect.has_value());
    // LB_GETITEMRECT answers in the list's client coordinates, so the list's place on the screen
    // is added to get a point to click.
    ASSERT_TRUE(LeftClickAt(POINT{listRect->left + (item.left + item.right) / 2,
                                  listRect->top + (item.top + item.bottom) / 2 + 1}));
    // The click is handled in another process at its own pace; pressing the register button before
    // the selection has moved could register a different line.
    ASSERT_TRUE(WaitUntil(
        [&] { return ::SendMessageW(list, LB_GETCURSEL, 0, 0) == at - lines.begin(); }, 5s));
    // Taken before the click, so that the wait further down can tell the new save from the file
    // SetUp wrote.
    const std::optional<FILETIME> written = LastWriteTime(folder_.ConfigPath());
    ASSERT_TRUE(Click(::GetDlgItem(*picker, kPickerRegister)));

    HWND name = SlotChild(1, SlotControl::BrowserName);
    HWND exe = SlotChild(1, SlotControl::ExeName);
    EXPECT_TRUE(WaitUntil([&] { return ControlText(name) == Utf8Wide("Test Chrome (家)"); }, 15s))
        << WideToUtf8(ControlText(name));
    EXPECT_EQ(ControlText(exe), chrome_.wstring());
    // IsWindowVisible is false for a hidden window and a destroyed one alike, so either way of
    // closing passes.
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(*picker); }, 5s));
    SaveShot(L"browser-picker-filled");
    // Stored at once, as a registration is kept.
    ASSERT_TRUE(WaitForRewrite(folder_.ConfigPath(), written, 10s));
    const auto config = folder_.ReadConfig();
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->ReadString(u"ToBrowser1", u"ExeName", u""), ToU16(chrome_));
    EXPECT_EQ(config->ReadString(u"ToBrowser1", u"BrowserName", u""), u"Test Chrome (家)");
    // The profile's key is stored, not the name "家" that the picker showed.
    EXPECT_EQ(config->ReadString(u"ToBrowser1", u"Profile", u""), u"Profile 1");
}

class PickerWithBrokenLocalState : public PickerRun {
  protected:
    // Begins like a real file, then breaks off into a control byte, a byte that is invalid in
    // UTF-8, and brackets that match nothing.
    std::string LocalState() const override {
        return "{\"profile\":{\"info_cache\":\x01\xff]]] not json";
    }
};

TEST_F(PickerWithBrokenLocalState, StillListsTheBrowser) {
    const auto picker = OpenPicker();
    ASSERT_TRUE(picker.has_value());
    std::vector<std::wstring> lines;
    // Chrome is left with two lines, itself and its private window; Firefox keeps its four, so 2 +
    // 4 = 6.
    ASSERT_TRUE(WaitUntil([&] { return (lines = Lines(*picker)).size() >= 6; }, 10s))
        << Shown(lines);
    EXPECT_TRUE(Holds(lines, L"Test Chrome"));
    EXPECT_TRUE(Holds(lines, Utf8Wide("Test Chrome (プライベートウィンドウ)")));
    EXPECT_FALSE(Holds(lines, Utf8Wide("Test Chrome (仕事)")));
    EXPECT_TRUE(Holds(lines, L"Test Firefox (dev edition)"));
}

// Quillmere registered as a browser for the user, and its own path under another key: neither
// is a browser a slot may hold.
class PickerWithQuillmereRegistered : public PickerRun {
  protected:
    void ListMore() override {
        const fs::path self = folder_.Path() / L"Quillmere.exe";
        HKEY existing = nullptr;
        const std::wstring own = std::wstring(kClients) + L"\\" + kOwnKey;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, own.c_str(), 0, KEY_READ, &existing) ==
            ERROR_SUCCESS) {
            ::RegCloseKey(existing);  // another test's registration: left as it is
        } else {
            // Set before the entry is written, so that TearDown also removes one that was only
            // partly made.
            createdOwnKey_ = true;
            ASSERT_TRUE(ListBrowser(kOwnKey, L"Quillmere", self));
        }
        // The key and the shown name differ from Quillmere's, which leaves the path as the only
        // clue, and in capitals it matches only if case is ignored, as Windows does for file
        // names.
        std::wstring shouted = self.wstring();
        for (wchar_t& c : shouted) c = static_cast<wchar_t>(::towupper(c));
        ASSERT_TRUE(ListBrowser(kOwnPathKey, L"Own path", shouted));
    }
    // The base class ends the program's session first; only then do the entries it may be reading
    // go.
    void TearDown() override {
        PickerRun::TearDown();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(kClients) + L"\\" + kOwnPathKey).c_str());
        if (createdOwnKey_)
            ::RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(kClients) + L"\\" + kOwnKey).c_str());
    }

    static constexpr wchar_t kOwnKey[] = L"Quillmere";
    static constexpr wchar_t kOwnPathKey[] = L"QuillmereTestOwnPath";
    bool createdOwnKey_ = false;
};

TEST_F(PickerWithQuillmereRegistered, ListsTheBrowsersButNotQuillmere) {
    const auto picker = OpenPicker();
    ASSERT_TRUE(picker.has_value()) << Shown({});
    // Waiting for the expected browsers first gives the checks below their meaning: an empty list
    // would pass them too.
    const std::vector<std::wstring> lines = LinesOnceTheTestBrowsersShow(*picker, 10s);
    ASSERT_TRUE(ShowsTheTestBrowsers(lines)) << Shown(lines);
    for (const std::wstring& line : lines) {
        // With a start position of 0, rfind can match only at the beginning, so 0 means "starts
        // with". This also catches lines with something after the name, such as a profile in
        // brackets.
        EXPECT_NE(line.rfind(L"Quillmere", 0), 0u) << WideToUtf8(line);
        EXPECT_NE(line.rfind(L"Own path", 0), 0u) << WideToUtf8(line);
    }
}

// What another program or a damaged disk may leave where the picker reads: it opens within two
// seconds, the program stays alive, and the two browsers are listed.
struct HostileShape {
    // Becomes the last part of the test's name, so it must be unique among the shapes and hold
    // only letters, digits or underscores.
    const char* name;
    // An entry of REG_EXPAND_SZ values that expand past any bound read (Wine's RegGetValueW
    // wrote past a fixed buffer for them).
    bool expandingRegistry = false;
    // Left empty, this and profilesIni stand for the ordinary content of PickerRun, so each shape
    // spoils one source and keeps the others normal.
    std::string localState;
    std::string profilesIni;
};

// GoogleTest finds this overload through the argument's type and prints the name instead of the
// object's raw bytes.
void PrintTo(const HostileShape& shape, std::ostream* out) {
    *out << shape.name;
}

// Profile sections with a path but no Name line. The size is checked before each section is added,
// so the text reaches at least `bytes` and may run over by part of one section.
std::string ManyUnnamedSections(std::size_t bytes) {
    std::string text;
    for (int i = 0; text.size() < bytes; ++i)
        text += "[Profile" + std::to_string(i) + "]\r\nIsRelative=1\r\nPath=Profiles/x\r\n";
    return text;
}

// A UTF-8 byte-order mark before the text and one invalid byte inside it. Built by append: GCC 12
// warns (-Wrestrict, a false alarm) on a literal + a string and on an insert.
std::string WithAMarkAndABadByte(std::string_view text) {
    // The text must have at least 40 bytes, or substr throws. In kTwoProfiles the first 40 end in
    // {"na, so the bad byte splits the "name" key of the first profile.
    std::string marked = "\xEF\xBB\xBF";
    marked.append(text.substr(0, 40)).append("\xFF").append(text.substr(40));
    return marked;
}

// For a count of 2 the result is
// {"profile":{"info_cache":{"P0":{"name":"n0"},"P1":{"name":"n1"}}}}: valid JSON, unusual only in
// its size. The comma goes before each entry but the first.
std::string ManyProfiles(int count) {
    std::string json = R"({"profile":{"info_cache":{)";
    for (int i = 0; i < count; ++i)
        json += (i ? ",\"P" : "\"P") + std::to_string(i) + R"(":{"name":"n)" + std::to_string(i) +
                "\"}";
    return json + "}}}";
}

class PickerWithHostileInput : public PickerRun,
                               public ::testing::WithParamInterface<HostileShape> {
  protected:
    std::string LocalState() const override {
        return GetParam().localState.empty() ? kTwoProfiles : GetParam().localState;
    }
    std::string ProfilesIni() const override {
        return GetParam().profilesIni.empty() ? PickerRun::ProfilesIni() : GetParam().profilesIni;
    }
    void ListMore() override {
        if (!GetParam().expandingRegistry) return;
        // Quillmere inherits the variable the values name.
        ::SetEnvironmentVariableW(L"QMTEST_LONG", std::wstring(100, L'L').c_str());
        std::wstring expanding;
        // 50 references of 13 characters are stored as 650 characters and expand to 50 * 100 =
        // 5000, so the stored length says little about the room the expanded text needs.
        for (int i = 0; i < 50; ++i) expanding += L"%QMTEST_LONG%";
        const std::wstring base = std::wstring(kClients) + L"\\" + kHostileKey;
        const DWORD bytes = static_cast<DWORD>((expanding.size() + 1) * sizeof(wchar_t));
        for (const std::wstring& key : {base, base + L"\\shell\\open\\command"})
            ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), nullptr, REG_EXPAND_SZ,
                                        expanding.c_str(), bytes),
                      ERROR_SUCCESS);
    }
    // The base class deletes the registry entry under kHostileKey; only the variable is left to
    // remove here.
    void TearDown() override {
        PickerRun::TearDown();
        ::SetEnvironmentVariableW(L"QMTEST_LONG", nullptr);
    }
};

TEST_P(PickerWithHostileInput, OpensWithinTwoSecondsAndTheProgramLives) {
    // The two seconds cover the window's appearance alone; the list then gets five more to fill.
    // Whether the program still runs is checked last, after it has had the input to read.
    const auto picker = OpenPicker(Milliseconds{2000});
    ASSERT_TRUE(picker.has_value()) << Shown({});
    const std::vector<std::wstring> lines = LinesOnceTheTestBrowsersShow(*picker, 5s);
    ASSERT_TRUE(ShowsTheTestBrowsers(lines)) << Shown(lines);
    EXPECT_TRUE(run_->Exe().IsRunning());
}

// The fields are name, expandingRegistry, localState and profilesIni. 1u << 20 is 1,048,576 bytes;
// the million opening brackets never close, so a parser that recurses would go one level deeper
// with each byte. The lambda names each test after its shape instead of its number.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PickerWithHostileInput,
    ::testing::Values(HostileShape{"ExpandingRegistryValues", true, "", ""},
                      HostileShape{"MegabyteOfUnnamedProfiles", false, "",
                                   ManyUnnamedSections(1u << 20)},
                      HostileShape{"LocalStateWithAMarkAndABadByte", false,
                                   WithAMarkAndABadByte(kTwoProfiles), ""},
                      HostileShape{"TenThousandProfiles", false, ManyProfiles(10000), ""},
                      HostileShape{"DeepNesting", false, std::string(1000000, '['), ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmere::testing
