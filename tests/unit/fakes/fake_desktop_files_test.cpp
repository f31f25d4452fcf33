/*
 * Checks the fake desktop's file system, where Windows-style paths are mapped to real files in a
 * host folder that lasts as long as the FakeDesktop. Tests usually prepare a file or folder, put
 * an obstacle in the way such as a full disk, a lock, a read-only mark or a folder of the same
 * name, and then look at both the returned result and what is left in the folder. Locks run on the
 * fake clock, so sleeping on the desktop is what lets them expire.
 */
#include <gtest/gtest.h>

#include "fakes/fake_desktop.h"

namespace quillmere::fakes {
namespace {

TEST(FakeDesktopFiles, WindowsPathsLiveInAPrivateFolderRemovedAfterwards) {
    // Declared outside the block so that the host path can still be checked after the desktop, and
    // its folder with it, is gone.
    std::filesystem::path host;
    {
        FakeDesktop desktop;
        // ProgramFolder() ends with a separator, so names are appended directly. StartupFolder()
        // does not, and callers there add their own.
        const std::u16string data = desktop.ProgramFolder() + u"Data";
        EXPECT_FALSE(desktop.DirectoryExists(data));
        ASSERT_TRUE(desktop.CreateDirectories(data));
        ASSERT_TRUE(desktop.WriteFileAtomically(data + u"\\Browser0.ico", "ICO"));
        // Written with a backslash and looked up with a forward slash: both spellings must reach
        // the same file.
        EXPECT_TRUE(desktop.FileExists(desktop.ProgramFolder() + u"Data/Browser0.ico"));
        EXPECT_FALSE(desktop.FileExists(data));  // a folder is not a file
        EXPECT_EQ(desktop.ListFiles(data), std::vector<std::u16string>{u"Browser0.ico"});
        host = desktop.HostPath(data);
        EXPECT_TRUE(std::filesystem::exists(host));
    }
    EXPECT_FALSE(std::filesystem::exists(host));
}

TEST(FakeDesktopFiles, AtomicWriteReplacesWholeAndAFullDiskLeavesTheOldFile) {
    FakeDesktop desktop;
    const std::u16string ini = desktop.ProgramFolder() + u"Config.ini";
    // WriteHostFile works before any CreateDirectories call, unlike WriteFileAtomically, which
    // fails while the folder does not exist.
    desktop.WriteHostFile(ini, "old");
    ASSERT_TRUE(desktop.WriteFileAtomically(ini, "new contents"));
    EXPECT_EQ(desktop.ReadFileBytes(ini), "new contents");
    desktop.writesFail = true;
    EXPECT_FALSE(desktop.WriteFileAtomically(ini, "lost"));
    EXPECT_EQ(desktop.ReadFileBytes(ini), "new contents");
    // The listing would show a temporary file left by either the successful or the failed write.
    EXPECT_EQ(desktop.ListFiles(desktop.ProgramFolder()),
              std::vector<std::u16string>{u"Config.ini"});
}

TEST(FakeDesktopFiles, MissingFileReadsAsNothingAndDeletesAsFailure) {
    FakeDesktop desktop;
    EXPECT_FALSE(desktop.ReadFileBytes(u"C:\\nowhere\\x.ini").has_value());
    EXPECT_FALSE(desktop.RemoveFile(u"C:\\nowhere\\x.ini"));
    EXPECT_TRUE(desktop.ListFiles(u"C:\\nowhere").empty());
}

TEST(FakeDesktopFiles, PrefixReadTellsAMissingFileFromOneThatCannotBeRead) {
    FakeDesktop desktop;
    const std::u16string folder = desktop.ProgramFolder();
    desktop.WriteHostFile(folder + u"Config.ini", "0123456789");
    // A folder carrying a file's name gives a path that exists but cannot be read as a file, which
    // must be reported as Unreadable and not as Missing.
    ASSERT_TRUE(desktop.CreateDirectories(folder + u"Folder.ini"));

    const FileRead whole = desktop.ReadFilePrefix(folder + u"Config.ini", 100);
    EXPECT_EQ(whole.status, FileRead::Status::Read);
    EXPECT_EQ(whole.bytes, "0123456789");
    // The limit cuts the ten bytes to the first four and is no error; a limit above the file size,
    // as with 100, returns the whole file.
    EXPECT_EQ(desktop.ReadFilePrefix(folder + u"Config.ini", 4).bytes, "0123");
    EXPECT_EQ(desktop.ReadFilePrefix(folder + u"None.ini", 4).status, FileRead::Status::Missing);
    EXPECT_EQ(desktop.ReadFilePrefix(u"C:\\Nowhere\\Config.ini", 4).status,
              FileRead::Status::Missing);
    EXPECT_EQ(desktop.ReadFilePrefix(folder + u"Folder.ini", 4).status,
              FileRead::Status::Unreadable);
}

TEST(FakeDesktopFiles, ALockedFileIsThereButUnreadableUntilItsHolderLetsGo) {
    FakeDesktop desktop;
    const std::u16string ini = desktop.ProgramFolder() + u"Config.ini";
    desktop.WriteHostFile(ini, "kept");
    // The end time is exclusive: after 499 ms the file is still locked, and one more millisecond,
    // at exactly 500, frees it.
    desktop.LockFile(ini, desktop.Now() + 500);
    EXPECT_TRUE(desktop.FileExists(ini));
    EXPECT_EQ(desktop.ReadFilePrefix(ini, 100).status, FileRead::Status::Unreadable);
    EXPECT_FALSE(desktop.ReadFileBytes(ini).has_value());
    EXPECT_FALSE(desktop.WriteFileAtomically(ini, "replaced"));
    EXPECT_FALSE(desktop.RemoveFile(ini));
    desktop.Sleep(499);
    EXPECT_EQ(desktop.ReadFilePrefix(ini, 100).status, FileRead::Status::Unreadable);
    desktop.Sleep(1);
    // Reading the old bytes proves that the refused write and removal during the lock changed
    // nothing.
    EXPECT_EQ(desktop.ReadFilePrefix(ini, 100).bytes, "kept");
    EXPECT_TRUE(desktop.WriteFileAtomically(ini, "replaced"));

    desktop.LockFile(ini);  // for good
    // An hour of fake time passes at once; a lock given no end time does not run out.
    desktop.Sleep(3'600'000);
    EXPECT_EQ(desktop.ReadFilePrefix(ini, 100).status, FileRead::Status::Unreadable);
}

TEST(FakeDesktopFiles, AReadOnlyFileReadsButIsNeitherReplacedNorRemoved) {
    FakeDesktop desktop;
    const std::u16string ini = desktop.ProgramFolder() + u"Config.ini";
    desktop.WriteHostFile(ini, "kept");
    desktop.SetReadOnly(ini, true);
    EXPECT_EQ(desktop.ReadFilePrefix(ini, 100).bytes, "kept");
    EXPECT_FALSE(desktop.WriteFileAtomically(ini, "replaced"));
    EXPECT_FALSE(desktop.RemoveFile(ini));
    EXPECT_EQ(desktop.ReadFileBytes(ini), "kept");
    // The refused replacement must not leave its temporary file beside the original.
    EXPECT_EQ(desktop.ListFiles(desktop.ProgramFolder()),
              std::vector<std::u16string>{u"Config.ini"});
    desktop.SetReadOnly(ini, false);
    EXPECT_TRUE(desktop.WriteFileAtomically(ini, "replaced"));
    EXPECT_EQ(desktop.ReadFileBytes(ini), "replaced");
}

TEST(FakeDesktopFiles, JapaneseFileNamesSurvive) {
    FakeDesktop desktop;
    const std::u16string name = desktop.ProgramFolder() + u"クイルメア.lnk";
    EXPECT_FALSE(desktop.WriteFileAtomically(name, "x"));  // no folder yet
    ASSERT_TRUE(desktop.CreateDirectories(desktop.ProgramFolder()));
    ASSERT_TRUE(desktop.WriteFileAtomically(name, "x"));
    EXPECT_EQ(desktop.ListFiles(desktop.ProgramFolder()),
              std::vector<std::u16string>{u"クイルメア.lnk"});
}

TEST(FakeDesktopFiles, ShellLinkRoundTripsAndNeedsAnExistingFolder) {
    FakeDesktop desktop;
    const ShellLinkInfo link{u"C:\\Quillmere\\Quillmere.exe", u"", u"C:\\Quillmere", u"クイルメア"};
    const std::u16string folder = desktop.StartupFolder();
    // Creating a link does not create its folder, so the same call fails here and succeeds once
    // the folder exists.
    EXPECT_FALSE(desktop.CreateShellLink(folder + u"\\クイルメア.lnk", link));
    ASSERT_TRUE(desktop.CreateDirectories(folder));
    ASSERT_TRUE(desktop.CreateShellLink(folder + u"\\クイルメア.lnk", link));
    EXPECT_EQ(desktop.ReadShellLink(folder + u"\\クイルメア.lnk"), link);
}

TEST(FakeDesktopFiles, AtomicWriteOverAFolderFailsAndLeavesNoTemporaryFile) {
    FakeDesktop desktop;
    const std::u16string path = desktop.ProgramFolder() + u"Config.ini";
    ASSERT_TRUE(desktop.CreateDirectories(path));
    EXPECT_FALSE(desktop.WriteFileAtomically(path, "[ToBrowser]\r\n"));
    EXPECT_TRUE(desktop.DirectoryExists(path));
    // ListFiles names files only, so the Config.ini folder is not in it, and an empty list means
    // that the failed write cleaned up after itself.
    EXPECT_EQ(desktop.ListFiles(desktop.ProgramFolder()), std::vector<std::u16string>{});
}

TEST(FakeDesktopFiles, AnsiTextDecodesAsCodePage932) {
    FakeDesktop desktop;
    // "ブラウザ" in Shift_JIS.
    EXPECT_EQ(desktop.DecodeAnsi("\x83\x75\x83\x89\x83\x45\x83\x55"), u"ブラウザ");
    // ASCII bytes stand for themselves, whereas each katakana above takes two bytes, eight for the
    // four characters.
    EXPECT_EQ(desktop.DecodeAnsi("Name=a"), u"Name=a");
}

}  // namespace
}  // namespace quillmere::fakes
