#pragma once

// Models of how Windows reads a command line, for checking the launch command lines against
// hostile URLs: CommandLineToArgvW's argument rules, and how a protocol handler's command takes
// the address the shell opens. Shared by the unit tests and the launch-command fuzzer. They
// follow the documented behaviour and lean to the cautious side.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::models {

inline bool IsArgvBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// One argument by the rules shared by CommandLineToArgvW and the C runtime: 2n backslashes
// before a quote give n and the quote toggles quoting, 2n+1 give n and a literal quote, other
// backslashes are literal, and "" inside quotes is a literal quote. Starts at `pos` (not a
// blank) and leaves it after the argument.
inline std::u16string ParseArgvArgument(std::u16string_view line, std::size_t& pos) {
    std::u16string arg;
    bool quoted = false;
    while (pos < line.size()) {
        const char16_t c = line[pos];
        if (IsArgvBlank(c) && !quoted) break;
        if (c == u'\\') {
            std::size_t count = 0;
            while (pos < line.size() && line[pos] == u'\\') ++count, ++pos;
            if (pos < line.size() && line[pos] == u'"') {
                arg.append(count / 2, u'\\');
                if (count % 2 == 1) arg += u'"', ++pos;
            } else {
                arg.append(count, u'\\');
            }
        } else if (c == u'"') {
            if (quoted && pos + 1 < line.size() && line[pos + 1] == u'"') {
                arg += u'"';
                pos += 2;
            } else {
                quoted = !quoted;
                ++pos;
            }
        } else {
            arg += c;
            ++pos;
        }
    }
    return arg;
}

// CommandLineToArgvW: the program name (argv[0]) runs to the next quote when it starts with one,
// else to the first blank, with no backslash rules; the rest are arguments as above.
inline std::vector<std::u16string> CommandLineToArgv(std::u16string_view line) {
    std::vector<std::u16string> args;
    std::size_t pos = 0;
    if (!line.empty() && line[0] == u'"') {
        const std::size_t close = line.find(u'"', 1);
        const std::size_t end = close == std::u16string_view::npos ? line.size() : close;
        args.emplace_back(line.substr(1, end - 1));
        pos = end == line.size() ? end : end + 1;
    } else {
        while (pos < line.size() && !IsArgvBlank(line[pos])) ++pos;
        args.emplace_back(line.substr(0, pos));
    }
    while (true) {
        while (pos < line.size() && IsArgvBlank(line[pos])) ++pos;
        if (pos >= line.size()) break;
        args.push_back(ParseArgvArgument(line, pos));
    }
    return args;
}

// ---- What may differ --------------------------------------------------------------------------

// Characters a browser's URL parser percent-encodes itself (C0 controls, space, '"', DEL) or
// drops (tab, CR, LF): sending them as %XX does not change what the address names.
inline bool MayBePercentEncoded(char16_t c) {
    return c <= u' ' || c == u'"' || c == u'\x7F';
}

inline int HexValue(char16_t h) {
    if (h >= u'0' && h <= u'9') return h - u'0';
    if (h >= u'A' && h <= u'F') return h - u'A' + 10;
    if (h >= u'a' && h <= u'f') return h - u'a' + 10;
    return -1;
}

// A '%' of the URL that begins no %XX escape, which a browser reads as it reads %25.
inline bool IsStrayPercent(std::u16string_view url, std::size_t at) {
    return url[at] == u'%' &&
           !(at + 2 < url.size() && HexValue(url[at + 1]) >= 0 && HexValue(url[at + 2]) >= 0);
}

// Whether `received` is `url` with some of the characters above, and some stray '%', written as
// %XX.
inline bool SameUpToAllowedEncodings(std::u16string_view url, std::u16string_view received) {
    std::size_t j = 0;
    for (std::size_t i = 0; i < url.size(); ++i) {
        const char16_t c = url[i];
        const bool mayBeEncoded = MayBePercentEncoded(c) || IsStrayPercent(url, i);
        if (j < received.size() && received[j] == c &&
            !(c == u'%' && mayBeEncoded && received.substr(j, 3) == u"%25")) {
            ++j;
            continue;
        }
        if (!mayBeEncoded || j + 3 > received.size() || received[j] != u'%') return false;
        const int high = HexValue(received[j + 1]);
        const int low = HexValue(received[j + 2]);
        if (high < 0 || low < 0 || high * 16 + low != c) return false;
        j += 3;
    }
    return j == received.size();
}

// ---- The checks ------------------------------------------------------------------------------

// Empty when the browser's command line `"<exe>" <argument>` gives the browser exactly one
// argument, the URL with each '"' as %22; otherwise what went wrong.
inline std::string BrowserArgumentFault(std::u16string_view url, std::u16string_view argument) {
    const std::vector<std::u16string> argv =
        CommandLineToArgv(u"\"C:\\Browser\\browser.exe\" " + std::u16string(argument));
    if (argv.size() != 2)
        return "the browser sees " + std::to_string(argv.size() - 1) + " arguments";
    std::u16string expected;
    for (const char16_t c : url) {
        if (c == u'"') {
            expected += u"%22";
        } else {
            expected += c;
        }
    }
    if (argv[1] != expected) return "the browser's argument differs from the URL";
    return {};
}

// Empty when the shell's open of `address` reaches a protocol handler as `scheme` + the URL
// (allowed encodings aside), as one argument, both for a handler registered as `"handler" "%1"`
// and for one that takes the rest of its line (Edge's `--single-argument %1`). The shell expands
// nothing in it.
inline std::string EdgeAddressFault(std::u16string_view url, std::u16string_view scheme,
                                    std::u16string_view address) {
    if (!address.starts_with(scheme)) return "the address lost its scheme";
    if (!SameUpToAllowedEncodings(url, address.substr(scheme.size())))
        return "the address differs from the URL";
    std::u16string quoted = u"\"C:\\handler.exe\" \"";
    quoted.append(address).append(u"\"");
    const std::vector<std::u16string> argv = CommandLineToArgv(quoted);
    // A backslash that ends the address escapes the closing quote for a handler's argv, but the
    // shell hands the raw line on and the address is still its end; a browser reads the line.
    const bool trailingBackslash = address.ends_with(u'\\');
    if (argv.size() != 2) return "a quoted handler gets more or fewer than one argument";
    if (!trailingBackslash && argv[1] != address) return "a quoted handler gets another address";
    for (std::size_t i = 0; i < address.size(); ++i) {
        const char16_t c = address[i];
        if (c <= u' ' || c == u'"' || c == u'\x7F')
            return "the rest of the line holds what ends an argument";
        // Wine's shell expands environment strings in the handler's command.
        if (IsStrayPercent(address, i)) return "a stray '%' is left for the shell to expand";
    }
    return {};
}

}  // namespace quillmere::models
