#pragma once

// The user's link rules and cleaning choices as Config.ini stores them, written by a test before
// Quillmere starts, as a user who edited the file (or an earlier run) left them.

#include <filesystem>
#include <string>
#include <vector>

namespace quillmere::testing {

// A rule whose browser is the one in `slot`: the file names it by that browser's executable.
struct SlotRule {
    std::wstring pattern;
    std::wstring program;  // an executable's file name; empty: a link from any program
    int slot = 0;
};

// [LinkRules] and one [LinkRule<N>] per rule, in the given order. `browsers` holds each slot's
// executable, as the test registered it.
std::u16string LinkRulesSections(const std::vector<SlotRule>& rules,
                                 const std::vector<std::filesystem::path>& browsers);

// [LinkCleaning] with both choices spelled out.
std::u16string LinkCleaningSection(bool trackingParameters, bool redirectWrappers);

}  // namespace quillmere::testing
