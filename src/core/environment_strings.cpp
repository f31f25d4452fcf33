#include "core/environment_strings.h"

namespace quillmere {

std::optional<std::u16string> ExpandEnvironmentReferences(
    std::u16string_view text,
    const std::function<std::optional<std::u16string>(std::u16string_view)>& lookup,
    std::size_t maxChars) {
    std::u16string expanded;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find(u'%', at);
        const std::size_t close =
            open == std::u16string_view::npos ? open : text.find(u'%', open + 1);
        if (close == std::u16string_view::npos) {
            expanded.append(text.substr(at));
            break;
        }
        expanded.append(text.substr(at, open - at));
        const std::u16string_view name = text.substr(open + 1, close - open - 1);
        const std::optional<std::u16string> value = name.empty() ? std::nullopt : lookup(name);
        if (value) {
            expanded += *value;
            at = close + 1;
        } else {
            expanded += u'%';
            at = open + 1;
        }
        if (expanded.size() > maxChars) return std::nullopt;
    }
    if (expanded.size() > maxChars) return std::nullopt;
    return expanded;
}

}  // namespace quillmere
