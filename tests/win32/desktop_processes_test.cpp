#include <gtest/gtest.h>

#include "driver.h"
#include "platform/win32/win32_desktop.h"
#include "test_support.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;

std::u16string Lower(std::u16string text) {
    for (char16_t& c : text)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return text;
}

TEST(Win32DesktopProcesses, ImagePathOfALiveProcessIsItsFullExecutablePath) {
    win32::Win32Desktop desktop;
    const std::u16string own = desktop.ExecutablePath();
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(Lower(desktop.QueryProcessImagePath(::GetCurrentProcessId())), Lower(own));
}

TEST(Win32DesktopProcesses, ImagePathOfAnEndedProcessIsEmpty) {
    win32::Win32Desktop desktop;
    TemporaryFolder folder;
    auto child =
        Process::Launch(L"\"" + FakeBrowserPath().wstring() + L"\" --exit-after=1 --log=\"" +
                        (folder.Path() / L"log.txt").wstring() + L"\" about:blank");
    ASSERT_TRUE(child.has_value());
    const DWORD id = child->Id();
    ASSERT_TRUE(child->WaitForExit(20s));
    child.reset();  // our last handle goes, so the process object may go too
    // Wine frees it a moment later (about half a second here), Windows at once.
    WaitUntil([&] { return desktop.QueryProcessImagePath(id).empty(); }, 10s);
    EXPECT_EQ(desktop.QueryProcessImagePath(id), u"");
}

TEST(Win32DesktopProcesses, UnknownProcessIdGivesAnEmptyPath) {
    win32::Win32Desktop desktop;
    EXPECT_EQ(desktop.QueryProcessImagePath(0xFFFFFFF0u), u"");
}

// The copy gesture asks before it types: a process at this program's own level is not above it,
// and one that cannot be opened is not known, which is not the same as elevated.
TEST(Win32DesktopProcesses, IntegrityLevelIsComparedWithThisProgramsOwn) {
    win32::Win32Desktop desktop;
    EXPECT_EQ(desktop.RunsAtHigherIntegrity(::GetCurrentProcessId()), std::optional<bool>(false));
    TemporaryFolder folder;
    auto child =
        Process::Launch(L"\"" + FakeBrowserPath().wstring() + L"\" --exit-after=5000 --log=\"" +
                        (folder.Path() / L"log.txt").wstring() + L"\" about:blank");
    ASSERT_TRUE(child.has_value());
    EXPECT_EQ(desktop.RunsAtHigherIntegrity(child->Id()), std::optional<bool>(false));
    EXPECT_EQ(desktop.RunsAtHigherIntegrity(0xFFFFFFF0u), std::nullopt);
}

TEST(Win32DesktopProcesses, KeyNamesOfFunctionAndShiftKeys) {
    win32::Win32Desktop desktop;
    const auto nameOf = [&](std::uint32_t virtualKey) {
        const std::uint32_t scan = desktop.MapVirtualKeyToScanCode(virtualKey);
        return desktop.KeyNameText(static_cast<std::int32_t>(scan << 16));
    };
    EXPECT_EQ(nameOf(VK_F1), u"F1");
    EXPECT_EQ(nameOf(VK_SHIFT), u"Shift");
    EXPECT_EQ(desktop.KeyNameText(0), u"");  // no key: failure reads as empty
}

TEST(Win32DesktopProcesses, MutexOwnedByThisProcessIsOwnedNotTimedOut) {
    win32::Win32Desktop desktop;
    const std::u16string name =
        u"QuillmereTestMutex-" + ToU16(std::to_wstring(::GetCurrentProcessId()));
    EXPECT_NE(desktop.CreateAndTestMutex(name), kWaitTimeout);
}

}  // namespace
}  // namespace quillmere::testing
