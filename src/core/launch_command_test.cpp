/*
 * Checks the functions that turn a URL and launch options into command text, in two ways. Tables
 * of cases fix exact outputs for chosen inputs, and property tests run thousands of generated URLs
 * through models of how the receiving side reads a command line. A model used this way answers
 * with a fault text, where an empty string means the URL arrived intact, or with the line as its
 * reader would see it. One further table feeds deliberately broken addresses to the Edge model, so
 * that its silence elsewhere carries weight. The tests share no changing state, so they can run in
 * any order.
 */
#include "core/launch_command.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "command_line_models.h"
#include "core/utf16.h"

namespace quillmere {
namespace {

// Readable in a failure message: UTF-8, with control characters spelled out.
std::string Utf8(std::u16string_view text) {
    std::string out;
    for (const char c : Utf16ToUtf8(text)) {
        // Plain char may be signed, and then the bytes of non-ASCII characters would be negative
        // and count as below 0x20. As unsigned values they are 0x80 or more, so text such as 日本語
        // passes through readable.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            out += "\\x" + std::to_string(byte);
        else
            out += c;
    }
    return out;
}

// ---- The acceptance rule ---------------------------------------------------------------------

struct AcceptanceCase {
    std::u16string text;
    bool handedOver;
};

// The fixture holds nothing; it ties the case type to TEST_P, so each row of the table runs and
// fails as a test of its own.
class HandOverUrl : public ::testing::TestWithParam<AcceptanceCase> {};

TEST_P(HandOverUrl, MatchesOnlyTheExactLowerCasePrefixes) {
    EXPECT_EQ(IsHandOverUrl(GetParam().text), GetParam().handedOver) << Utf8(GetParam().text);
}

// "https" needs no rule of its own, since its first four units are "http". The refused rows show
// what is not done for the caller: no trimming of a leading blank, no case folding, and no mapping
// of full-width letters to ASCII. "htt" and "file" are each one unit short of a prefix. Test names
// come from a row's position, so a row added in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandOverUrl,
    ::testing::Values(
        AcceptanceCase{u"http://example.com/", true}, AcceptanceCase{u"https://example.com/", true},
        AcceptanceCase{u"http", true},  // nothing after the prefix is examined
        AcceptanceCase{u"httpfoo bar", true}, AcceptanceCase{u"file:///C:/x.html", true},
        AcceptanceCase{u"file:", true}, AcceptanceCase{u"HTTP://example.com/", false},
        AcceptanceCase{u"File:///C:/x.html", false}, AcceptanceCase{u" http://example.com/", false},
        AcceptanceCase{u"htt", false}, AcceptanceCase{u"", false}, AcceptanceCase{u"file", false},
        AcceptanceCase{u"ftp://example.com/", false},
        AcceptanceCase{u"ｈｔｔｐ://example.com/", false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// ---- Generated hostile URLs ------------------------------------------------------------------

// A fixed-seed generator, so every run and both presets see the same URLs. The pieces lean
// on what command lines read as syntax, references to variables that exist, and text that
// must survive as it is.
std::vector<std::u16string> HostileUrls(std::size_t count) {
    // Pieces also matter for what they form together: "%4" followed by "a" becomes the valid
    // escape %4a, and a backslash drawn last ends the URL just where a closing quote will follow.
    // \xD83D\xDE00 is one character as a surrogate pair, while \xD800 alone is ill-formed UTF-16
    // that a clipboard can still hold. Pieces are picked by index modulo the array's size, so
    // adding, removing or moving one changes the generated URLs.
    static const std::u16string_view kPieces[] = {u"\"",
                                                  u"\\",
                                                  u"\\\\",
                                                  u"\\\"",
                                                  u"&",
                                                  u"|",
                                                  u"^",
                                                  u"%",
                                                  u"!",
                                                  u"<",
                                                  u">",
                                                  u"(",
                                                  u")",
                                                  u" ",
                                                  u"\t",
                                                  u"\r\n",
                                                  u"\n",
                                                  u"%DATE%",
                                                  u"%CD%",
                                                  u"%PATH:~0,3%",
                                                  u"!CD!",
                                                  u"!DATE!",
                                                  u"%25",
                                                  u"%22",
                                                  u"^%",
                                                  u"%\"DATE\"^%",
                                                  u"!QUILLMERE_URL!",
                                                  u"&cmd /c echo x>m.txt",
                                                  u"\"&calc&\"",
                                                  u"日本語",
                                                  u"ページ",
                                                  u"a",
                                                  u"b",
                                                  u"=",
                                                  u",",
                                                  u";",
                                                  u"/",
                                                  u"?",
                                                  u":",
                                                  u"\x7F",
                                                  u"\x01",
                                                  u"%COMSPEC%",
                                                  u"^\"",
                                                  u"\xD83D\xDE00",
                                                  u"\xD800",
                                                  u"%41PATH%",
                                                  u"%%",
                                                  u"%USERNAME%",
                                                  u"%DEADBEEF%",
                                                  u"%E6",
                                                  u"%1A",
                                                  u"%4",
                                                  u"%=C:%",
                                                  u"%ProgramFiles(x86)%"};
    // The state is local, so each call restarts the sequence: the property tests see the same
    // URLs, and a smaller count gives a prefix of a larger one. The seed must not be zero, because
    // shifts and XORs of zero give zero for ever. From a nonzero seed zero is never reached, as
    // each of the three steps can be undone. Bits shifted out on the left are simply dropped,
    // which is well defined for an unsigned type.
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    std::vector<std::u16string> urls;
    for (std::size_t i = 0; i < count; ++i) {
        std::u16string url = next() % 2 ? u"https://example.com/" : u"file:///C:/";
        // From 0 to 23 pieces; with 0 the URL is the bare prefix. The draws come in a fixed order,
        // prefix, then count, then pieces, and an extra draw anywhere would shift all that follow.
        const std::size_t pieces = next() % 24;
        for (std::size_t p = 0; p < pieces; ++p) url += kPieces[next() % std::size(kPieces)];
        urls.push_back(std::move(url));
    }
    return urls;
}

// ---- The browser's command line --------------------------------------------------------------

struct ArgumentCase {
    std::u16string url;
    std::u16string argument;
};

class BrowserArgument : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(BrowserArgument, QuotesEncodesInnerQuotesAndDoublesOnlyTrailingBackslashes) {
    EXPECT_EQ(BrowserUrlArgument(GetParam().url), GetParam().argument);
}

// In the fourth row the URL ends in two backslashes, which become four before the closing quote,
// while the one between "C:" and "a" stays single. In the fifth the backslash stands before a
// quote, but that quote turns into %22, so no quote follows it any more and it is not doubled. An
// empty URL still gives a pair of quotes, which is one empty argument rather than none.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrowserArgument,
    ::testing::Values(ArgumentCase{u"https://e/a b", u"\"https://e/a b\""},
                      ArgumentCase{u"https://e/?q=\"x\"", u"\"https://e/?q=%22x%22\""},
                      ArgumentCase{u"file:C:\\a\\b", u"\"file:C:\\a\\b\""},
                      ArgumentCase{u"file:C:\\a\\\\", u"\"file:C:\\a\\\\\\\\\""},
                      ArgumentCase{u"https://e/\\\"", u"\"https://e/\\%22\""},
                      ArgumentCase{u"", u"\"\""}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(BrowserArgumentProperty, EveryGeneratedUrlIsExactlyOneArgumentOfTheBrowser) {
    for (const std::u16string& url : HostileUrls(3000)) {
        // The fault is text and not a bool, so a failure prints what went wrong beside the URL.
        // ASSERT stops at the first bad URL, and the fixed seed brings the same one back on the
        // next run.
        const std::string fault = models::BrowserArgumentFault(url, BrowserUrlArgument(url));
        ASSERT_EQ(fault, "") << Utf8(url);
    }
}

// ---- The Edge app through its scheme -----------------------------------------------------------

// The shell puts the address into the handler's command, which a handler may take quoted ("%1")
// or, as Edge does, as the rest of its line: either way it must arrive as one address.
TEST(EdgeAddressProperty, EveryGeneratedUrlReachesTheHandlerWholeAsOneArgument) {
    for (const std::u16string& url : HostileUrls(3000)) {
        // The model gets the original URL beside the address, so a well-formed address that stands
        // for a different URL is a fault too.
        ASSERT_EQ(models::EdgeAddressFault(url, kEdgeScheme, EdgeAddress(url)), "") << Utf8(url);
    }
}

struct EdgeAddressCase {
    std::u16string url;
    std::u16string address;
};

class EdgeAddressEncoding : public ::testing::TestWithParam<EdgeAddressCase> {};

TEST_P(EdgeAddressEncoding, EncodesOnlyWhatWouldEndTheArgument) {
    EXPECT_EQ(EdgeAddress(GetParam().url), GetParam().address);
}

// In "%%&100%&%4g" no '%' has two hex digits after it: the first is followed by '%', the second
// and third by '&', and the last by '4' and then 'g'. Each becomes %25, which gives
// "%25%25&100%25&%254g". %E6%97%A5 is left alone, since encoding its '%' again would change the
// address. The trailing backslash of "file:C:\dir\" is not doubled, because EdgeAddress writes no
// closing quote for it to escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeAddressEncoding,
    ::testing::Values(
        // No command processor: cmd's syntax is plain characters. A stray '%' travels as %25,
        // escapes stay as they are.
        EdgeAddressCase{u"https://e/?p=%PATH%&q=%E6%97%A5|a^b<c>(d)!e",
                        u"microsoft-edge:https://e/?p=%25PATH%25&q=%E6%97%A5|a^b<c>(d)!e"},
        EdgeAddressCase{u"https://e/%%&100%&%4g", u"microsoft-edge:https://e/%25%25&100%25&%254g"},
        EdgeAddressCase{u"https://e/\"&calc", u"microsoft-edge:https://e/%22&calc"},
        EdgeAddressCase{u"https://e/a b\tc\r\n\x7F",
                        u"microsoft-edge:https://e/a%20b%09c%0D%0A%7F"},
        EdgeAddressCase{u"file:C:\\dir\\", u"microsoft-edge:file:C:\\dir\\"},
        EdgeAddressCase{u"https://例え.jp/検索", u"microsoft-edge:https://例え.jp/検索"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The model must catch the forms a careful reader might try first, or passing the property above
// would mean little.
struct BrokenEdgeAddress {
    const char* why;
    std::u16string url;
    std::u16string address;
};

class EdgeAddressModel : public ::testing::TestWithParam<BrokenEdgeAddress> {};

// This tests the model alone: EdgeAddress is not called, and the addresses are written by hand. An
// empty answer here means the model has become too lenient, and the property test that relies on
// it would then pass without proving anything.
TEST_P(EdgeAddressModel, RejectsABrokenForm) {
    const BrokenEdgeAddress& form = GetParam();
    EXPECT_NE(models::EdgeAddressFault(form.url, kEdgeScheme, form.address), "") << form.why;
}

// The last two forms start from the same URL. In the first, %PATH% has already been replaced by a
// value; in the second it is still there to be replaced. The model has to object to both the
// result and the possibility.
INSTANTIATE_TEST_SUITE_P(
    Forms, EdgeAddressModel,
    ::testing::Values(BrokenEdgeAddress{"a raw quote ends the quoted argument", u"https://e/a\"b",
                                        u"microsoft-edge:https://e/a\"b"},
                      BrokenEdgeAddress{"a raw blank splits it", u"https://e/a b",
                                        u"microsoft-edge:https://e/a b"},
                      BrokenEdgeAddress{"the scheme is missing", u"https://e/", u"https://e/"},
                      BrokenEdgeAddress{"the address is not the URL", u"https://e/?p=%PATH%",
                                        u"microsoft-edge:https://e/?p=C:\\Windows"},
                      BrokenEdgeAddress{"a stray '%' would let the shell expand a name",
                                        u"https://e/?p=%PATH%",
                                        u"microsoft-edge:https://e/?p=%PATH%"}),
    [](const auto& info) { return "Form" + std::to_string(info.index); });

// ---- Batch files and the command line's length -----------------------------------------------

struct BatchNameCase {
    std::u16string executable;
    bool batch;
};

class BatchFileName : public ::testing::TestWithParam<BatchNameCase> {};

TEST_P(BatchFileName, IsKnownByItsExtensionAsWindowsReadsIt) {
    EXPECT_EQ(IsBatchFile(GetParam().executable), GetParam().batch) << Utf8(GetParam().executable);
}

// Only the last component of the path counts, so a folder named "Tools.cmd" does not make x.exe a
// batch file. The extension has to match in full: ".cmdx" does not, nor does a file called "cmd"
// with no dot. A name that is nothing but ".bat" does. For "chrome.cmd. ." the ending dot, blank
// and dot go first, and ".cmd" is what remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchFileName,
    ::testing::Values(BatchNameCase{u"C:\\Tools\\chrome.cmd", true},
                      BatchNameCase{u"C:\\Tools\\Chrome.BAT", true},
                      // Windows drops the dots and blanks that end a file name.
                      BatchNameCase{u"C:\\Tools\\chrome.cmd. .", true},
                      BatchNameCase{u".bat", true}, BatchNameCase{u"C:\\Tools\\chrome.exe", false},
                      BatchNameCase{u"C:\\Tools\\cmd", false},
                      BatchNameCase{u"C:\\Tools\\x.cmdx", false},
                      BatchNameCase{u"C:\\Tools.cmd\\x.exe", false}, BatchNameCase{u"", false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

struct BatchArgumentsCase {
    // Used as the test's name, so it must be unique in the table and hold only letters and digits.
    const char* name;
    std::vector<std::u16string> arguments;
    // nullopt means the arguments are refused, which differs from an empty string: no arguments at
    // all are accepted and give empty parameters.
    std::optional<std::u16string> parameters;
};

class BatchArguments : public ::testing::TestWithParam<BatchArgumentsCase> {};

TEST_P(BatchArguments, AreQuotedWhereCmdKeepsThemAndRefusedElsewhere) {
    EXPECT_EQ(BatchFileParameters(GetParam().arguments), GetParam().parameters);
}

// One unfit argument refuses the whole list, as there is no partial result. A '%' refuses whether
// or not the name after it is defined, so the outcome does not depend on the environment.
// "C:\dir\" keeps its single backslash before the closing quote, unlike in BrowserUrlArgument,
// because the command processor does not treat a backslash as an escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchArguments,
    ::testing::Values(
        BatchArgumentsCase{"None", {}, u""},
        // A profile folder with '&' but no blank: quoted, so cmd does not start a second program.
        BatchArgumentsCase{
            "Ampersand", {u"--profile-directory=a&calc"}, u"\"--profile-directory=a&calc\""},
        BatchArgumentsCase{"Syntax", {u"a|b", u"<x>", u"(^)"}, u"\"a|b\" \"<x>\" \"(^)\""},
        BatchArgumentsCase{"Address", {u"https://e/a?b=1&c=(2)"}, u"\"https://e/a?b=1&c=(2)\""},
        // Wine's cmd reads %2 of "%20" as the batch file's second parameter.
        BatchArgumentsCase{"EncodedUrl", {u"https://e/a%20b"}, std::nullopt},
        BatchArgumentsCase{"UndefinedReference", {u"%NOPE%"}, std::nullopt},
        BatchArgumentsCase{"TrailingBackslash", {u"C:\\dir\\"}, u"\"C:\\dir\\\""},
        BatchArgumentsCase{"DefinedReference", {u"https://e/?u=%USERNAME%"}, std::nullopt},
        BatchArgumentsCase{"DefinedBeforeAColon", {u"x%PATH:~0,3%"}, std::nullopt},
        BatchArgumentsCase{"Quote", {u"a\"&calc&\""}, std::nullopt},
        BatchArgumentsCase{"Exclamation", {u"!PATH!"}, std::nullopt},
        BatchArgumentsCase{"LineBreak", {u"a\r\ncalc"}, std::nullopt},
        BatchArgumentsCase{"Tab", {u"a\tb"}, std::nullopt},
        BatchArgumentsCase{"OneBadAmongGood", {u"ok", u"bad\""}, std::nullopt},
        // cmd expands the whole line: a '%' of one argument pairs with one of the next.
        BatchArgumentsCase{"ReferenceAcrossArguments", {u"x%PATH:~0", u"y%"}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever the URL and free arguments, a batch file is refused or cmd reads each argument
// unchanged: nothing expanded, no command syntax outside quotes, and the same words back.
TEST(BatchArgumentsProperty, EveryGeneratedUrlIsRefusedOrReachesTheBatchFileUnchanged) {
    for (const std::u16string& url : HostileUrls(3000)) {
        const models::Environment world = models::UserEnvironment(url);
        // The free arguments split into -x and a b&c, so the URL is checked as the third argument,
        // behind one that already holds a blank and an '&' that only its quotes keep harmless.
        const std::vector<std::u16string> arguments =
            BatchFileArguments({.extraArguments = u"-x \"a b&c\""}, url);
        const std::optional<std::u16string> parameters = BatchFileParameters(arguments);
        // Refusal is one of the two permitted outcomes. It is the expected one for a URL with a
        // quote, for instance, since the quote becomes %22 and so brings in a '%'.
        if (!parameters) continue;
        const std::u16string line = u"\"C:\\b\\browser.cmd\" " + *parameters;
        // Expansion comes before the special characters are read, as in the command processor, and
        // has to leave the line exactly as it was.
        ASSERT_EQ(models::ExpandPercent(line, world), line) << Utf8(url);
        std::u16string read;
        std::u16string refused;
        ASSERT_TRUE(models::ReadSpecialCharacters(line, read, refused)) << Utf8(url);
        std::vector<std::u16string> words;
        for (const std::u16string& argument : arguments) words.push_back(u'"' + argument + u'"');
        std::u16string rebuilt;
        for (const std::u16string& word : words) rebuilt += (rebuilt.empty() ? u"" : u" ") + word;
        ASSERT_EQ(rebuilt, *parameters) << Utf8(url);
        // Stricter than the expansion check above, which would also pass a '%' that happens to
        // form no defined name in this environment.
        ASSERT_EQ(parameters->find(u'%'), std::u16string::npos) << Utf8(url);
    }
}

// The profile does not reach a batch file; only the free arguments do, split into words with their
// grouping quotes removed, so "b c" arrives as b c. Quotes are put back later by
// BatchFileParameters.
TEST(BatchArgumentsProperty, TheAddressIsLastWithItsQuotesEncoded) {
    EXPECT_EQ(BatchFileArguments({.profile = u"ignored", .extraArguments = u"-a \"b c\""},
                                 u"https://e/\"x\""),
              (std::vector<std::u16string>{u"-a", u"b c", u"https://e/%22x%22"}));
    // Without a URL no argument is added, not even an empty one, which the batch file would
    // otherwise receive as an extra "".
    EXPECT_EQ(BatchFileArguments({.extraArguments = u"-a"}, u""),
              (std::vector<std::u16string>{u"-a"}));
}

struct LengthCase {
    const char* name;
    std::size_t executable;
    std::size_t parameters;
    bool fits;
};

class CommandLineLength : public ::testing::TestWithParam<LengthCase> {};

// "executable" parameters, without the NUL: 32,766 units at most.
TEST_P(CommandLineLength, FitsUpToTheSystemsLimit) {
    // Only the lengths matter to the result, so both strings are one letter repeated.
    EXPECT_EQ(FitsCommandLine(std::u16string(GetParam().executable, u'e'),
                              std::u16string(GetParam().parameters, u'p')),
              GetParam().fits);
}

// The two quotes around the executable and the blank before the parameters count towards the
// limit. With 30 units of executable that makes 33, so 32,733 units of parameters reach exactly
// 32,766 and one more is too many. Without parameters no blank is counted: 32,764 plus two quotes
// is 32,766 and fits, which it would not if the blank were always added.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineLength,
                         ::testing::Values(LengthCase{"Short", 30, 100, true},
                                           LengthCase{"AtTheLimit", 30, 32766 - 33, true},
                                           LengthCase{"OnePast", 30, 32766 - 32, false},
                                           LengthCase{"NoParameters", 32764, 0, true},
                                           LengthCase{"NoParametersOnePast", 32765, 0, false},
                                           LengthCase{"HugeAddress", 30, 1u << 20, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmere
