#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/launch_options.h"

namespace quillmere {

// What starting a slot's browser comes to, decided once, before anything on the desktop changes:
// the file the shell opens with its parameters, or the reason it must not be started, which the
// user is told instead.
struct LaunchPlan {
    std::u16string file;
    std::u16string parameters;
    std::optional<std::u16string> refusal;

    bool IsRefused() const { return refusal.has_value(); }
};

// Whether a variable of that name is in the environment the started processes inherit.
using EnvironmentQuery = std::function<bool(std::u16string_view name)>;

// A slot's browser with its launch options and `url` as one last argument, or without a page
// when `url` is empty. The Edge marker opens Edge's own scheme, which takes no options; an address
// that names a variable of `isDefined` there is refused, since the shell could put the variable's
// value into it.
LaunchPlan PlanBrowserStart(std::u16string_view executable, const LaunchOptions& options,
                            std::u16string_view url, const EnvironmentQuery& isDefined);

}  // namespace quillmere
