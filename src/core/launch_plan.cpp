#include "core/launch_plan.h"

#include "core/browser_rules.h"
#include "core/launch_command.h"
#include "core/texts.h"

namespace quillmere {

namespace {

// The Edge app started without a page still needs an address for its scheme.
constexpr char16_t kBlankPage[] = u"about:blank";

}  // namespace

LaunchPlan PlanBrowserStart(std::u16string_view executable, const LaunchOptions& options,
                            std::u16string_view url, const EnvironmentQuery& isDefined) {
    LaunchPlan plan;
    if (executable == kEdgeMarker) {
        plan.file = EdgeAddress(url.empty() ? std::u16string_view(kBlankPage) : url);
        if (const std::optional<std::u16string> name = ExpandableName(plan.file, isDefined)) {
            plan.refusal = Text(TextId::EdgeUrlRefused, *name);
        }
        return plan;
    }
    plan.file = std::u16string(executable);
    plan.parameters = BrowserParameters(BrowserFamilyOf(executable), options, url);
    return plan;
}

}  // namespace quillmere
