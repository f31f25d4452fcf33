#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "command_line_models.h"
#include "core/launch_command.h"
#include "fuzz_targets.h"

namespace quillmere::fuzz {

namespace {

void Require(const std::string& fault, const char* what) {
    if (fault.empty()) return;
    std::fprintf(stderr, "LaunchCommandOnce: broken invariant: %s: %s\n", what, fault.c_str());
    std::abort();
}

// Little-endian UTF-16 units, so lone surrogates and every control character are reachable.
// A URL arrives as a C string (clipboard text, a dropped link), so it ends at the first NUL.
std::u16string UrlFrom(const std::uint8_t* data, std::size_t size) {
    std::u16string url;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const char16_t c = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (c == u'\0') break;
        url += c;
    }
    return url;
}

// The options are the user's own text (a profile name, free arguments), the URL hostile text:
// whatever either holds, the browser reads the option arguments one by one, each whole, and
// then the URL, last and alone.
void CheckOptionsBeforeUrl(BrowserFamily family, const LaunchOptions& options,
                           const std::u16string& url) {
    const std::vector<std::u16string> argv = models::CommandLineToArgv(
        u"\"C:\\Browser\\browser.exe\" " + BrowserParameters(family, options, url));
    std::vector<std::u16string> expected = LaunchOptionArguments(family, options);
    const std::size_t optionCount = expected.size();
    Require(argv.size() == optionCount + 2 ? "" : "the browser sees another count", "options");
    Require(
        std::equal(expected.begin(), expected.end(), argv.begin() + 1) ? "" : "an option differs",
        "options");
    std::u16string urlRead;
    for (const char16_t c : url)
        urlRead += c == u'"' ? std::u16string(u"%22") : std::u16string(1, c);
    Require(argv.back() == urlRead ? "" : "the last argument is not the URL", "options");
}

// A batch file is refused, or the command processor reads its line with nothing expanded, no
// syntax outside quotes, and each argument whole in its own quotes.
void CheckBatchFile(const LaunchOptions& options, const std::u16string& url) {
    const std::vector<std::u16string> arguments = BatchFileArguments(options, url);
    const models::Environment world = models::UserEnvironment(options.extraArguments + url);
    const std::optional<std::u16string> parameters = BatchFileParameters(arguments);
    if (!parameters) return;
    const std::u16string line = u"\"C:\\b\\browser.cmd\" " + *parameters;
    Require(models::ExpandPercent(line, world) == line ? "" : "a reference is expanded",
            "batch file");
    Require(parameters->find(u'%') == std::u16string::npos ? "" : "a '%' reaches the batch file",
            "batch file");
    std::u16string read;
    std::u16string refused;
    Require(models::ReadSpecialCharacters(line, read, refused) ? "" : "cmd reads syntax",
            "batch file");
    std::u16string rebuilt;
    for (const std::u16string& argument : arguments) {
        Require(argument.find(u'"') == std::u16string::npos ? "" : "a quote inside an argument",
                "batch file");
        rebuilt += (rebuilt.empty() ? u"\"" : u" \"") + argument + u'"';
    }
    Require(rebuilt == *parameters ? "" : "an argument is not whole in its quotes", "batch file");
    Require(
        FitsCommandLine(u"C:\\b\\browser.cmd", *parameters) == (line.size() <= kMaxCommandLineUnits)
            ? ""
            : "the length rule disagrees with the line",
        "batch file");
}

}  // namespace

void LaunchCommandOnce(const std::uint8_t* data, std::size_t size) {
    const std::u16string url = UrlFrom(data, size);
    const std::u16string fixedUrl = u"https://example.com/a?b=\"c\"\\";
    for (const BrowserFamily family : {BrowserFamily::Chromium, BrowserFamily::Edge,
                                       BrowserFamily::Firefox, BrowserFamily::Other}) {
        CheckOptionsBeforeUrl(family, {.profile = url, .privateWindow = true}, fixedUrl);
        CheckOptionsBeforeUrl(family, {.extraArguments = url}, fixedUrl);
        if (IsHandOverUrl(url))
            CheckOptionsBeforeUrl(family, {.profile = url, .extraArguments = url}, url);
    }
    Require(models::BrowserArgumentFault(url, BrowserUrlArgument(url)), "browser command line");
    CheckBatchFile({.extraArguments = url}, fixedUrl);
    if (IsHandOverUrl(url)) CheckBatchFile({.extraArguments = u"-a \"b&c\""}, url);
    Require(models::EdgeAddressFault(url, kEdgeScheme, EdgeAddress(url)), "Edge address");
}

}  // namespace quillmere::fuzz
