/*
 * Builds the Config.ini text for link rules and cleaning choices as UTF-16 strings with CRLF line
 * ends; nothing is written to disk here.
 */
#include "link_rules_config.h"

#include "test_support.h"

namespace quillmere::testing {

namespace {

std::u16string Number(std::size_t value) {
    return ToU16(std::to_wstring(value));
}

std::u16string Flag(bool on) {
    return on ? u"1" : u"0";
}

}  // namespace

std::u16string LinkRulesSections(const std::vector<SlotRule>& rules,
                                 const std::vector<std::filesystem::path>& browsers) {
    std::u16string sections = u"[LinkRules]\r\nCount=" + Number(rules.size()) + u"\r\n";
    for (std::size_t index = 0; index < rules.size(); ++index) {
        const SlotRule& rule = rules[index];
        // Sections count from 1 while the vector counts from 0: two rules give Count=2, LinkRule1
        // and LinkRule2.
        sections +=
            u"[LinkRule" + Number(index + 1) + u"]\r\nPattern=" + ToU16(rule.pattern) + u"\r\n";
        if (!rule.program.empty()) sections += u"Program=" + ToU16(rule.program) + u"\r\n";
        // at() throws for a slot without a browser; a slot of -1 becomes a huge index and throws
        // too.
        sections += u"ExeName=" + ToU16(browsers.at(static_cast<std::size_t>(rule.slot))) + u"\r\n";
    }
    return sections;
}

std::u16string LinkCleaningSection(bool trackingParameters, bool redirectWrappers) {
    return u"[LinkCleaning]\r\nTrackingParameters=" + Flag(trackingParameters) +
           u"\r\nRedirectWrappers=" + Flag(redirectWrappers) + u"\r\n";
}

}  // namespace quillmere::testing
