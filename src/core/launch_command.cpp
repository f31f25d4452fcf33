#include "core/launch_command.h"

namespace quillmere {

namespace {

constexpr std::u16string_view kEncodedQuote = u"%22";

// Characters that would end the handler's quoted argument or its command line. A browser's own
// URL parser percent-encodes these (C0 controls, space, '"', DEL) or drops them (tab, CR, LF),
// so sending them encoded does not change what the address names.
bool MustEncodeForTheHandler(char16_t c) {
    return c <= u' ' || c == u'"' || c == u'\x7F';
}

bool IsHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

bool BeginsPercentEscape(std::u16string_view text, std::size_t at) {
    return at + 2 < text.size() && IsHexDigit(text[at + 1]) && IsHexDigit(text[at + 2]);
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

std::u16string BrowserParameters(BrowserFamily family, const LaunchOptions& options,
                                 std::u16string_view url) {
    std::u16string parameters;
    for (const std::u16string& argument : LaunchOptionArguments(family, options)) {
        if (!parameters.empty()) parameters += u' ';
        parameters += QuoteCommandLineArgument(argument);
    }
    if (url.empty()) return parameters;
    if (!parameters.empty()) parameters += u' ';
    return parameters + BrowserUrlArgument(url);
}

std::u16string EdgeAddress(std::u16string_view url) {
    // The shell hands the whole address to the scheme's handler as its one argument, in the
    // handler's own quotes: what could end that argument or the command line travels encoded.
    // No command processor reads it, so '&', '|' and the rest are only characters of the address.
    // Wine's shell expands environment strings in the handler's command all the same (%PATH%
    // arrived as the path), so a '%' that begins no %XX escape travels as %25, which a browser
    // reads as '%'.
    std::u16string address = kEdgeScheme;
    address.reserve(address.size() + url.size());
    for (std::size_t i = 0; i < url.size(); ++i) {
        const char16_t c = url[i];
        if (MustEncodeForTheHandler(c) || (c == u'%' && !BeginsPercentEscape(url, i))) {
            AppendPercentEncoded(address, c);
        } else {
            address += c;
        }
    }
    return address;
}

std::optional<std::u16string> ExpandableName(
    std::u16string_view address, const std::function<bool(std::u16string_view)>& isDefined) {
    return FirstDefinedReference(address, isDefined);
}

std::optional<std::u16string> FirstDefinedReference(
    std::u16string_view text, const std::function<bool(std::u16string_view)>& isDefined) {
    for (std::size_t open = text.find(u'%'); open != std::u16string_view::npos;) {
        const std::size_t close = text.find(u'%', open + 1);
        if (close == std::u16string_view::npos) break;
        // Each '%' may close one name and open the next: an expander that skips an unknown
        // name may resume at its closing '%' rather than after it.
        const std::u16string_view name = text.substr(open + 1, close - open - 1);
        const std::size_t colon = name.find(u':');
        if (!name.empty() && isDefined(name)) return std::u16string(name);
        if (colon != 0 && colon != std::u16string_view::npos && isDefined(name.substr(0, colon)))
            return std::u16string(name.substr(0, colon));
        open = close;
    }
    return std::nullopt;
}

bool FitsCommandLine(std::u16string_view executable, std::u16string_view parameters) {
    // "executable" parameters
    const std::size_t length =
        executable.size() + 2 + (parameters.empty() ? 0 : 1 + parameters.size());
    return length <= kMaxCommandLineUnits;
}

bool IsBatchFile(std::u16string_view executable) {
    std::u16string_view name = executable;
    while (!name.empty() && (name.back() == u'.' || name.back() == u' ')) name.remove_suffix(1);
    if (name.size() < 4) return false;
    std::u16string extension(name.substr(name.size() - 4));
    for (char16_t& c : extension)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return extension == u".bat" || extension == u".cmd";
}

std::optional<std::u16string> BatchFileParameters(const std::vector<std::u16string>& arguments) {
    // Inside quotes the command processor still ends the quote at a '"', ends the line at a
    // line break, expands %NAME% (and %1 in Wine's) and, with delayed expansion on in the user's
    // registry, !NAME!.
    const auto carriedUnchanged = [](std::u16string_view argument) {
        for (const char16_t c : argument)
            if (c == u'"' || c == u'!' || c == u'%' || c < u' ' || c == u'\x7F') return false;
        return true;
    };
    std::u16string parameters;
    for (const std::u16string& argument : arguments) {
        if (!carriedUnchanged(argument)) return std::nullopt;
        if (!parameters.empty()) parameters += u' ';
        parameters += u'"' + argument + u'"';
    }
    return parameters;
}

std::vector<std::u16string> BatchFileArguments(const LaunchOptions& options,
                                               std::u16string_view url) {
    std::vector<std::u16string> arguments = SplitCommandLineArguments(options.extraArguments);
    if (!url.empty()) {
        std::u16string address;
        address.reserve(url.size());
        for (const char16_t c : url) {
            if (c == u'"')
                address += kEncodedQuote;
            else
                address += c;
        }
        arguments.push_back(std::move(address));
    }
    return arguments;
}

}  // namespace quillmere
