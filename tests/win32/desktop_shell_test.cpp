/*
 * Runs the real desktop object against the shell of the machine the tests run on: the program an
 * extension belongs to, starting programs and protocols, shortcut files and the startup folder. A
 * launch is checked from the far side: the test waits up to 20 seconds for a record in the started
 * program's launch log and looks at the arguments it got. The tests share no object, and those
 * that make files do so in a temporary folder, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "driver.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"
#include "test_support.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;

TEST(Win32DesktopShell, HtmlAssociationNamesAnExecutable) {
    win32::Win32Desktop desktop;
    const std::u16string executable = desktop.AssociatedExecutable(u".html");
    ASSERT_FALSE(executable.empty());
    if (RunningUnderWine()) {
        EXPECT_NE(executable.find(u"winebrowser.exe"), std::u16string::npos)
            << win32::ToWide(executable).c_str();
    }
    // An extension nobody registered gives an empty string.
    EXPECT_EQ(desktop.AssociatedExecutable(u".no-such-extension-here"), u"");
}

TEST(Win32DesktopShell, ShellOpenStartsTheBrowserWithTheUrlAsOneArgument) {
    win32::Win32Desktop desktop;
    TemporaryFolder folder;
    // The log waited on below is found from this copy's path, in a folder of this test alone, so
    // the first record of any kind will do.
    const std::filesystem::path browser = folder.Path() / L"browserA.exe";
    std::filesystem::copy_file(FakeBrowserPath(), browser);
    const std::wstring url = L"https://example.com/a b?x=1&y=\"2\"";

    // The URL quoted for the browser's command line: inner quotes doubled-backslashed.
    const std::u16string parameters =
        u"\"https://example.com/a b?x=1&y=\\\"2\\\"\" --exit-after=3000";
    const std::intptr_t result =
        desktop.ShellOpen(0, ToU16(browser), parameters, u"", ShowCommand::ShowNormal);
    // As with ShellExecute, a result above 32 means started and anything up to 32 is an error.
    ASSERT_GT(result, 32);

    const auto launch = WaitForLaunchRecord(
        LaunchLogOf(browser), [](const LaunchRecord&) { return true; }, 20s);
    ASSERT_TRUE(launch.has_value());
    // args[0] is the program itself, so the URL with its space and quotes must arrive whole as
    // args[1].
    ASSERT_GE(launch->args.size(), 2u);
    EXPECT_EQ(launch->args[1], url);
}

TEST(Win32DesktopShell, ShellOpenOfAMissingProgramFailsWithSmallResult) {
    win32::Win32Desktop desktop;
    TemporaryFolder folder;
    EXPECT_LE(
        desktop.ShellOpen(0, folder.Native(L"missing.exe"), u"", u"", ShowCommand::ShowNormal), 32);
}

TEST(Win32DesktopShell, EdgeProtocolReachesTheRegisteredHandler) {
    if (!RunningUnderWine()) GTEST_SKIP() << "the test handler is registered in the Wine prefix";
    win32::Win32Desktop desktop;
    // The log has a fixed path and may hold earlier runs' records; the tick count makes this run's
    // URL its own.
    const std::wstring url =
        L"https://example.com/edge?stamp=" + std::to_wstring(::GetTickCount64());
    const std::intptr_t result =
        desktop.ShellOpen(0, u"microsoft-edge:" + ToU16(url), u"", u"", ShowCommand::ShowNormal);
    ASSERT_GT(result, 32);
    const auto launch = WaitForLaunchRecord(
        L"C:\\quillmere-test\\edge.log",
        [&](const LaunchRecord& record) {
            // The protocol URL is looked for as the last argument, whatever the handler's command
            // puts before it; back() needs a list that is not empty.
            return !record.args.empty() && record.args.back() == L"microsoft-edge:" + url;
        },
        20s);
    ASSERT_TRUE(launch.has_value());
}

TEST(Win32DesktopShell, ShellLinkRoundTripsInATemporaryFolder) {
    win32::Win32Desktop desktop;
    TemporaryFolder folder;
    const ShellLinkInfo link{ToU16(FakeBrowserPath()), u"--title=x", ToU16(folder.Path()),
                             u"クイルメア"};
    const std::u16string path = folder.Native(L"クイルメア.lnk");
    ASSERT_TRUE(desktop.CreateShellLink(path, link));
    EXPECT_TRUE(desktop.FileExists(path));
    const auto read = desktop.ReadShellLink(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->arguments, link.arguments);
    EXPECT_EQ(read->description, link.description);
    EXPECT_EQ(read->workingDirectory, link.workingDirectory);
    // The target only has to be there; its spelling is not compared.
    EXPECT_FALSE(read->target.empty());
    EXPECT_TRUE(desktop.RemoveFile(path));
    EXPECT_FALSE(desktop.ReadShellLink(path).has_value());
}

TEST(Win32DesktopShell, StartupFolderIsAnAbsolutePath) {
    win32::Win32Desktop desktop;
    const std::u16string folder = desktop.StartupFolder();
    // The shortest path that passes is a drive root such as C:\, whose characters 1 and 2 are the
    // colon and backslash.
    ASSERT_GE(folder.size(), 3u);
    EXPECT_EQ(folder.substr(1, 2), u":\\");
}

}  // namespace
}  // namespace quillmere::testing
