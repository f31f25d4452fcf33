#pragma once

#include <optional>
#include <string_view>

namespace quillmere {

// The rules by which an address has a browser of its own (a site always opened in one browser).
// The user can set none yet, so no address has one: every link the held hotkey does not send goes
// on to the list, and the rules find their place here, between the hotkey and the list.
class LinkRules {
  public:
    std::optional<int> TargetFor(std::u16string_view /*address*/) const { return std::nullopt; }
};

}  // namespace quillmere
