#include "core/own_executable.h"

#include <gtest/gtest.h>

#include <string>

#include "core/utf16.h"

namespace quillmere {
namespace {

constexpr char16_t kOwn[] = u"C:\\Tools\\Quillmere\\Quillmere.exe";

struct PathCase {
    std::u16string path;
    bool own;
};

class OwnExecutable : public ::testing::TestWithParam<PathCase> {};

TEST_P(OwnExecutable, IsTheProgramsPathAsWindowsReadsIt) {
    EXPECT_EQ(IsOwnExecutable(GetParam().path, kOwn), GetParam().own)
        << Utf16ToUtf8(GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OwnExecutable,
    ::testing::Values(PathCase{kOwn, true}, PathCase{u"c:\\tools\\quillmere\\QUILLMERE.EXE", true},
                      PathCase{u"C:/Tools/Quillmere/Quillmere.exe", true},
                      PathCase{u"C:\\Tools\\\\Quillmere\\.\\Quillmere.exe", true},
                      PathCase{u"C:\\Tools\\Other\\..\\Quillmere\\Quillmere.exe", true},
                      PathCase{u"C:\\Tools\\Quillmere\\Quillmere.exe. ", true},
                      PathCase{u"\\\\?\\C:\\Tools\\Quillmere\\Quillmere.exe", true},
                      // Another copy, or a name that only starts like the program's.
                      PathCase{u"D:\\Tools\\Quillmere\\Quillmere.exe", false},
                      PathCase{u"C:\\Tools\\Quillmere\\Quillmere.exe.bak", false},
                      PathCase{u"C:\\Tools\\Quillmere\\Quillmere2.exe", false},
                      PathCase{u"C:\\Tools\\Quillmere\\..\\Quillmere.exe", false},
                      PathCase{u"Quillmere.exe", false}, PathCase{u"", false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(OwnExecutableFolder, BeyondAsciiComparesWithoutCaseAsTheFileSystemDoes) {
    const std::u16string own = u"C:\\Users\\Zoë\\Программы\\Quillmere.exe";
    EXPECT_TRUE(IsOwnExecutable(u"C:\\USERS\\ZOË\\ПРОГРАММЫ\\quillmere.exe", own));
    EXPECT_FALSE(IsOwnExecutable(u"C:\\Users\\Zoe\\Программы\\Quillmere.exe", own));
    EXPECT_FALSE(IsOwnExecutable(own, u""));
}

struct NormalCase {
    std::u16string path;
    std::u16string normal;
};

class PathNormalForm : public ::testing::TestWithParam<NormalCase> {};

// The root is never climbed out of, and what names a server's share stays whole.
TEST_P(PathNormalForm, KeepsTheRootAndResolvesTheRest) {
    EXPECT_EQ(Utf16ToUtf8(NormalizedPath(GetParam().path)), Utf16ToUtf8(GetParam().normal));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PathNormalForm,
    ::testing::Values(NormalCase{u"C:\\..\\..\\a.exe", u"C:\\a.exe"},
                      NormalCase{u"\\\\server\\share\\..\\x\\a.exe",
                                 u"\\\\server\\share\\x\\a.exe"},
                      NormalCase{u"//server/share/a.exe", u"\\\\server\\share\\a.exe"},
                      NormalCase{u"\\\\?\\UNC\\server\\share\\a.exe", u"\\\\server\\share\\a.exe"},
                      NormalCase{u"C:\\a\\", u"C:\\a"}, NormalCase{u"C:\\", u"C:\\"},
                      NormalCase{u"\\a\\.\\b", u"\\a\\b"}, NormalCase{u"a\\..\\b", u"b"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace quillmere
