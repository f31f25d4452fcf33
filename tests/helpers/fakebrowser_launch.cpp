/*
 * Turns a raw command line into an argument list and Options, and builds the record of a start and
 * appends it to a log. CommandLineArguments and ModulePath supply what ParseOptions takes, and the
 * logPath it settles on is the base from which DragLogPath and ClickLogPath derive theirs.
 * LaunchRecordText formats the same arguments for AppendToLog. The functions keep no state between
 * calls.
 */
#include "fakebrowser_launch.h"

#include <windows.h>
// shellapi.h needs the types windows.h defines.
#include <shellapi.h>

#include <cwchar>
#include <memory>

#include "driver.h"
#include "platform/win32/scoped_win.h"

namespace quillmere::testing::fakebrowser {
namespace {

// An option that takes a value ends in "=" and is matched as a prefix; the others must match the
// whole argument. The "=" also keeps --link= from matching --link-title=.
constexpr std::wstring_view kTitleOption = L"--title=";
constexpr std::wstring_view kLogOption = L"--log=";
constexpr std::wstring_view kExitAfterOption = L"--exit-after=";
constexpr std::wstring_view kNoBigIconOption = L"--no-big-icon";
constexpr std::wstring_view kHangOption = L"--hang-after-show";
constexpr std::wstring_view kLinkOption = L"--link=";
constexpr std::wstring_view kLinkTitleOption = L"--link-title=";
constexpr std::wstring_view kHandBackOption = L"--hand-back";

// Takes plain digits only, so a sign, a space or a unit such as "5s" gives nullopt. Nine digits at
// most keep the value at 999999999 or less, which a 32-bit unsigned holds without overflow. "250"
// builds up as 2, 25, 250.
std::optional<unsigned> ParseMilliseconds(std::wstring_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    unsigned value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - L'0');
    }
    return value;
}

// Returns false when arg is not one of the options, so it may be the address.
bool ApplyOption(std::wstring_view arg, Options& options) {
    if (arg.starts_with(kTitleOption)) {
        options.title = arg.substr(kTitleOption.size());
    } else if (arg.starts_with(kLogOption)) {
        options.logPath = std::filesystem::path(arg.substr(kLogOption.size()));
    } else if (arg.starts_with(kExitAfterOption)) {
        // A malformed number clears any value set by an earlier --exit-after=, because the last
        // occurrence wins.
        options.exitAfterMs = ParseMilliseconds(arg.substr(kExitAfterOption.size()));
    } else if (arg == kNoBigIconOption) {
        options.noBigIcon = true;
    } else if (arg == kHangOption) {
        options.hangAfterShow = true;
    } else if (arg == kHandBackOption) {
        options.handBack = true;
    } else if (arg.starts_with(kLinkOption)) {
        options.link = arg.substr(kLinkOption.size());
    } else if (arg.starts_with(kLinkTitleOption)) {
        options.linkTitle = arg.substr(kLinkTitleOption.size());
    } else if (arg.starts_with(L"--")) {
        // A switch of the browser it stands for (--profile-directory=, --incognito): logged with
        // the rest, never taken for the address.
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::filesystem::path DefaultLogPath(const std::filesystem::path& exePath) {
    std::filesystem::path log = exePath;
    // The comparison ignores case, so browserA.EXE gives browserA.log. Other extensions are kept:
    // tool.1 becomes tool.1.log, not tool.log.
    if (_wcsicmp(log.extension().c_str(), L".exe") == 0) return log.replace_extension(L".log");
    return log += L".log";
}

Options ParseOptions(const std::vector<std::wstring>& args, const std::filesystem::path& exePath) {
    Options options;
    // A flag is needed because address already holds a default, and an empty argument also counts
    // as the address. Later non-option arguments are ignored.
    bool haveAddress = false;
    for (size_t i = 1; i < args.size(); ++i) {
        if (ApplyOption(args[i], options)) continue;
        if (!haveAddress) {
            options.address = args[i];
            haveAddress = true;
        }
    }
    // Filled in after the loop so that --log= works in any position; an empty --log= gets the
    // default too.
    if (options.logPath.empty()) options.logPath = DefaultLogPath(exePath);
    return options;
}

std::filesystem::path DragLogPath(const std::filesystem::path& logPath) {
    std::filesystem::path drags = logPath;
    // Appends to the full name and keeps its extension: browserA.log gives browserA.log.drags.
    return drags += L".drags";
}

std::filesystem::path ClickLogPath(const std::filesystem::path& logPath) {
    std::filesystem::path clicks = logPath;
    return clicks += L".clicks";
}

std::wstring ProgramName(const std::filesystem::path& exePath) {
    return exePath.stem().wstring();
}

std::wstring WindowTitle(const Options& options, const std::filesystem::path& exePath) {
    if (!options.title.empty()) return options.title;
    return ProgramName(exePath) + L" - " + options.address;
}

std::wstring ArgumentsText(const std::vector<std::wstring>& args) {
    // Covers both an empty list and one that holds only the program.
    if (args.size() < 2) return L"(none)";
    std::wstring text;
    for (size_t i = 1; i < args.size(); ++i) {
        // An empty argument is quoted as well, otherwise it would show as a blank line.
        const bool quoted = args[i].empty() || args[i].find_first_of(L" \t") != std::wstring::npos;
        if (i > 1) text += L"\n";
        text += quoted ? L"\"" + args[i] + L"\"" : args[i];
    }
    return text;
}

std::string LaunchRecordText(std::wstring_view rawCommandLine,
                             const std::vector<std::wstring>& args) {
    std::string text = "[start]\r\ncmdline=" + WideToUtf8(rawCommandLine) + "\r\n";
    // The count includes the program, so one address after it gives argc=2 with arg0 and arg1.
    text += "argc=" + std::to_string(args.size()) + "\r\n";
    for (size_t i = 0; i < args.size(); ++i) {
        text += "arg" + std::to_string(i) + "=" + WideToUtf8(args[i]) + "\r\n";
    }
    text += "[end]\r\n";
    return text;
}

bool AppendToLog(const std::filesystem::path& logPath, const std::string& text) {
    // Append access without general write access makes each write land at the current end of the
    // file, even if another process has extended it since the open. OPEN_ALWAYS creates the log on
    // first use.
    win32::UniqueFileHandle file(CreateFileW(logPath.c_str(), FILE_APPEND_DATA,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                             nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    // A short write counts as a failure.
    return WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
}

std::vector<std::wstring> CommandLineArguments(const wchar_t* commandLine) {
    int count = 0;
    // The pointer array and its strings are one block, released by a single LocalFree, so the
    // strings are copied into the vector before argv goes out of scope.
    std::unique_ptr<wchar_t*, decltype(&LocalFree)> argv(CommandLineToArgvW(commandLine, &count),
                                                         &LocalFree);
    if (!argv) return {};
    return std::vector<std::wstring>(argv.get(), argv.get() + count);
}

std::filesystem::path ModulePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        // A truncated path returns the full buffer size, so only a smaller length proves that it
        // fitted. Otherwise the buffer doubles, from 260 to 520 and so on, and the call is
        // repeated.
        if (length < buffer.size()) {
            // Cuts the unused null characters, which would otherwise become part of the path.
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace quillmere::testing::fakebrowser
