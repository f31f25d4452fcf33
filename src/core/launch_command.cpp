#include "core/launch_command.h"

namespace quillmere {

namespace {

constexpr std::u16string_view kEncodedQuote = u"%22";

// Characters that would end start's quoted argument or the command line itself. A browser's own
// URL parser percent-encodes these (C0 controls, space, '"', DEL) or drops them (tab, CR, LF),
// so sending them encoded does not change what the address names.
bool MustEncodeForStart(char16_t c) {
    return c <= u' ' || c == u'"' || c == u'\x7F';
}

void AppendPercentEncoded(std::u16string& out, char16_t c) {
    constexpr char16_t kHex[] = u"0123456789ABCDEF";
    out += u'%';
    out += kHex[(c >> 4) & 0xF];
    out += kHex[c & 0xF];
}

}  // namespace

bool IsHandOverUrl(std::u16string_view text) {
    return text.starts_with(u"http") || text.starts_with(u"file:");
}

std::u16string BrowserUrlArgument(std::u16string_view url) {
    std::u16string argument = u"\"";
    argument.reserve(url.size() + 8);
    for (const char16_t c : url) {
        if (c == u'"') {
            argument += kEncodedQuote;
        } else {
            argument += c;
        }
    }
    // Inside the argument a backslash is literal unless a quote follows; only the closing quote
    // does, so only the trailing run needs doubling.
    const std::size_t lastOther = url.find_last_not_of(u'\\');
    const std::size_t trailing =
        lastOther == std::u16string_view::npos ? url.size() : url.size() - lastOther - 1;
    argument.append(trailing, u'\\');
    argument += u'"';
    return argument;
}

EdgeLaunch EdgeStartParameters(std::u16string_view url) {
    // Why an environment variable and delayed expansion: cmd expands %NAME% in its first pass,
    // inside quotes too, and a URL's own '%' stays a '%' however it is encoded, so no spelling
    // of the URL on the command line is safe from a variable that happens to exist (a caret
    // before '%' is no help either: Wine's cmd then expands a variable named '"DATE"^').
    // With /v:on the command line holds only the fixed text below; !QUILLMERE_URL! is replaced
    // after cmd has split commands and found redirections, and the value is never scanned
    // again, so no character of it is syntax: not &|<>^() nor %VAR% nor !VAR!.
    //
    // Why the closing quote is left out: start parses its own arguments after the expansion,
    // and Windows' start treats backslashes as literal while Wine's (which hands the line to
    // start.exe) reads '\"' as an escaped quote. With nothing after the value, a trailing
    // backslash means the same to both; cmd and start both take an open quote to the end of
    // the line. The value holds no quote, space or control character (encoded below), so it
    // cannot end the argument.
    //
    // /d: no AutoRun command of the user's registry runs before ours.
    EdgeLaunch launch;
    launch.parameters =
        std::u16string(u"/d /v:on /c start \"\" \"") + kEdgeScheme + u'!' + kEdgeUrlVariable + u'!';
    launch.environmentName = kEdgeUrlVariable;
    launch.environmentValue.reserve(url.size());
    for (const char16_t c : url) {
        if (MustEncodeForStart(c)) {
            AppendPercentEncoded(launch.environmentValue, c);
        } else {
            launch.environmentValue += c;
        }
    }
    return launch;
}

}  // namespace quillmere
