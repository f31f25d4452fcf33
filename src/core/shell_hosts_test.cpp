/*
 * Runs both host checks on every path of one table, so each row also proves that the check it is
 * not about says no. The paths are plain text; no process or file has to exist.
 */
#include "core/shell_hosts.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmere {
namespace {

// No row sets both flags: a path is a shell host, a frame host or neither.
struct HostCase {
    std::u16string path;
    bool shellHost;
    bool frameHost;
};

class ShellHosts : public ::testing::TestWithParam<HostCase> {};

TEST_P(ShellHosts, AreKnownByTheFileNameInAnyCase) {
    EXPECT_EQ(IsShellHostExecutable(GetParam().path), GetParam().shellHost);
    EXPECT_EQ(IsAppFrameHostExecutable(GetParam().path), GetParam().frameHost);
}

// The upper-case explorer and lower-case searchapp rows pin the case rule. explorer.exe.bak and
// MySearchHost.exe contain a host's name with something after or before it, so they would fail if
// the whole name were not compared. A bare SearchHost.exe shows that no folder is needed, and an
// empty path matches neither check.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShellHosts,
    ::testing::Values(
        HostCase{u"C:\\Windows\\explorer.exe", true, false},
        HostCase{u"C:\\WINDOWS\\EXPLORER.EXE", true, false},
        HostCase{u"C:\\Windows\\SystemApps\\Microsoft.Windows.StartMenuExperienceHost_cw5n1h2txyewy"
                 u"\\StartMenuExperienceHost.exe",
                 true, false},
        HostCase{
            u"C:\\Windows\\SystemApps\\MicrosoftWindows.Client.CBS_cw5n1h2txyewy\\SearchHost.exe",
            true, false},
        HostCase{u"C:\\Windows\\SystemApps\\Microsoft.Windows.Search_cw5n1h2txyewy\\searchapp.exe",
                 true, false},
        HostCase{u"C:\\Windows\\SystemApps\\ShellExperienceHost_cw5n1h2txyewy\\"
                 u"ShellExperienceHost.exe",
                 true, false},
        HostCase{u"C:\\Windows\\SystemApps\\MicrosoftWindows.Client.CBS_cw5n1h2txyewy\\"
                 u"TextInputHost.exe",
                 true, false},
        HostCase{u"C:\\Windows\\SystemApps\\Microsoft.LockApp_cw5n1h2txyewy\\LockApp.exe", true,
                 false},
        HostCase{u"C:\\Windows\\System32\\ApplicationFrameHost.exe", false, true},
        HostCase{u"c:\\windows\\system32\\applicationframehost.EXE", false, true},
        // Browsers, and names that only resemble a host's.
        HostCase{u"C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe", false, false},
        HostCase{u"C:\\Tools\\explorer.exe.bak", false, false},
        HostCase{u"C:\\Tools\\MySearchHost.exe", false, false},
        HostCase{u"SearchHost.exe", true, false}, HostCase{u"", false, false}));

}  // namespace
}  // namespace quillmere
