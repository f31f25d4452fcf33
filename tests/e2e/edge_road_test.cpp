#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/texts.h"
#include "core/utf16.h"
#include "driver.h"
#include "icon_and_list.h"
#include "quillmere_session.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;

constexpr RECT kBrowserRect{200, 100, 1000, 600};
constexpr wchar_t kEdgeLog[] = L"C:\\quillmere-test\\edge.log";

// A variable of the session that the program inherits, whose name begins with two hex digits as
// a %XX escape does: the shell would put its value into an address that names it.
class InheritedVariable {
  public:
    InheritedVariable(std::wstring name, const std::wstring& value) : name_(std::move(name)) {
        ::SetEnvironmentVariableW(name_.c_str(), value.c_str());
    }
    ~InheritedVariable() { ::SetEnvironmentVariableW(name_.c_str(), nullptr); }
    InheritedVariable(const InheritedVariable&) = delete;
    InheritedVariable& operator=(const InheritedVariable&) = delete;
    const std::wstring& Name() const { return name_; }

  private:
    std::wstring name_;
};

bool ClickOkOf(HWND box) {
    HWND ok = ::GetDlgItem(box, IDOK);
    RECT r{};
    if (!ok || !::GetWindowRect(ok, &r)) return false;
    if (!XLeftClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2})) return false;
    return WaitUntil([box] { return ::IsWindow(box) == FALSE; }, 10s);
}

// Quillmere with a browser in front and the Edge app as the browser used when no hotkey is held.
// Made after anything the program is to inherit from the test's environment.
class EdgeDesk {
  public:
    void Open() {
        const std::filesystem::path browserA = folder_.InstallBrowser(L"browserA.exe");
        ASSERT_TRUE(folder_.WriteConfig(u"[ToBrowser0]\r\nExeName=" + ToU16(browserA) +
                                        u"\r\n[ToBrowser1]\r\nExeName=Microsoft Edge\r\n"));
        ASSERT_TRUE(desk_.Open(folder_, browserA, kBrowserRect, 10s));
    }

    // Copies the page, then clicks the icon as a hand does once the program has seen the pointer
    // on it (with no hotkey held the list opens).
    void ClickTheIconWith(const std::wstring& page) {
        ASSERT_TRUE(ShareClipboardText(page));
        ASSERT_TRUE(desk_.Windows().PointAtTheIconUntilTheListOpens())
            << WideToUtf8(desk_.Windows().HintText());
        const std::optional<POINT> icon = desk_.Windows().IconCentre();
        ASSERT_TRUE(icon.has_value());
        ASSERT_TRUE(XLeftClickAt(*icon));
    }

    QuillmereRun& Run() { return desk_.Run(); }
    HWND BrowserWindow() const { return desk_.BrowserWindow(); }

  private:
    ProgramFolder folder_;
    IconOnBrowser desk_;
};

// A click on the icon hands the page on the clipboard to the Edge app through its scheme: the
// shell's protocol handler (the test prefix's stand-in for Edge) receives the address whole.
TEST(EdgeRoad, ClickOnTheIconHandsThePageToTheEdgeHandlerThroughItsScheme) {
    EdgeDesk desk;
    ASSERT_NO_FATAL_FAILURE(desk.Open());
    const std::wstring page =
        L"https://example.com/edge-road?a=1&b=%22x%22&stamp=" + std::to_wstring(::GetTickCount64());
    ASSERT_NO_FATAL_FAILURE(desk.ClickTheIconWith(page));
    const auto launch = WaitForLaunchRecord(
        kEdgeLog,
        [&](const LaunchRecord& record) {
            return !record.args.empty() && record.args.back() == L"microsoft-edge:" + page;
        },
        20s);
    SaveShot(L"edge-road");
    EXPECT_TRUE(launch.has_value());
    EXPECT_TRUE(desk.Run().EndSession());
}

// The page on the clipboard names a variable the program has: its '%' travel as %25, so the
// page reaches Edge without the variable's value, and no message comes.
TEST(EdgeRoad, PageNamingAVariableOfTheProgramReachesTheHandlerWithoutItsValue) {
    const std::wstring stamp = std::to_wstring(::GetTickCount64());
    const InheritedVariable variable(L"QMVAR" + stamp, L"INJECTED");
    EdgeDesk desk;
    ASSERT_NO_FATAL_FAILURE(desk.Open());
    const std::wstring page =
        L"https://example.com/edge-variable?s=" + stamp + L"&v=%" + variable.Name() + L"%";
    ASSERT_NO_FATAL_FAILURE(desk.ClickTheIconWith(page));
    const auto launch = WaitForLaunchRecord(
        kEdgeLog,
        [&](const LaunchRecord& record) {
            return !record.args.empty() && record.args.back().find(stamp) != std::wstring::npos;
        },
        20s);
    SaveShot(L"edge-variable");
    ASSERT_TRUE(launch.has_value());
    EXPECT_EQ(launch->args.back(), L"microsoft-edge:https://example.com/edge-variable?s=" + stamp +
                                       L"&v=%25" + variable.Name() + L"%25");
    EXPECT_EQ(desk.Run().CountMessageBoxes(), 0);
    EXPECT_TRUE(desk.Run().EndSession());
}

// The page on the clipboard names a variable the program has, which an escape's two hex digits
// begin (%DE...), so the shell could still expand it: a click on the icon tells the user why the
// page cannot go, once, and the browser the user reads stays where it was; nothing
// reaches the Edge handler.
TEST(EdgeRefusal, ClickOnTheIconShowsOneMessageAndLeavesTheBrowserInPlace) {
    const std::wstring stamp = std::to_wstring(::GetTickCount64());
    const InheritedVariable variable(L"DEAD" + stamp, L"INJECTED");
    EdgeDesk desk;
    ASSERT_NO_FATAL_FAILURE(desk.Open());
    const std::wstring page =
        L"https://example.com/edge-refusal?s=" + stamp + L"&v=%" + variable.Name() + L"%";
    ASSERT_NO_FATAL_FAILURE(desk.ClickTheIconWith(page));
    const std::wstring refusal =
        win32::ToWide(Text(TextId::EdgeUrlRefused, win32::FromWide(variable.Name())));
    const std::optional<HWND> box = desk.Run().WaitForMessageBox(refusal, 20s);
    SaveShot(L"edge-refusal");
    ASSERT_TRUE(box.has_value());
    EXPECT_FALSE(::IsIconic(desk.BrowserWindow()));
    EXPECT_EQ(desk.Run().CountMessageBoxes(), 1);

    ASSERT_TRUE(ClickOkOf(*box));
    // A second message would follow the first one's OK at once: none comes.
    EXPECT_TRUE(HoldsThroughout([&] { return desk.Run().CountMessageBoxes() == 0; }, 2000ms));
    EXPECT_FALSE(::IsIconic(desk.BrowserWindow()));
    for (const LaunchRecord& record : ReadLaunchLog(kEdgeLog))
        for (const std::wstring& argument : record.args)
            EXPECT_EQ(argument.find(stamp), std::wstring::npos) << WideToUtf8(argument);
    EXPECT_TRUE(desk.Run().EndSession());
}

}  // namespace
}  // namespace quillmere::testing
