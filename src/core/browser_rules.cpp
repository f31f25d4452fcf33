/*
 * Rules for naming and recognising browser programs from their paths, and for the texts shown
 * beside them. They work on the characters alone and never look at the disk. Display names and the
 * shell check both start from FileNamePart; names are matched with exact case, except through
 * SamePathIgnoringCase, which folds only A to Z.
 */
#include "core/browser_rules.h"

#include <array>
#include <utility>

#include "core/texts.h"
#include "core/utf16.h"

namespace quillmere {

std::u16string GetBrowserDisplayName(std::u16string_view executable) {
    std::u16string_view base = FileNamePart(executable);
    // Only the last extension goes: "my.browser.exe" becomes "my.browser".
    if (const std::size_t dot = base.find_last_of(u'.'); dot != std::u16string_view::npos)
        base = base.substr(0, dot);

    static constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 4> kKnown = {{
        {u"firefox", u"Mozilla Firefox"},
        {u"chrome", u"Google Chrome"},
        {u"iexplore", u""},  // named in the UI language below
        {u"opera", u"Opera"},
    }};
    // The match is exact, so "chrome.exe" becomes "Google Chrome" while "Chrome.exe" falls through
    // and shows as "Chrome".
    for (const auto& [file, name] : kKnown) {
        if (base == file)
            return name.empty() ? Text(TextId::InternetExplorerName) : std::u16string(name);
    }
    return std::u16string(base);
}

std::u16string WithoutInvisibleFormatting(std::u16string_view title) {
    // Covers zero-width characters, direction marks, embeddings, overrides and isolates, which can
    // reorder or hide text in a title. None is a surrogate, so pairs pass through whole.
    const auto invisible = [](char16_t c) {
        return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || c == 0x2060 ||
               (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
    };
    std::u16string visible;
    visible.reserve(title.size());
    for (const char16_t c : title)
        if (!invisible(c)) visible += c;
    return visible;
}

bool IsEdgeLauncher(std::u16string_view executable) {
    constexpr std::u16string_view kLauncher = u"LaunchWinApp.exe";
    // The length test comes first because the subtraction would wrap for a shorter path and substr
    // would throw.
    return executable.size() >= kLauncher.size() &&
           executable.substr(executable.size() - kLauncher.size()) == kLauncher;
}

std::u16string_view FileNamePart(std::u16string_view path) {
    const std::size_t separator = path.find_last_of(u"\\/");
    // A path that ends in a separator gives an empty name.
    return separator == std::u16string_view::npos ? path : path.substr(separator + 1);
}

bool SamePathIgnoringCase(std::u16string_view a, std::u16string_view b) {
    const auto lower = [](char16_t c) {
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

bool IsShellExecutable(std::u16string_view path) {
    return SamePathIgnoringCase(FileNamePart(path), u"explorer.exe");
}

// Slots count from zero: slot 0 gives "[F1]".
std::u16string FunctionKeyLabel(int slot) {
    return u"[F" + Utf8ToUtf16(std::to_string(slot + 1)) + u"]";
}

}  // namespace quillmere
