#include "core/launch_options.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "core/browser_rules.h"

namespace quillmere {

namespace {

char16_t LowerAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool IsLetterOrDigit(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

struct FamilyWord {
    std::u16string_view word;
    BrowserFamily family;
};

// The names the browsers' own installers give their executables and folders, as ASCII words.
// "Edge" names Edge's folder; its executable is msedge.exe.
constexpr std::array<FamilyWord, 9> kSharedWords = {{
    {u"chrome", BrowserFamily::Chromium},
    {u"chromium", BrowserFamily::Chromium},
    {u"brave", BrowserFamily::Chromium},
    {u"vivaldi", BrowserFamily::Chromium},
    {u"opera", BrowserFamily::Chromium},
    {u"firefox", BrowserFamily::Firefox},
    {u"waterfox", BrowserFamily::Firefox},
    {u"librewolf", BrowserFamily::Firefox},
    {u"floorp", BrowserFamily::Firefox},
}};
// Kept out of the shared table because the right word depends on where it is found: with both in
// one list, C:\Tools\edge.exe would count as Edge.
constexpr FamilyWord kEdgeExecutable = {u"msedge", BrowserFamily::Edge};
constexpr FamilyWord kEdgeFolder = {u"edge", BrowserFamily::Edge};

// Only `word` is folded to lower case, so the entry it is compared with must already be lower
// case: one written "Chrome" would match nothing.
bool SameWordIgnoringCase(std::u16string_view word, std::u16string_view known) {
    if (word.size() != known.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (LowerAscii(word[i]) != known[i]) return false;
    return true;
}

std::optional<BrowserFamily> FamilyOfWord(std::u16string_view word, const FamilyWord& edge) {
    if (SameWordIgnoringCase(word, edge.word)) return edge.family;
    for (const FamilyWord& known : kSharedWords)
        if (SameWordIgnoringCase(word, known.word)) return known.family;
    return std::nullopt;
}

// A folder's name read word by word ("Mozilla Firefox", "Brave-Browser", "Opera GX").
std::optional<BrowserFamily> FamilyOfFolder(std::u16string_view name) {
    std::size_t start = 0;
    // Anything but an ASCII letter or digit ends a word, and the first known word decides. "Opera
    // GX" matches at "Opera"; "Chromebook Tools" gives "Chromebook" and "Tools", and neither is a
    // whole known word.
    while (start < name.size()) {
        while (start < name.size() && !IsLetterOrDigit(name[start])) ++start;
        std::size_t end = start;
        while (end < name.size() && IsLetterOrDigit(name[end])) ++end;
        if (end > start) {
            if (const std::optional<BrowserFamily> family =
                    FamilyOfWord(name.substr(start, end - start), kEdgeFolder))
                return family;
        }
        start = end;
    }
    return std::nullopt;
}

std::u16string_view WithoutExtension(std::u16string_view fileName) {
    const std::size_t dot = fileName.find_last_of(u'.');
    return dot == std::u16string_view::npos ? fileName : fileName.substr(0, dot);
}

bool EndsWithExeExtension(std::u16string_view fileName) {
    constexpr std::u16string_view kExe = u".exe";
    return fileName.size() > kExe.size() &&
           SameWordIgnoringCase(fileName.substr(fileName.size() - kExe.size()), kExe);
}

// An empty argument written bare would vanish from the line, so it needs quotes as much as one
// with a blank does. Backslashes alone do not, since they are literal when no quote follows.
bool NeedsQuotes(std::u16string_view argument) {
    return argument.empty() || argument.find_first_of(u" \t\"") != std::u16string_view::npos;
}

}  // namespace

BrowserFamily BrowserFamilyOf(std::u16string_view executable) {
    if (executable == kEdgeMarker) return BrowserFamily::Other;
    std::u16string_view rest = executable;
    const std::u16string_view fileName = FileNamePart(rest);
    // Only a program is a browser of a family: a batch file or a shortcut whose name says
    // "chrome" would be handed switches, and a batch file runs them through the command
    // processor.
    if (!EndsWithExeExtension(fileName)) return BrowserFamily::Other;
    if (const std::optional<BrowserFamily> family =
            FamilyOfWord(WithoutExtension(fileName), kEdgeExecutable))
        return *family;
    rest.remove_suffix(std::min(rest.size(), fileName.size() + 1));
    // Nearer folders first, and only the two nearest: farther up are the user's own folders,
    // whose names say nothing about the browser.
    for (int folder = 0; folder < 2 && !rest.empty(); ++folder) {
        const std::u16string_view name = FileNamePart(rest);
        if (const std::optional<BrowserFamily> family = FamilyOfFolder(name)) return *family;
        rest.remove_suffix(std::min(rest.size(), name.size() + 1));
    }
    return BrowserFamily::Other;
}

LaunchOptions EffectiveLaunchOptions(BrowserFamily family, const LaunchOptions& options) {
    // Fields the family does not read keep their defaults, so two results compare equal whatever
    // the slots hold there.
    LaunchOptions effective;
    if (family == BrowserFamily::Other) {
        effective.extraArguments = options.extraArguments;
    } else {
        effective.profile = options.profile;
        effective.privateWindow = options.privateWindow;
    }
    return effective;
}

bool SameLaunchTarget(std::u16string_view executableA, const LaunchOptions& optionsA,
                      std::u16string_view executableB, const LaunchOptions& optionsB) {
    if (!SamePathIgnoringCase(executableA, executableB)) return false;
    // The Edge app's road takes no options at all.
    if (executableA == kEdgeMarker) return true;
    const BrowserFamily family = BrowserFamilyOf(executableA);
    return EffectiveLaunchOptions(family, optionsA) == EffectiveLaunchOptions(family, optionsB);
}

std::vector<std::u16string> LaunchOptionArguments(BrowserFamily family,
                                                  const LaunchOptions& options) {
    // These are raw values without quotes. Whoever joins them into one line must quote each, or
    // "Profile 1" would be read as two arguments.
    std::vector<std::u16string> arguments;
    switch (family) {
        case BrowserFamily::Chromium:
        case BrowserFamily::Edge:
            if (!options.profile.empty())
                arguments.push_back(u"--profile-directory=" + options.profile);
            if (options.privateWindow)
                arguments.emplace_back(family == BrowserFamily::Edge ? u"--inprivate"
                                                                     : u"--incognito");
            break;
        case BrowserFamily::Firefox:
            if (!options.profile.empty()) {
                arguments.emplace_back(u"-P");
                arguments.push_back(options.profile);
            }
            // Last before the address: Firefox opens the address that follows in the window.
            if (options.privateWindow) arguments.emplace_back(u"-private-window");
            break;
        case BrowserFamily::Other:
            arguments = SplitCommandLineArguments(options.extraArguments);
            break;
    }
    return arguments;
}

OptionsField OptionsFieldOf(std::u16string_view executable) {
    // Must be tested before the family: BrowserFamilyOf gives Other for an empty path, which would
    // select the free arguments.
    if (executable.empty()) return OptionsField::Profile;
    if (executable == kEdgeMarker) return OptionsField::None;
    return BrowserFamilyOf(executable) == BrowserFamily::Other ? OptionsField::Arguments
                                                               : OptionsField::Profile;
}

std::vector<std::u16string> SplitCommandLineArguments(std::u16string_view text) {
    std::vector<std::u16string> arguments;
    std::size_t pos = 0;
    const auto blank = [&text](std::size_t at) { return text[at] == u' ' || text[at] == u'\t'; };
    while (true) {
        while (pos < text.size() && blank(pos)) ++pos;
        if (pos >= text.size()) break;
        std::u16string argument;
        bool quoted = false;
        while (pos < text.size() && (quoted || !blank(pos))) {
            const char16_t c = text[pos];
            if (c == u'\\') {
                std::size_t count = 0;
                while (pos < text.size() && text[pos] == u'\\') ++count, ++pos;
                // Backslashes are literal unless a quote follows: then each pair is one, and an
                // odd one makes the quote literal.
                const bool beforeQuote = pos < text.size() && text[pos] == u'"';
                argument.append(beforeQuote ? count / 2 : count, u'\\');
                if (beforeQuote && count % 2 == 1) argument += u'"', ++pos;
            } else if (c == u'"') {
                // Inside quotes, a doubled quote is one literal quote and ends the quoted
                // part, as CommandLineToArgvW reads it (unlike the newer C runtimes, which
                // stay inside).
                if (quoted && pos + 1 < text.size() && text[pos + 1] == u'"') {
                    argument += u'"';
                    pos += 2;
                    quoted = false;
                } else {
                    quoted = !quoted;
                    ++pos;
                }
            } else {
                argument += c;
                ++pos;
            }
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

std::u16string QuoteCommandLineArgument(std::u16string_view argument) {
    if (!NeedsQuotes(argument)) return std::u16string(argument);
    std::u16string quoted = u"\"";
    std::size_t backslashes = 0;
    for (const char16_t c : argument) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote itself escaped.
        quoted.append(c == u'"' ? backslashes * 2 + 1 : backslashes, u'\\');
        backslashes = 0;
        quoted += c;
    }
    // Before the closing quote, too.
    quoted.append(backslashes * 2, u'\\');
    quoted += u'"';
    return quoted;
}

}  // namespace quillmere
