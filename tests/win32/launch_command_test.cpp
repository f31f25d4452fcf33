// The launch command lines against the real shell and the real cmd.exe: a hostile URL reaches
// the browser, and the Edge app's handler, as one address, and nothing hidden in it runs.

#include <gtest/gtest.h>
#include <windows.h>
// shellapi.h needs the types windows.h defines.
#include <shellapi.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "core/launch_command.h"
#include "driver.h"
#include "platform/win32/wide.h"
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

struct EdgeCase {
    const char* name;
    // {stamp} and {marker} are put in per run.
    std::wstring url;
    std::wstring address;  // what the handler must receive after "microsoft-edge:"
};

void PrintTo(const EdgeCase& edgeCase, std::ostream* out) {
    *out << edgeCase.name;
}

std::wstring Fill(std::wstring text, const std::wstring& stamp, const std::wstring& marker) {
    for (const auto& [key, value] : {std::pair{std::wstring(L"{stamp}"), stamp},
                                     std::pair{std::wstring(L"{marker}"), marker}}) {
        for (std::size_t at; (at = text.find(key)) != std::wstring::npos;) {
            text.replace(at, key.size(), value);
        }
    }
    return text;
}

class EdgeThroughCmd : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeThroughCmd, HandlerGetsTheWholeUrlAndNothingHiddenRuns) {
    if (!RunningUnderWine()) GTEST_SKIP() << "the test handler is registered in the Wine prefix";
    const std::wstring stamp = Stamp();
    const std::filesystem::path marker = L"C:\\quillmere-test\\marker-" + stamp + L".txt";
    const std::wstring url = Fill(GetParam().url, stamp, marker.wstring());
    const EdgeLaunch launch = EdgeStartParameters(win32::FromWide(url));
    std::intptr_t result = 0;
    {
        ScopedEnvironmentVariable variable(win32::ToWide(launch.environmentName),
                                           win32::ToWide(launch.environmentValue));
        result = reinterpret_cast<std::intptr_t>(
            ::ShellExecuteW(nullptr, L"open", L"cmd.exe", win32::ToWide(launch.parameters).c_str(),
                            nullptr, SW_SHOWNORMAL));
    }
    ASSERT_GT(result, 32);

    const auto record = WaitForLaunchRecord(kEdgeLog, CommandLineHolds(stamp), 20s);
    ASSERT_TRUE(record.has_value());
    // The handler is registered as `"%1"`, so the raw line shows the address as start gave it,
    // also when it ends in a backslash (which the handler's own argv would read as an escape).
    const std::wstring expected =
        L" \"microsoft-edge:" + Fill(GetParam().address, stamp, marker.wstring()) + L"\"";
    EXPECT_TRUE(record->commandLine.ends_with(expected))
        << WideToUtf8(record->commandLine) << "\nexpected the end:" << WideToUtf8(expected);
    // A command hidden in the URL would have run by now or a moment later.
    EXPECT_FALSE(WaitUntil([&] { return std::filesystem::exists(marker); }, 2s))
        << WideToUtf8(marker.wstring());
}

INSTANTIATE_TEST_SUITE_P(
    Urls, EdgeThroughCmd,
    ::testing::Values(
        EdgeCase{"QuotesSeparatorsAndTrailingBackslash",
                 L"https://example.com/検索?q=\"x\"&cmd /c echo x> {marker}&s={stamp}|a^b<c>(d)!e "
                 L"日本語\\",
                 L"https://example.com/検索?q=%22x%22&cmd%20/c%20echo%20x>%20{marker}&s={stamp}"
                 L"|a^b<c>(d)!e%20日本語\\"},
        EdgeCase{"VariableReferences",
                 L"https://example.com/?d=%DATE%&c=%CD%&p=%PATH:~0,3%&e=!CD!&s={stamp}"
                 L"&x=%25COMSPEC%&y=!QUILLMERE_URL!\"&%COMSPEC% /c echo x> {marker}&\"",
                 L"https://example.com/?d=%DATE%&c=%CD%&p=%PATH:~0,3%&e=!CD!&s={stamp}"
                 L"&x=%25COMSPEC%&y=!QUILLMERE_URL!%22&%COMSPEC%%20/c%20echo%20x>%20{marker}&%22"},
        EdgeCase{"LineBreaksAndTabs",
                 L"https://example.com/?s={stamp}\r\n&cmd /c echo x> {marker}\t&",
                 L"https://example.com/?s={stamp}%0D%0A&cmd%20/c%20echo%20x>%20{marker}%09&"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmere::testing
