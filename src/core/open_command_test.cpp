/*
 * Checks two parsers of registry text against tables of literal values: one takes the program out
 * of an open command, the other splits an icon value into path and index. Every table row runs as
 * a test of its own, which hands the raw text to the parser and compares the result with the row's
 * expectation. UTF-16 text is turned into UTF-8 before it is compared, so that a failure prints as
 * readable text. The rows share no state and touch no registry.
 */
#include "core/open_command.h"

#include <gtest/gtest.h>

#include "core/utf16.h"

namespace quillmere {
namespace {

struct OpenCommandCase {
    std::u16string command;
    std::u16string executable;
};

class OpenCommandExecutable : public ::testing::TestWithParam<OpenCommandCase> {};

TEST_P(OpenCommandExecutable, IsTheProgramWithoutItsArguments) {
    // The command goes into the failure message because the rows have no names: GoogleTest numbers
    // them, and a number alone does not tell which command failed.
    EXPECT_EQ(Utf16ToUtf8(ExecutableOfOpenCommand(GetParam().command)),
              Utf16ToUtf8(GetParam().executable))
        << Utf16ToUtf8(GetParam().command);
}

// In x.exe.backup\run.exe the first ".exe" is followed by a dot, so the search must go on to
// run.exe. "launcher" has no ".exe" and ends at the first blank; by the same rule a lone %1 comes
// back as the program. A missing closing quote takes the rest of the text, while an empty pair of
// quotes gives an empty result.
INSTANTIATE_TEST_SUITE_P(
    RegistryShapes, OpenCommandExecutable,
    ::testing::Values(
        OpenCommandCase{u"\"C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe\"",
                        u"C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe"},
        OpenCommandCase{u"\"C:\\Program Files\\Mozilla Firefox\\firefox.exe\" -osint -url \"%1\"",
                        u"C:\\Program Files\\Mozilla Firefox\\firefox.exe"},
        OpenCommandCase{u"\"C:\\Apps\\b.exe\"--single-argument %1", u"C:\\Apps\\b.exe"},
        OpenCommandCase{u"C:\\Program Files\\Vivaldi\\vivaldi.exe --flag %1",
                        u"C:\\Program Files\\Vivaldi\\vivaldi.exe"},
        OpenCommandCase{u"C:\\Program Files\\My Browser\\BROWSER.EXE",
                        u"C:\\Program Files\\My Browser\\BROWSER.EXE"},
        OpenCommandCase{u"C:\\Tools\\x.exe.backup\\run.exe %1",
                        u"C:\\Tools\\x.exe.backup\\run.exe"},
        OpenCommandCase{u"C:\\Tools\\launcher %1", u"C:\\Tools\\launcher"},
        OpenCommandCase{u"  \t\"C:\\A B\\c.exe\"  ", u"C:\\A B\\c.exe"},
        OpenCommandCase{u"\"C:\\Unclosed\\d.exe", u"C:\\Unclosed\\d.exe"},
        OpenCommandCase{u"\"\" %1", u""}, OpenCommandCase{u"   ", u""},
        OpenCommandCase{u"%1", u"%1"},
        OpenCommandCase{u"\"C:\\ブラウザ\\ブラウザ.exe\" %1", u"C:\\ブラウザ\\ブラウザ.exe"}));

struct IconLocationCase {
    std::u16string value;
    IconLocation location;
};

class DefaultIconValue : public ::testing::TestWithParam<IconLocationCase> {};

TEST_P(DefaultIconValue, SplitsPathAndIndex) {
    const IconLocation got = ParseIconLocation(GetParam().value);
    // Path and index are compared one by one, so a failure tells which half went wrong.
    EXPECT_EQ(Utf16ToUtf8(got.path), Utf16ToUtf8(GetParam().location.path));
    EXPECT_EQ(got.index, GetParam().location.index);
}

// A comma splits the value only when a number follows it: after the comma in C:\a,b\c.exe stands
// "b\c.exe", in the row after it "x", so both stay whole with index 0. The blank before -101 is
// skipped and the sign kept.
INSTANTIATE_TEST_SUITE_P(
    RegistryShapes, DefaultIconValue,
    ::testing::Values(
        IconLocationCase{u"C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe,0",
                         {u"C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe", 0}},
        IconLocationCase{u"\"C:\\Program Files\\Mozilla Firefox\\firefox.exe\",1",
                         {u"C:\\Program Files\\Mozilla Firefox\\firefox.exe", 1}},
        IconLocationCase{u"C:\\a\\b.exe, -101", {u"C:\\a\\b.exe", -101}},
        IconLocationCase{u"C:\\a\\b.ico", {u"C:\\a\\b.ico", 0}},
        IconLocationCase{u"C:\\a,b\\c.exe", {u"C:\\a,b\\c.exe", 0}},
        IconLocationCase{u"C:\\a\\b.exe,x", {u"C:\\a\\b.exe,x", 0}},
        IconLocationCase{u"", {u"", 0}}));

}  // namespace
}  // namespace quillmere
