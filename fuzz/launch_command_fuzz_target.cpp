#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "command_line_models.h"
#include "core/launch_command.h"
#include "fuzz_targets.h"

namespace quillmere::fuzz {

namespace {

void Require(const std::string& fault, const char* what) {
    if (fault.empty()) return;
    std::fprintf(stderr, "LaunchCommandOnce: broken invariant: %s: %s\n", what, fault.c_str());
    std::abort();
}

// Little-endian UTF-16 units, so lone surrogates and every control character are reachable.
// A URL arrives as a C string (clipboard text, a dropped link), so it ends at the first NUL.
std::u16string UrlFrom(const std::uint8_t* data, std::size_t size) {
    std::u16string url;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const char16_t c = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (c == u'\0') break;
        url += c;
    }
    return url;
}

}  // namespace

void LaunchCommandOnce(const std::uint8_t* data, std::size_t size) {
    const std::u16string url = UrlFrom(data, size);
    Require(models::BrowserArgumentFault(url, BrowserUrlArgument(url)), "browser command line");
    const EdgeLaunch edge = EdgeStartParameters(url);
    const models::Environment world = models::UserEnvironment(url);
    const std::optional<std::u16string> refused = EdgeExpandableReference(
        edge, [&world](std::u16string_view name) { return world.Find(name) != nullptr; });
    if (refused) {
        // A refusal names a variable the shell would really expand in this value.
        Require(world.Find(*refused) != nullptr ? "" : "the name is not defined", "Edge refusal");
        Require(edge.environmentValue.find(u'%' + *refused) != std::u16string::npos
                    ? ""
                    : "the value holds no such reference",
                "Edge refusal");
        return;
    }
    Require(models::EdgeLaunchFault(url, kEdgeScheme, edge.parameters, edge.environmentName,
                                    edge.environmentValue, world),
            "Edge command line");
}

}  // namespace quillmere::fuzz
