/*
 * Exercises StartupShortcut on real .lnk files, with a temporary folder standing in for the
 * Startup folder. Links get there either through Create or through the fixture's Put, and are then
 * looked up by folder and target path. Each test has its own fixture, so no link carries over to
 * the next. The environment string test uses the desktop alone.
 */
#include "engine/startup_shortcut.h"

#include <gtest/gtest.h>

#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"
#include "test_support.h"

namespace quillmere::testing {
namespace {

// Real shell links in a folder made the way a person leaves a Startup folder.
class RealStartupFolder : public ::testing::Test {
  protected:
    std::u16string Folder() { return folder.Native(); }
    std::u16string Exe() { return ToU16(BinFolder() / L"Quillmere.exe"); }
    // Goes straight to the desktop, so a test picks the file name and the spelling of the target
    // itself. EXPECT is used because ASSERT needs a function returning void; the path comes back
    // even after a failure.
    std::u16string Put(const std::wstring& name, const std::u16string& target) {
        ShellLinkInfo link;
        link.target = target;
        const std::u16string path = folder.Native(name);
        EXPECT_TRUE(desktop.CreateShellLink(path, link));
        return path;
    }

    win32::Win32Desktop desktop;
    TemporaryFolder folder;
};

// Only ASCII letters change: 'a' (0x61) becomes 'A' (0x41), while separators and digits stay.
std::u16string Upper(std::u16string text) {
    for (char16_t& c : text)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 0x20);
    return text;
}

TEST_F(RealStartupFolder, CreatedShortcutIsFoundAndDeleted) {
    const StartupShortcut shortcut(desktop);
    ASSERT_TRUE(shortcut.Create(Exe(), Folder(), u"クイルメア"));
    const auto link = desktop.ReadShellLink(folder.Native(L"クイルメア.lnk"));
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->target, Exe());
    EXPECT_EQ(shortcut.Find(Exe(), Folder()), folder.Native(L"クイルメア.lnk"));
    EXPECT_TRUE(shortcut.Delete(Exe(), Folder()));
    EXPECT_FALSE(desktop.FileExists(folder.Native(L"クイルメア.lnk")));
    EXPECT_FALSE(shortcut.Delete(Exe(), Folder()));
}

TEST_F(RealStartupFolder, SearchPassesOverHiddenFilesAndNonShortcutsAndIgnoresCase) {
    // This link has the right target, so only its hidden attribute can keep Find from returning
    // it.
    const std::u16string hidden = Put(L"hidden.lnk", Exe());
    ASSERT_TRUE(::SetFileAttributesW(win32::ToWide(hidden).c_str(), FILE_ATTRIBUTE_HIDDEN));
    std::filesystem::copy_file(FakeBrowserPath(), folder.Path() / L"a-program.exe");
    Put(L"other.lnk", ToU16(FakeBrowserPath()));
    const StartupShortcut shortcut(desktop);
    EXPECT_EQ(shortcut.Find(Exe(), Folder()), std::nullopt);

    // The target differs from Exe() in case alone.
    const std::u16string handMade = Put(L"made by hand.lnk", Upper(Exe()));
    EXPECT_EQ(shortcut.Find(Exe(), Folder()), handMade);
}

TEST_F(RealStartupFolder, StoredTargetWithAnEnvironmentStringIsExpanded) {
    const std::u16string bin = ToU16(BinFolder());
    ASSERT_TRUE(desktop.WriteEnvironment(u"QUILLMERE_TEST_BIN", bin));
    EXPECT_EQ(desktop.ExpandEnvironment(u"%QUILLMERE_TEST_BIN%\\Quillmere.exe"), Exe());
    EXPECT_EQ(desktop.ExpandEnvironment(u"%NO_SUCH_VARIABLE_HERE%"), u"%NO_SUCH_VARIABLE_HERE%");
    desktop.WriteEnvironment(u"QUILLMERE_TEST_BIN", std::nullopt);
}

TEST_F(RealStartupFolder, WriteIntoAFolderThatIsNotThereIsRefused) {
    const StartupShortcut shortcut(desktop);
    EXPECT_FALSE(shortcut.Create(Exe(), folder.Native(L"missing"), u"クイルメア"));
    EXPECT_FALSE(shortcut.Create(Exe(), u"", u"クイルメア"));
}

}  // namespace
}  // namespace quillmere::testing
