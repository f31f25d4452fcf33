#pragma once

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

// A slot's browser with its launch options and `url` as one last argument, or without a page
// when `url` is empty. The Edge marker opens Edge's own scheme, which takes no options.
LaunchPlan PlanBrowserStart(std::u16string_view executable, const LaunchOptions& options,
                            std::u16string_view url);

}  // namespace quillmere
