#pragma once

// Models of how Windows reads a command line, for checking the launch command lines against
// hostile URLs: CommandLineToArgvW's argument rules, cmd.exe's parsing phases (a batch file runs
// through it) and its expansion of environment strings, and how a protocol handler's command
// takes the address the shell opens. Shared by the unit tests and the launch-command fuzzer.
// They follow the documented behaviour and lean to the cautious side: where cmd might treat a
// character as syntax, the model reports it.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::models {

inline bool IsArgvBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// One argument by the rules shared by CommandLineToArgvW and the C runtime: 2n backslashes
// before a quote give n and the quote toggles quoting, 2n+1 give n and a literal quote, other
// backslashes are literal, and "" inside quotes is a literal quote that ends the quoting (the
// newer C runtimes stay inside; CommandLineToArgvW does not). Starts at `pos` (not a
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
                quoted = false;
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

// ---- cmd.exe -------------------------------------------------------------------------------

inline char16_t FoldAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

inline std::u16string FoldName(std::u16string_view name) {
    std::u16string folded(name);
    for (char16_t& c : folded) c = FoldAscii(c);
    return folded;
}

// The value an attacker would hope a reference expands to: it carries syntax of its own, so an
// expansion shows up either as a changed address or as a second command.
inline std::u16string InjectedValue(std::u16string_view name) {
    return u"INJECTED(" + std::u16string(name) + u")\"&echo pwned>marker.txt&rem ";
}

// Variable names compare without case, as cmd's do. Besides the variables set one by one, an
// environment may define every name a text spells between two of a marker character, and such
// a name's part before a ':' (where cmd's %NAME:~1% and %NAME:a=b% forms look), each holding
// InjectedValue(name). Those are looked up in the text when asked for rather than listed in
// advance: a text with n markers spells n^2/2 names.
class Environment {
  public:
    void Set(std::u16string_view name, std::u16string value) {
        values_[FoldName(name)] = std::move(value);
    }
    // With `half`, only the names whose hash is odd count, the same ones on every run.
    void DefineSpelledNames(std::u16string_view text, std::u16string_view markers,
                            bool half = false) {
        spelled_.push_back({FoldName(text), std::u16string(markers), half});
    }
    const std::u16string* Find(std::u16string_view name) const {
        const std::u16string folded = FoldName(name);
        if (const auto it = values_.find(folded); it != values_.end()) return &it->second;
        if (folded.empty()) return nullptr;
        for (const Spelled& spelled : spelled_) {
            if (spelled.half && (Hash(folded) & 1) == 0) continue;
            if (!spelled.Spells(folded)) continue;
            return &injected_.try_emplace(folded, InjectedValue(name)).first->second;
        }
        return nullptr;
    }

  private:
    struct Spelled {
        std::u16string text;  // folded
        std::u16string markers;
        bool half;
        // Between two markers, or before a ':' in a name between two markers.
        bool Spells(std::u16string_view name) const {
            for (const char16_t marker : markers) {
                std::u16string between(1, marker);
                between.append(name).push_back(marker);
                if (text.find(between) != std::u16string::npos) return true;
                if (name.find(u':') != std::u16string_view::npos) continue;
                between.back() = u':';
                for (std::size_t at = text.find(between); at != std::u16string::npos;
                     at = text.find(between, at + 1)) {
                    if (text.find(marker, at + between.size()) != std::u16string::npos) return true;
                }
            }
            return false;
        }
    };
    static std::uint32_t Hash(std::u16string_view name) {
        std::uint32_t hash = 2166136261u;
        for (const char16_t c : name) hash = (hash ^ c) * 16777619u;
        return hash;
    }

    std::map<std::u16string, std::u16string> values_;
    std::vector<Spelled> spelled_;
    mutable std::map<std::u16string, std::u16string> injected_;  // keeps what Find points to
};

// An environment holding the usual suspects and every name the text could refer to: whatever
// lies between any two '%' or any two '!' of it, and the part of such a name before a ':'.
inline Environment AttackEnvironment(std::u16string_view text) {
    Environment env;
    for (const char16_t* name : {u"DATE", u"CD", u"PATH", u"COMSPEC", u"TIME", u"RANDOM",
                                 u"ERRORLEVEL", u"CMDCMDLINE", u"\"DATE\"^", u"ATTACK"}) {
        env.Set(name, InjectedValue(name));
    }
    env.DefineSpelledNames(text, u"%!");
    return env;
}

// The environment of a user's session as the shell would see it: the usual variables, a few
// whose names begin with two hex digits as a %XX escape does, and about half of the names the
// URL itself spells between two '%' (picked by a hash of the name, the same on every run), so
// that the same URL meets both defined and undefined neighbours.
inline Environment UserEnvironment(std::u16string_view url) {
    Environment env;
    for (const char16_t* name :
         {u"PATH", u"USERNAME", u"APPDATA", u"COMSPEC", u"TEMP", u"windir", u"USERPROFILE",
          u"ProgramFiles(x86)", u"DATE", u"CD", u"DEADBEEF", u"E6", u"41PATH"}) {
        env.Set(name, InjectedValue(name));
    }
    env.DefineSpelledNames(url, u"%", true);
    return env;
}

// What `cmd <parameters>` would run: the first word of the /c command and the argument text
// that command receives, or the reason the model refuses the line (a second command, a
// redirection, a block, a line break, a switch it does not know).
struct CmdRun {
    std::u16string refused;  // empty when the line is one plain command
    std::u16string command;
    std::u16string arguments;
};

// Phase 1 on a command line (not a batch file): %NAME% is replaced when NAME is defined (the
// value is not scanned again for '%'); otherwise the '%' stays and the scan resumes after it.
// This holds inside quotes too, and no caret can stop it, since carets are read later. The shell
// expands environment strings in start's target by the same model: it is the cautious reading
// of ExpandEnvironmentStrings (an unknown name's closing '%' may open the next name; Wine's
// start does resume there after "%%"), and the cmd forms %NAME:~n% and %NAME:a=b% count too.
inline std::u16string ExpandPercent(std::u16string_view line, const Environment& env) {
    std::u16string out;
    std::size_t pos = 0;
    while (pos < line.size()) {
        if (line[pos] != u'%') {
            out += line[pos++];
            continue;
        }
        const std::size_t close = line.find(u'%', pos + 1);
        if (close != std::u16string_view::npos && close > pos + 1) {
            std::u16string_view name = line.substr(pos + 1, close - pos - 1);
            const std::size_t colon = name.find(u':');
            if (colon != 0 && colon != std::u16string_view::npos) name = name.substr(0, colon);
            if (const std::u16string* value = env.Find(name)) {
                out += *value;
                pos = close + 1;
                continue;
            }
        }
        out += line[pos++];
    }
    return out;
}

// Phase 2: quotes toggle a quoted state in which nothing is special; outside it a caret makes
// the next character literal, and & | < > ( ) are command syntax. A line feed ends the command
// and a carriage return is dropped wherever they stand, so either is refused.
inline bool ReadSpecialCharacters(std::u16string_view line, std::u16string& out,
                                  std::u16string& refused) {
    bool quoted = false;
    for (std::size_t pos = 0; pos < line.size(); ++pos) {
        const char16_t c = line[pos];
        if (c == u'\r' || c == u'\n') {
            refused = u"line break";
            return false;
        }
        if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && c == u'^') {
            if (++pos == line.size()) {
                refused = u"caret at the end continues the line";
                return false;
            }
            if (line[pos] == u'\r' || line[pos] == u'\n') {
                refused = u"escaped line break";
                return false;
            }
            out += line[pos];
            continue;
        } else if (!quoted && std::u16string_view(u"&|<>()").find(c) != std::u16string_view::npos) {
            refused = u"command syntax outside quotes: " + std::u16string(1, c);
            return false;
        }
        out += c;
    }
    return true;
}

// Phase 5, with /v:on: in text holding a '!', a caret makes the next character literal and
// !NAME! is replaced by the value of NAME (nothing when undefined); a '!' without a partner is
// dropped. Values are inserted as they are and never scanned again.
inline std::u16string ExpandDelayed(std::u16string_view text, const Environment& env) {
    if (text.find(u'!') == std::u16string_view::npos) return std::u16string(text);
    std::u16string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char16_t c = text[pos];
        if (c == u'^') {
            if (pos + 1 < text.size()) out += text[pos + 1];
            pos += 2;
        } else if (c == u'!') {
            const std::size_t close = text.find(u'!', pos + 1);
            if (close == std::u16string_view::npos) {
                ++pos;
                continue;
            }
            if (const std::u16string* value = env.Find(text.substr(pos + 1, close - pos - 1))) {
                out += *value;
            }
            pos = close + 1;
        } else {
            out += c;
            ++pos;
        }
    }
    return out;
}

inline CmdRun RunCmd(std::u16string_view parameters, const Environment& env) {
    CmdRun run;
    // cmd's own switches come first; /c takes the rest of the line as the command.
    bool delayed = false;
    std::size_t pos = 0;
    std::optional<std::u16string_view> commandLine;
    while (pos < parameters.size()) {
        while (pos < parameters.size() && IsArgvBlank(parameters[pos])) ++pos;
        std::size_t end = pos;
        while (end < parameters.size() && !IsArgvBlank(parameters[end])) ++end;
        const std::u16string word = FoldName(parameters.substr(pos, end - pos));
        if (word == u"/C") {
            pos = end;
            while (pos < parameters.size() && IsArgvBlank(parameters[pos])) ++pos;
            commandLine = parameters.substr(pos);
            break;
        }
        if (word == u"/V:ON") {
            delayed = true;
        } else if (word == u"/V:OFF") {
            delayed = false;
        } else if (word != u"/D") {
            run.refused = u"unknown switch " + word;
            return run;
        }
        pos = end;
    }
    if (!commandLine) {
        run.refused = u"no /c";
        return run;
    }
    // With /c the line is kept whole when it does not start with a quote.
    if (!commandLine->empty() && commandLine->front() == u'"') {
        run.refused = u"a leading quote makes /c strip quotes";
        return run;
    }
    std::u16string line;
    if (!ReadSpecialCharacters(ExpandPercent(*commandLine, env), line, run.refused)) return run;
    std::size_t start = 0;
    while (start < line.size() && IsArgvBlank(line[start])) ++start;
    std::size_t end = start;
    while (end < line.size() && !IsArgvBlank(line[end]) && line[end] != u'"') ++end;
    run.command = line.substr(start, end - start);
    run.arguments = line.substr(end);
    if (delayed) {
        run.command = ExpandDelayed(run.command, env);
        run.arguments = ExpandDelayed(run.arguments, env);
    }
    return run;
}

// How start reads its arguments once cmd hands them over. Windows' start treats backslashes as
// literal; Wine's passes the text to start.exe, which reads it by the CommandLineToArgvW rules.
// A sound line gives the same result under both.
enum class StartBackslashes { Literal, ArgvEscapes };

struct StartCall {
    std::optional<std::u16string> title;  // the first argument when it is quoted
    std::u16string target;                // what start hands to ShellExecuteEx
    std::u16string parameters;            // the rest, unparsed
    bool hasOptions = false;              // a /switch before the target
};

inline StartCall ParseStart(std::u16string_view arguments, StartBackslashes rule) {
    StartCall call;
    std::size_t pos = 0;
    const auto skipBlanks = [&] {
        while (pos < arguments.size() && IsArgvBlank(arguments[pos])) ++pos;
    };
    skipBlanks();
    if (pos < arguments.size() && arguments[pos] == u'"') {
        const std::size_t close = arguments.find(u'"', pos + 1);
        const std::size_t end = close == std::u16string_view::npos ? arguments.size() : close;
        call.title = std::u16string(arguments.substr(pos + 1, end - pos - 1));
        pos = end == arguments.size() ? end : end + 1;
    }
    skipBlanks();
    while (pos < arguments.size() && arguments[pos] == u'/') {
        call.hasOptions = true;
        while (pos < arguments.size() && !IsArgvBlank(arguments[pos])) ++pos;
        skipBlanks();
    }
    if (rule == StartBackslashes::ArgvEscapes) {
        if (pos < arguments.size()) call.target = ParseArgvArgument(arguments, pos);
    } else {
        bool quoted = false;
        for (; pos < arguments.size(); ++pos) {
            const char16_t c = arguments[pos];
            if (IsArgvBlank(c) && !quoted) break;
            if (c == u'"') {
                quoted = !quoted;
            } else {
                call.target += c;
            }
        }
    }
    skipBlanks();
    call.parameters = arguments.substr(pos);
    return call;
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
