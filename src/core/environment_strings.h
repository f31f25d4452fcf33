#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere {

// A registry value of type REG_EXPAND_SZ with its %NAME% references replaced by the values
// `lookup` finds; a name it does not find is left as written, and its closing '%' may open the
// next name. None when the result would hold more than maxChars UTF-16 units: the value comes
// from any program that writes the registry, and a variable may expand to 32,767 units.
std::optional<std::u16string> ExpandEnvironmentReferences(
    std::u16string_view text,
    const std::function<std::optional<std::u16string>(std::u16string_view)>& lookup,
    std::size_t maxChars);

}  // namespace quillmere
