#include "core/browser_rules.h"

#include <array>
#include <utility>

#include "core/utf16.h"

namespace quillmere {

std::u16string GetBrowserDisplayName(std::u16string_view executable) {
    const std::size_t separator = executable.find_last_of(u"\\/");
    std::u16string_view base =
        separator == std::u16string_view::npos ? executable : executable.substr(separator + 1);
    if (const std::size_t dot = base.find_last_of(u'.'); dot != std::u16string_view::npos)
        base = base.substr(0, dot);

    static constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 4> kKnown = {{
        {u"firefox", u"Mozilla Firefox"},
        {u"chrome", u"Google Chrome"},
        {u"iexplore", u"インターネットエクスプローラ"},
        {u"opera", u"Opera"},
    }};
    for (const auto& [file, name] : kKnown) {
        if (base == file) return std::u16string(name);
    }
    return std::u16string(base);
}

bool IsEdgeLauncher(std::u16string_view executable) {
    constexpr std::u16string_view kLauncher = u"LaunchWinApp.exe";
    return executable.size() >= kLauncher.size() &&
           executable.substr(executable.size() - kLauncher.size()) == kLauncher;
}

std::u16string FunctionKeyLabel(int slot) {
    return u"[F" + Utf8ToUtf16(std::to_string(slot + 1)) + u"]";
}

}  // namespace quillmere
