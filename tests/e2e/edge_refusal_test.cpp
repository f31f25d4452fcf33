#include <gtest/gtest.h>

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

// The Edge app is the browser used when no hotkey is held, and the page on the clipboard names a
// variable the program has: a click on the icon tells the user why the page cannot go, once, and
// the browser the user reads stays where it was; nothing reaches the Edge handler.
TEST(EdgeRefusal, ClickOnTheIconShowsOneMessageAndLeavesTheBrowserInPlace) {
    const std::wstring stamp = std::to_wstring(::GetTickCount64());
    const InheritedVariable variable(L"DEAD" + stamp, L"INJECTED");
    ProgramFolder folder;
    const std::filesystem::path browserA = folder.InstallBrowser(L"browserA.exe");
    ASSERT_TRUE(folder.WriteConfig(u"[ToBrowser0]\r\nExeName=" + ToU16(browserA) +
                                   u"\r\n[ToBrowser1]\r\nExeName=Microsoft Edge\r\n"));
    QuillmereRun run(folder);
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForSettingsWindow());
    const auto browser = StartBrowserInFront(browserA, L"https://example.com/start", L"browserA - ",
                                             kBrowserRect, folder.Path());
    ASSERT_TRUE(browser.has_value());
    const IconAndList windows(run.Exe().Id());
    ASSERT_TRUE(WaitUntil([&] { return windows.IconVisible(); }, 10s));
    const std::wstring page =
        L"https://example.com/edge-refusal?s=" + stamp + L"&v=%" + variable.Name() + L"%";
    ASSERT_TRUE(WriteClipboardText(page));
    ASSERT_TRUE(WaitUntil([&] { return ReadClipboardText() == page; }, 5s));

    Sleep(1000);  // Wine hands a new clipboard to the other processes a moment after it is set

    ASSERT_TRUE(windows.PointAtTheIconUntilTheListOpens()) << WideToUtf8(windows.HintText());
    const std::optional<POINT> icon = windows.IconCentre();
    ASSERT_TRUE(icon.has_value());
    ASSERT_TRUE(XLeftClickAt(*icon));
    const std::wstring refusal = win32::ToWide(texts::kEdgeUrlRefusedHead) + variable.Name() +
                                 win32::ToWide(texts::kEdgeUrlRefusedTail);
    const std::optional<HWND> box = run.WaitForMessageBox(refusal, 20s);
    SaveShot(L"edge-refusal");
    ASSERT_TRUE(box.has_value());
    EXPECT_FALSE(::IsIconic(browser->window));
    EXPECT_EQ(run.CountMessageBoxes(), 1);

    ASSERT_TRUE(ClickOkOf(*box));
    // A second message would follow the first one's OK at once; give it time to come.
    ::Sleep(2000);
    EXPECT_EQ(run.CountMessageBoxes(), 0);
    EXPECT_FALSE(::IsIconic(browser->window));
    for (const LaunchRecord& record : ReadLaunchLog(L"C:\\quillmere-test\\edge.log"))
        for (const std::wstring& argument : record.args)
            EXPECT_EQ(argument.find(stamp), std::wstring::npos) << WideToUtf8(argument);
    EXPECT_TRUE(run.EndSession());
}

}  // namespace
}  // namespace quillmere::testing
