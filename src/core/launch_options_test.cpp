/*
 * Checks, table by table, how an executable's path gives its family, how family and options become
 * the text before the address, and when two slots start the same thing. In the option rows a
 * command line is judged by what is read from it: BrowserParameters builds the text and
 * ReadByBrowser splits it again. Splitting and quoting are then tested on their own and against
 * each other. Parameterized rows are named by their index alone, so a row put in the middle
 * renames those after it.
 */
#include "core/launch_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line_models.h"
#include "core/browser_rules.h"
#include "core/launch_command.h"
#include "core/utf16.h"

namespace quillmere {
namespace {

// Failure messages go to a stream of char, which has no output for char16_t text, so paths and
// arguments are converted before they are printed.
std::string Utf8(std::u16string_view text) {
    return Utf16ToUtf8(text);
}

// ---- The family --------------------------------------------------------------------------------

struct FamilyCase {
    std::u16string executable;
    BrowserFamily family;
};

class FamilyFromExecutable : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(FamilyFromExecutable, FileNameFirstThenTheTwoNearestFolders) {
    EXPECT_EQ(BrowserFamilyOf(GetParam().executable), GetParam().family)
        << Utf8(GetParam().executable);
}

// launcher.exe and private_browsing.exe are no browser's name, so their rows rest on the folders.
// For `Edge Beta\Application\x.exe` the nearest folder says nothing and the second one gives Edge.
// In `Users\Opera\Apps\Net\browser.exe` the two nearest are Net and Apps, which leaves Opera third
// and out of reach.
INSTANTIATE_TEST_SUITE_P(
    Cases, FamilyFromExecutable,
    ::testing::Values(
        FamilyCase{u"C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe",
                   BrowserFamily::Chromium},
        FamilyCase{u"C:\\Users\\u\\AppData\\Local\\Chromium\\Application\\CHROME.EXE",
                   BrowserFamily::Chromium},
        FamilyCase{u"C:\\Program Files\\BraveSoftware\\Brave-Browser\\Application\\brave.exe",
                   BrowserFamily::Chromium},
        FamilyCase{u"C:\\Users\\u\\AppData\\Local\\Vivaldi\\Application\\vivaldi.exe",
                   BrowserFamily::Chromium},
        FamilyCase{u"C:\\Users\\u\\AppData\\Local\\Programs\\Opera GX\\launcher.exe",
                   BrowserFamily::Chromium},
        FamilyCase{u"D:\\portable\\chromium.exe", BrowserFamily::Chromium},
        FamilyCase{u"C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe",
                   BrowserFamily::Edge},
        FamilyCase{u"C:\\Program Files (x86)\\Microsoft\\Edge Beta\\Application\\x.exe",
                   BrowserFamily::Edge},
        FamilyCase{u"C:\\Program Files\\Mozilla Firefox\\firefox.exe", BrowserFamily::Firefox},
        FamilyCase{u"C:\\Program Files\\Mozilla Firefox\\private_browsing.exe",
                   BrowserFamily::Firefox},
        FamilyCase{u"C:\\Program Files\\Waterfox\\waterfox.exe", BrowserFamily::Firefox},
        FamilyCase{u"C:\\Program Files\\LibreWolf\\librewolf.exe", BrowserFamily::Firefox},
        FamilyCase{u"C:\\Users\\u\\AppData\\Local\\Floorp\\floorp.exe", BrowserFamily::Firefox},
        // The file name wins over the folders.
        FamilyCase{u"C:\\Chrome\\Tools\\firefox.exe", BrowserFamily::Firefox},
        // "edge" alone is a folder's word; a word must be whole.
        FamilyCase{u"C:\\Tools\\edge.exe", BrowserFamily::Other},
        FamilyCase{u"C:\\Program Files\\Chromebook Tools\\x.exe", BrowserFamily::Other},
        FamilyCase{u"C:\\Tools\\chrome-like.exe", BrowserFamily::Other},
        // A user folder farther up says nothing.
        FamilyCase{u"C:\\Users\\Opera\\Apps\\Net\\browser.exe", BrowserFamily::Other},
        FamilyCase{u"C:\\Program Files\\Internet Explorer\\iexplore.exe", BrowserFamily::Other},
        // Only a program has a family: a batch file or a shortcut named like a browser, even in
        // a browser's folder, is handed no switches.
        FamilyCase{u"C:\\Tools\\chrome.cmd", BrowserFamily::Other},
        FamilyCase{u"C:\\Program Files\\Google\\Chrome\\Application\\chrome.bat",
                   BrowserFamily::Other},
        FamilyCase{u"C:\\Program Files\\Mozilla Firefox\\firefox.exe.lnk", BrowserFamily::Other},
        FamilyCase{u"C:\\Program Files\\Mozilla Firefox\\firefox", BrowserFamily::Other},
        FamilyCase{u"C:\\Program Files\\Mozilla Firefox\\.exe", BrowserFamily::Other},
        FamilyCase{kEdgeMarker, BrowserFamily::Other}, FamilyCase{u"", BrowserFamily::Other},
        FamilyCase{u"chrome.exe", BrowserFamily::Chromium}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// ---- The command line ---------------------------------------------------------------------------

constexpr char16_t kUrl[] = u"https://example.com/a b?q=\"x\"\\";

struct CommandLineCase {
    const char* what;
    BrowserFamily family;
    LaunchOptions options;
    std::vector<std::u16string> before;  // what the browser reads before the address
};

class BrowserCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

// What the browser reads, as CommandLineToArgvW splits its whole command line.
std::vector<std::u16string> ReadByBrowser(std::u16string_view parameters) {
    // The first word of a whole command line is read by the rules for a program's name, where a
    // backslash escapes nothing. The quoted path goes in front so that the parameters are read as
    // arguments; without it the first option would be taken for the program.
    std::vector<std::u16string> argv =
        models::CommandLineToArgv(u"\"C:\\B\\browser.exe\" " + std::u16string(parameters));
    argv.erase(argv.begin());
    return argv;
}

TEST_P(BrowserCommandLine, OptionsComeFirstEachWholeAndTheAddressIsLastAndAlone) {
    const CommandLineCase& c = GetParam();
    std::vector<std::u16string> expected = c.before;
    std::u16string urlRead = kUrl;
    // Each call replaces the first quote still left, so the two quotes in kUrl need two calls:
    // `b?q="x"\` is expected as `b?q=%22x%22\`. The blank and the last backslash must arrive as
    // they are; a backslash that escaped the argument's closing quote would show here.
    urlRead.replace(urlRead.find(u'"'), 1, u"%22");
    urlRead.replace(urlRead.find(u'"'), 1, u"%22");
    expected.push_back(urlRead);
    EXPECT_EQ(ReadByBrowser(BrowserParameters(c.family, c.options, kUrl)), expected) << c.what;
    // Started without a page: the options alone.
    EXPECT_EQ(ReadByBrowser(BrowserParameters(c.family, c.options, u"")), c.before) << c.what;
}

// The free text `  -new  "C:\My Files\\" x\"y ""` holds four arguments: the two backslashes before
// a quote become one and the quote closes, `\"` is a plain quote, and `""` is an empty argument
// that must not vanish. In `a\" b\\` the last two backslashes stand before no quote and stay two.
// The open quote of `--title="open end` must not swallow the address that follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrowserCommandLine,
    ::testing::Values(CommandLineCase{"no options", BrowserFamily::Chromium, {}, {}},
                      CommandLineCase{"Chromium profile",
                                      BrowserFamily::Chromium,
                                      {.profile = u"Profile 1"},
                                      {u"--profile-directory=Profile 1"}},
                      CommandLineCase{"profile with quotes, backslashes and Japanese",
                                      BrowserFamily::Chromium,
                                      {.profile = u"仕事 \"A\\\" 用\\"},
                                      {u"--profile-directory=仕事 \"A\\\" 用\\"}},
                      CommandLineCase{"Chromium private window",
                                      BrowserFamily::Chromium,
                                      {.profile = u"Default", .privateWindow = true},
                                      {u"--profile-directory=Default", u"--incognito"}},
                      CommandLineCase{"Edge profile and InPrivate",
                                      BrowserFamily::Edge,
                                      {.profile = u"Profile 2", .privateWindow = true},
                                      {u"--profile-directory=Profile 2", u"--inprivate"}},
                      CommandLineCase{"Firefox profile",
                                      BrowserFamily::Firefox,
                                      {.profile = u"work \"home\""},
                                      {u"-P", u"work \"home\""}},
                      CommandLineCase{"Firefox private window right before the address",
                                      BrowserFamily::Firefox,
                                      {.profile = u"default-release", .privateWindow = true},
                                      {u"-P", u"default-release", u"-private-window"}},
                      CommandLineCase{"a known family ignores free arguments",
                                      BrowserFamily::Chromium,
                                      {.extraArguments = u"--kiosk"},
                                      {}},
                      CommandLineCase{
                          "free arguments as typed",
                          BrowserFamily::Other,
                          {.profile = u"ignored",
                           .privateWindow = true,
                           .extraArguments = u"  -new  \"C:\\My Files\\\\\" x\\\"y \"\""},
                          {u"-new", u"C:\\My Files\\", u"x\"y", u""}},
                      CommandLineCase{"an unclosed quote ends with the free arguments",
                                      BrowserFamily::Other,
                                      {.extraArguments = u"--title=\"open end"},
                                      {u"--title=open end"}},
                      CommandLineCase{"free arguments ending in an escaped quote and backslashes",
                                      BrowserFamily::Other,
                                      {.extraArguments = u"a\\\" b\\\\"},
                                      {u"a\"", u"b\\\\"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

struct SplitCase {
    std::u16string text;
    std::vector<std::u16string> arguments;
};

class FreeArgumentSplit : public ::testing::TestWithParam<SplitCase> {};

// Doubled quotes as CommandLineToArgvW reads them (the Win32 tests hold the splitter to the real
// one): inside quotes, "" is a literal quote that also ends the quoting.
TEST_P(FreeArgumentSplit, DoubledQuotesAreReadAsCommandLineToArgvWReadsThem) {
    EXPECT_EQ(SplitCommandLineArguments(GetParam().text), GetParam().arguments)
        << Utf8(GetParam().text);
}

// In `"a""b c"` the doubled quote gives a quote and ends the quoting, so the blank after b splits:
// `a"b` and `c`. With a third quote, `"a"""b c"`, the quoting opens again and the blank stays
// inside: `a"b c`. Outside quotes `""` only opens and closes, so `a""b` is `ab`. The fourth quote
// of `""""` opens a new quoting, which adds nothing at the end of the text but keeps the blank of
// a following ` x`.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeArgumentSplit,
    ::testing::Values(SplitCase{u"\"a\"\"b c\"", {u"a\"b", u"c"}},
                      SplitCase{u"\"a\"\"\"b c\"", {u"a\"b c"}}, SplitCase{u"\"\"\"\"", {u"\""}},
                      SplitCase{u"\"\"\"\" x", {u"\" x"}}, SplitCase{u"\"\"\"", {u"\""}},
                      SplitCase{u"a\"\"b", {u"ab"}}, SplitCase{u"\"x\"\" y", {u"x\"", u"y"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(BrowserCommandLine, TheUrlArgumentIsTheOneWrittenWithoutOptions) {
    // Here the text itself is compared: without options there is no blank in front of the address,
    // and with one option a single blank stands between the two.
    EXPECT_EQ(BrowserParameters(BrowserFamily::Other, {}, kUrl), BrowserUrlArgument(kUrl));
    EXPECT_EQ(BrowserParameters(BrowserFamily::Chromium, {.profile = u"Default"}, kUrl),
              u"--profile-directory=Default " + BrowserUrlArgument(kUrl));
}

// Any argument survives its quoting, alone and beside others.
TEST(BrowserCommandLine, QuotedArgumentsReadBackUnchanged) {
    // Joined three at a time, the 13 pieces make 13 * 13 * 13 = 2197 arguments, some of them
    // equal. They put blanks, quotes and runs of backslashes in each place: `\` and `\"` join to
    // `\\"`, whose two backslashes must come back as two and whose quote must not close the
    // argument.
    const std::u16string pieces[] = {u"",  u" ",  u"\t", u"\"",   u"\\",  u"\\\\", u"\\\"",
                                     u"a", u"日", u"--", u"\"\"", u"x y", u"\\ "};
    std::vector<std::u16string> arguments;
    for (const std::u16string& a : pieces)
        for (const std::u16string& b : pieces)
            for (const std::u16string& c : pieces) arguments.push_back(a + b + c);
    std::u16string line;
    for (const std::u16string& argument : arguments) {
        // Compared with a list of exactly one argument: the empty one has to be read back as an
        // empty argument and not as none.
        EXPECT_EQ(SplitCommandLineArguments(QuoteCommandLineArgument(argument)),
                  std::vector<std::u16string>{argument})
            << Utf8(argument);
        // A blank follows the last argument too, and at the end of the line it must not add an
        // empty argument.
        line += QuoteCommandLineArgument(argument) + u' ';
    }
    // The whole line tests the joints: an argument that left its quoting open reads well alone,
    // where the text's end closes it, but would run into the next one here.
    EXPECT_EQ(SplitCommandLineArguments(line), arguments);
    // A second reading through models, so that the quoting is not judged by
    // SplitCommandLineArguments alone.
    EXPECT_EQ(ReadByBrowser(line), arguments);
}

// ---- The same browser in several slots ------------------------------------------------------

struct SameTargetCase {
    const char* what;
    std::u16string executableA;
    LaunchOptions optionsA;
    std::u16string executableB;
    LaunchOptions optionsB;
    bool same;
};

class SameTarget : public ::testing::TestWithParam<SameTargetCase> {};

TEST_P(SameTarget, OnlyTheSameExecutableWithTheSameEffectiveOptions) {
    const SameTargetCase& c = GetParam();
    EXPECT_EQ(SameLaunchTarget(c.executableA, c.optionsA, c.executableB, c.optionsB), c.same)
        << c.what;
    // The pair again with its sides swapped: the answer must not depend on which slot is named
    // first.
    EXPECT_EQ(SameLaunchTarget(c.executableB, c.optionsB, c.executableA, c.optionsA), c.same)
        << c.what;
}

// A Chromium by its file name: profile and private window count, free arguments do not.
constexpr char16_t kChrome[] = u"C:\\Google\\Chrome\\Application\\chrome.exe";
// Neither browser.exe nor Tools tells a family, so this one is Other, where only the free
// arguments count.
constexpr char16_t kOther[] = u"C:\\Tools\\browser.exe";

// Only the options left for the family are compared, so `--kiosk` against nothing is the same for
// kChrome, while `-a` against `-b` differs for kOther. Letter case is ignored in the path but
// counts in a profile. The marker's family is Other, so its profile drops out and both sides are
// left empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, SameTarget,
    ::testing::Values(
        SameTargetCase{"no options", kChrome, {}, kChrome, {}, true},
        SameTargetCase{
            "path case", kChrome, {}, u"c:\\google\\chrome\\APPLICATION\\CHROME.exe", {}, true},
        SameTargetCase{"other executable", kChrome, {}, kOther, {}, false},
        SameTargetCase{"profiles differ",
                       kChrome,
                       {.profile = u"Default"},
                       kChrome,
                       {.profile = u"Profile 1"},
                       false},
        SameTargetCase{
            "a profile and none", kChrome, {.profile = u"Profile 1"}, kChrome, {}, false},
        SameTargetCase{"profile case counts",
                       kChrome,
                       {.profile = u"profile 1"},
                       kChrome,
                       {.profile = u"Profile 1"},
                       false},
        SameTargetCase{"private and not", kChrome, {}, kChrome, {.privateWindow = true}, false},
        SameTargetCase{"free arguments mean nothing to Chrome",
                       kChrome,
                       {},
                       kChrome,
                       {.extraArguments = u"--kiosk"},
                       true},
        SameTargetCase{"free arguments differ",
                       kOther,
                       {.extraArguments = u"-a"},
                       kOther,
                       {.extraArguments = u"-b"},
                       false},
        SameTargetCase{"a profile means nothing to an unknown browser",
                       kOther,
                       {.profile = u"x", .privateWindow = true},
                       kOther,
                       {},
                       true},
        SameTargetCase{"the Edge app takes no options",
                       kEdgeMarker,
                       {.profile = u"x"},
                       kEdgeMarker,
                       {},
                       true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace quillmere
