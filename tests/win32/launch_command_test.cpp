// The launch command lines against the real shell: a hostile URL reaches the browser, and the
// Edge app's protocol handler, as one address, and nothing hidden in it runs or is expanded.

#include <gtest/gtest.h>
#include <windows.h>
// shellapi.h needs the types windows.h defines.
#include <shellapi.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "command_line_texts.h"
#include "core/browser_rules.h"
#include "core/launch_command.h"
#include "core/launch_plan.h"
#include "driver.h"
#include "engine/browser_launch.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"
#include "test_support.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;

const std::filesystem::path kEdgeLog = L"C:\\quillmere-test\\edge.log";

std::wstring Stamp() {
    return std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(::GetTickCount64());
}

// Each run stamps its URL, so a record left in the log by an earlier run never matches.
auto CommandLineHolds(const std::wstring& stamp) {
    return [stamp](const LaunchRecord& record) {
        return record.commandLine.find(stamp) != std::wstring::npos;
    };
}

// Sets a variable for the length of one scope and puts back what was there before.
class ScopedEnvironmentVariable {
  public:
    ScopedEnvironmentVariable(const std::wstring& name, const std::wstring& value) : name_(name) {
        const DWORD size = ::GetEnvironmentVariableW(name.c_str(), nullptr, 0);
        if (size > 0) {
            std::wstring old(size, L'\0');
            old.resize(::GetEnvironmentVariableW(name.c_str(), old.data(), size));
            previous_ = old;
        }
        ::SetEnvironmentVariableW(name.c_str(), value.c_str());
    }
    ~ScopedEnvironmentVariable() {
        ::SetEnvironmentVariableW(name_.c_str(), previous_ ? previous_->c_str() : nullptr);
    }

  private:
    std::wstring name_;
    std::optional<std::wstring> previous_;
};

TEST(LaunchCommand, BrowserGetsAHostileUrlAsExactlyOneArgument) {
    TemporaryFolder folder;
    const std::filesystem::path browser = folder.Path() / L"browserQ.exe";
    std::filesystem::copy_file(FakeBrowserPath(), browser);
    const std::wstring stamp = Stamp();
    const std::wstring url = L"https://example.com/検索?q=\"a b\" & c | d ^ %DATE% !CD! <e> --x " +
                             stamp + L" 日本語\\\\";
    // The option after the URL shows that the URL neither swallowed it nor added one.
    const std::wstring parameters =
        win32::ToWide(BrowserUrlArgument(win32::FromWide(url))) + L" --exit-after=3000";
    const auto result = reinterpret_cast<std::intptr_t>(::ShellExecuteW(
        nullptr, L"open", browser.c_str(), parameters.c_str(), nullptr, SW_SHOWNORMAL));
    ASSERT_GT(result, 32);

    const auto launch = WaitForLaunchRecord(LaunchLogOf(browser), CommandLineHolds(stamp), 20s);
    ASSERT_TRUE(launch.has_value());
    ASSERT_EQ(launch->args.size(), 3u) << WideToUtf8(launch->commandLine);
    EXPECT_EQ(launch->args[1],
              L"https://example.com/検索?q=%22a b%22 & c | d ^ %DATE% !CD! <e> --x " + stamp +
                  L" 日本語\\\\");
    EXPECT_EQ(launch->args[2], L"--exit-after=3000");
}

// A batch file as a browser, started as a slot starts it, through the real command processor:
// '&', '|', '<', '>', '^', '(' and ')' in the free arguments and the address stay text, and the
// program the batch file runs receives each argument whole; nothing else is started.
TEST(LaunchCommand, BatchFileGetsEveryArgumentThroughTheCommandProcessorUnchanged) {
    TemporaryFolder folder;
    const std::filesystem::path browser = folder.Path() / L"browserQ.exe";
    std::filesystem::copy_file(FakeBrowserPath(), browser);
    const std::filesystem::path batch = folder.Path() / L"chrome.cmd";
    {
        std::ofstream out(batch, std::ios::binary);
        // The browser ends by itself a moment after it has logged, as a test's run must leave
        // no process behind; its option after the others shows that none swallowed it.
        out << "@\"" << browser.string() << "\" %* --exit-after=3000\r\n";
    }
    const std::filesystem::path marker = folder.Path() / L"marker.txt";
    const std::wstring stamp = Stamp();
    // Built by append: GCC 12 warns (-Wrestrict, a false alarm) on a literal + a string.
    std::u16string url = u"https://example.com/?s=";
    url.append(win32::FromWide(stamp))
        .append(u"&calc|x^<y>(z)&echo x>")
        .append(win32::FromWide(marker.wstring()));
    const LaunchOptions options{.profile = u"a&calc", .extraArguments = u"--x=a&calc \"b c\""};
    win32::Win32Desktop desktop;
    ASSERT_TRUE(
        ShellSucceeded(StartPlanned(desktop, 0,
                                    PlanBrowserStart(win32::FromWide(batch.wstring()), options, url,
                                                     InheritedEnvironment(desktop)))));

    const auto launch = WaitForLaunchRecord(LaunchLogOf(browser), CommandLineHolds(stamp), 20s);
    ASSERT_TRUE(launch.has_value());
    ASSERT_EQ(launch->args.size(), 5u) << WideToUtf8(launch->commandLine);
    EXPECT_EQ(launch->args[1], L"--x=a&calc");
    EXPECT_EQ(launch->args[2], L"b c");
    EXPECT_EQ(win32::FromWide(launch->args[3]), url);
    EXPECT_EQ(launch->args[4], L"--exit-after=3000");
    EXPECT_FALSE(std::filesystem::exists(marker));
    for (const DWORD process : ProcessesRunning(browser)) TerminateProcessById(process);
}

// The real CommandLineToArgvW reads the options and the address as the portable rules say: each
// option argument whole, free arguments as the typed text alone means them, the address last.
TEST(LaunchCommand, RealArgvReadsEveryOptionWholeAndTheAddressLast) {
    const std::u16string url = u"https://example.com/?q=\"a b\"&x=\\";
    const struct {
        BrowserFamily family;
        LaunchOptions options;
    } cases[] = {
        {BrowserFamily::Chromium, {.profile = u"仕事 \"A\" 用\\", .privateWindow = true}},
        {BrowserFamily::Edge, {.profile = u"Profile 2", .privateWindow = true}},
        {BrowserFamily::Firefox, {.profile = u"\"quoted\" name", .privateWindow = true}},
        {BrowserFamily::Other, {.extraArguments = u"-a \"b c\" d\\\"e \"\" \"open end"}},
    };
    for (const auto& c : cases) {
        const std::wstring line =
            L"\"C:\\B\\browser.exe\" " + win32::ToWide(BrowserParameters(c.family, c.options, url));
        int count = 0;
        LPWSTR* argv = ::CommandLineToArgvW(line.c_str(), &count);
        ASSERT_NE(argv, nullptr);
        std::vector<std::u16string> read;
        for (int i = 1; i < count; ++i) read.push_back(win32::FromWide(argv[i]));
        ::LocalFree(argv);
        std::vector<std::u16string> expected = LaunchOptionArguments(c.family, c.options);
        expected.push_back(u"https://example.com/?q=%22a b%22&x=\\");
        EXPECT_EQ(read, expected) << WideToUtf8(line);
    }
}

// The free arguments are split as the real CommandLineToArgvW splits them, on a million texts of
// the characters its rules are about (a fixed seed: every run the same texts).
TEST(LaunchCommand, FreeArgumentsSplitLikeTheRealCommandLineToArgvW) {
    CommandLineTexts texts(12345, L"\"\"\\ \tab");
    int differences = 0;
    for (int run = 0; run < 1000000 && differences < 5; ++run) {
        const std::wstring text = texts.Next(0, 13);
        // A program name first: CommandLineToArgvW reads it by rules of its own.
        const std::optional<std::vector<std::u16string>> real = RealArguments(L"x.exe " + text);
        ASSERT_TRUE(real.has_value());
        const std::vector<std::u16string> ours = SplitCommandLineArguments(win32::FromWide(text));
        if (ours != *real) {
            ++differences;
            ADD_FAILURE() << "split unlike CommandLineToArgvW: [" << WideToUtf8(text) << "]";
        }
    }
    EXPECT_EQ(differences, 0);
}

struct EdgeCase {
    const char* name;
    // {stamp}, {marker} and {variable} (a variable this run defines) are put in per run.
    std::wstring url;
    std::wstring address;  // what the handler must receive after "microsoft-edge:"
};

void PrintTo(const EdgeCase& edgeCase, std::ostream* out) {
    *out << edgeCase.name;
}

struct RunNames {
    std::wstring stamp = Stamp();
    std::filesystem::path marker = L"C:\\quillmere-test\\marker-" + stamp + L".txt";
    // Defined in this process only for the run, so the started processes inherit it; its value
    // would show in the address, or run, if anything expanded it.
    std::wstring variable = L"QMTEST_" + stamp;
    std::wstring Fill(std::wstring text) const {
        for (const auto& [key, value] : {std::pair{std::wstring(L"{stamp}"), stamp},
                                         std::pair{std::wstring(L"{marker}"), marker.wstring()},
                                         std::pair{std::wstring(L"{variable}"), variable}}) {
            for (std::size_t at; (at = text.find(key)) != std::wstring::npos;) {
                text.replace(at, key.size(), value);
            }
        }
        return text;
    }
};

// What the handler is started with for a URL carrying `stamp`, and whether the marker appeared.
void ExpectAddressArrivesAndNothingRuns(const RunNames& names, const std::wstring& address) {
    const auto record = WaitForLaunchRecord(kEdgeLog, CommandLineHolds(names.stamp), 20s);
    ASSERT_TRUE(record.has_value());
    // The handler is registered as `"%1"`, so the raw line shows the address as start gave it,
    // also when it ends in a backslash (which the handler's own argv would read as an escape).
    const std::wstring expected = L" \"microsoft-edge:" + address + L"\"";
    EXPECT_TRUE(record->commandLine.ends_with(expected))
        << WideToUtf8(record->commandLine) << "\nexpected the end:" << WideToUtf8(expected);
    // A command hidden in the URL would have run by now or a moment later.
    EXPECT_FALSE(WaitUntil([&] { return std::filesystem::exists(names.marker); }, 2s))
        << WideToUtf8(names.marker.wstring());
}

class EdgeThroughItsScheme : public ::testing::TestWithParam<EdgeCase> {};

// The program's own road: the Edge marker's plan carried out through the real shell, which hands
// "microsoft-edge:" + the address to the scheme's handler. No command processor reads it, and a
// variable of the session that the address names is never put into it.
TEST_P(EdgeThroughItsScheme, HandlerGetsTheWholeUrlAndNothingHiddenRuns) {
    if (!RunningUnderWine()) GTEST_SKIP() << "the test handler is registered in the Wine prefix";
    const RunNames names;
    const ScopedEnvironmentVariable variable(
        names.variable, L"INJECTED\"&echo x> " + names.marker.wstring() + L"&rem ");
    win32::Win32Desktop desktop;
    const std::wstring url = names.Fill(GetParam().url);
    ASSERT_GT(StartPlanned(desktop, 0,
                           PlanBrowserStart(kEdgeMarker, {}, win32::FromWide(url),
                                            InheritedEnvironment(desktop))),
              32);
    ExpectAddressArrivesAndNothingRuns(names, names.Fill(GetParam().address));
}

INSTANTIATE_TEST_SUITE_P(
    Urls, EdgeThroughItsScheme,
    ::testing::Values(
        EdgeCase{"QuotesSeparatorsAndTrailingBackslash",
                 L"https://example.com/検索?q=\"x\"&cmd /c echo x> {marker}&s={stamp}|a^b<c>(d)!e "
                 L"日本語\\",
                 L"https://example.com/検索?q=%22x%22&cmd%20/c%20echo%20x>%20{marker}&s={stamp}"
                 L"|a^b<c>(d)!e%20日本語\\"},
        // Wine's shell expands environment strings in the handler's command: each stray '%'
        // arrives as %25, so no name is left for it to expand.
        EdgeCase{"EnvironmentVariables",
                 L"https://example.com/?p=%PATH%&u=%USERNAME%&a=%APPDATA%&t=%{variable}%"
                 L"&w=%windir%&s={stamp}",
                 L"https://example.com/?p=%25PATH%25&u=%25USERNAME%25&a=%25APPDATA%25"
                 L"&t=%25{variable}%25&w=%25windir%25&s={stamp}"},
        // %DA and %CD are escapes and stay.
        EdgeCase{"CmdVariablesDelayedExpansionAndDoublePercent",
                 L"https://example.com/?d=%DATE%&c=%CD%&e=!CD!&v=!{variable}!"
                 L"&pp=%%&p3=%PATH:~0,3%&s={stamp}",
                 L"https://example.com/?d=%DATE%25&c=%CD%25&e=!CD!&v=!{variable}!"
                 L"&pp=%25%25&p3=%25PATH:~0,3%25&s={stamp}"},
        // The handler's command is `"%1"`: nothing in the address is read as a placeholder.
        EdgeCase{"HandlerPlaceholders", L"https://example.com/?a=%1A%1&b=%L%*&c=%~1&s={stamp}",
                 L"https://example.com/?a=%1A%251&b=%25L%25*&c=%25~1&s={stamp}"},
        EdgeCase{"LineBreaksAndTabs",
                 L"https://example.com/?s={stamp}\r\n&cmd /c echo x> {marker}\t&",
                 L"https://example.com/?s={stamp}%0D%0A&cmd%20/c%20echo%20x>%20{marker}%09&"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmere::testing
