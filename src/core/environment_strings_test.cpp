#include "core/environment_strings.h"

#include <gtest/gtest.h>

#include <map>

namespace quillmere {
namespace {

struct ExpandCase {
    const char* name;
    std::u16string text;
    std::size_t maxChars;
    std::optional<std::u16string> expanded;
};

class ExpandEnvironment : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandEnvironment, ReplacesDefinedNamesWithinTheBound) {
    const std::map<std::u16string, std::u16string> variables = {
        {u"ProgramFiles", u"C:\\Program Files"},
        {u"Huge", std::u16string(32767, u'h')},
        {u"Empty", u""},
    };
    const auto lookup = [&](std::u16string_view name) -> std::optional<std::u16string> {
        const auto found = variables.find(std::u16string(name));
        return found == variables.end() ? std::nullopt : std::optional(found->second);
    };
    EXPECT_EQ(ExpandEnvironmentReferences(GetParam().text, lookup, GetParam().maxChars),
              GetParam().expanded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExpandEnvironment,
    ::testing::Values(
        ExpandCase{"Plain", u"C:\\b\\b.exe", 100, u"C:\\b\\b.exe"},
        ExpandCase{"Defined", u"%ProgramFiles%\\b.exe", 100, u"C:\\Program Files\\b.exe"},
        ExpandCase{"UndefinedStays", u"%Nope%\\b.exe", 100, u"%Nope%\\b.exe"},
        // The closing '%' of an unknown name opens the next one.
        ExpandCase{"UnknownThenKnown", u"%Nope%ProgramFiles%", 100, u"%NopeC:\\Program Files"},
        ExpandCase{"DoubledPercent", u"100%%", 100, u"100%%"},
        ExpandCase{"UnclosedPercent", u"50% off", 100, u"50% off"},
        ExpandCase{"EmptyValue", u"a%Empty%b", 100, u"ab"},
        ExpandCase{"ExactlyAtTheBound", u"%ProgramFiles%", 16, u"C:\\Program Files"},
        ExpandCase{"PastTheBound", u"%ProgramFiles%", 15, std::nullopt},
        ExpandCase{"AHugeVariable", u"x%Huge%", 2048, std::nullopt},
        ExpandCase{"ManyHugeReferences", u"%Huge%%Huge%%Huge%%Huge%", 2048, std::nullopt},
        ExpandCase{"PlainPastTheBound", std::u16string(3000, u'p'), 2048, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmere
