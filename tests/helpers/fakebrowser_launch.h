#pragma once

// How the stand-in browser reads its command line and records each start in its log.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::testing::fakebrowser {

struct Options {
    std::wstring address = L"about:blank";
    std::wstring title;  // empty: "<exe stem> - <address>"
    std::filesystem::path logPath;
    bool noBigIcon = false;
    bool hangAfterShow = false;
    std::optional<unsigned> exitAfterMs;
    // Opens its address through the shell again once started, as a browser that passes links on
    // to the system's default does (--hand-back).
    bool handBack = false;
    // A link in the page that can be dragged out, as a browser offers one (--link=, --link-title=).
    std::wstring link;
    std::wstring linkTitle;
};

// args[0] is the program itself, as CommandLineToArgvW returns it; exePath is the module path,
// which names the default log beside the exe.
Options ParseOptions(const std::vector<std::wstring>& args, const std::filesystem::path& exePath);

// Beside the exe: browserA.exe logs to browserA.log (a name without .exe gets .log added).
std::filesystem::path DefaultLogPath(const std::filesystem::path& exePath);

// Where the fake browser notes how each drag of its link ended: "effect=<DROPEFFECT>" a line.
std::filesystem::path DragLogPath(const std::filesystem::path& logPath);
// Beside the start log: one line for every left press the window receives.
std::filesystem::path ClickLogPath(const std::filesystem::path& logPath);

// The exe stem, which tells renamed copies (browserA.exe, browserB.exe) apart.
std::wstring ProgramName(const std::filesystem::path& exePath);

std::wstring WindowTitle(const Options& options, const std::filesystem::path& exePath);

// The arguments after the program, one a line, each in the quotes it needed on the command line;
// "(none)" when there were none.
std::wstring ArgumentsText(const std::vector<std::wstring>& args);

// One "[start] ... [end]" block, UTF-8, each line ending in CRLF.
std::string LaunchRecordText(std::wstring_view rawCommandLine,
                             const std::vector<std::wstring>& args);

// Appends in one write, with sharing, so concurrent starts and readers never see half a block.
bool AppendToLog(const std::filesystem::path& logPath, const std::string& text);

std::vector<std::wstring> CommandLineArguments(const wchar_t* commandLine);
std::filesystem::path ModulePath();

}  // namespace quillmere::testing::fakebrowser
