#include "core/launch_plan.h"

#include <utility>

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
        } else if (plan.file.size() > kMaxCommandLineUnits) {
            plan.refusal = Text(TextId::CommandLineTooLong);
        }
        return plan;
    }
    plan.file = std::u16string(executable);
    if (IsBatchFile(executable)) {
        // The command processor runs a batch file and reads its line as commands: it gets its
        // arguments only where its rules carry each one through unchanged.
        std::optional<std::u16string> parameters =
            BatchFileParameters(BatchFileArguments(options, url));
        if (!parameters) {
            plan.refusal = Text(TextId::BatchFileArgumentsRefused);
            return plan;
        }
        plan.parameters = std::move(*parameters);
    } else {
        plan.parameters = BrowserParameters(BrowserFamilyOf(executable), options, url);
    }
    // The system cuts a longer command line without a word: the start is refused instead.
    if (!FitsCommandLine(executable, plan.parameters))
        plan.refusal = Text(TextId::CommandLineTooLong);
    return plan;
}

}  // namespace quillmere
