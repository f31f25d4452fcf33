#pragma once

namespace quillmere::ui {

// The rules window's controls, in the order Tab goes through them; tests outside the program
// find them by these. Clear of IDOK and IDCANCEL (1 and 2), which Enter and Esc send.
enum RulesControlId : int {
    kRulesListLabel = 101,
    kRulesPatternHeading,
    kRulesProgramHeading,
    kRulesBrowserHeading,
    kRulesList,
    kRulesAdd,
    kRulesEdit,
    kRulesDelete,
    kRulesMoveUp,
    kRulesMoveDown,
    kRulesEditorCaption,
    kRulesPatternLabel,
    kRulesPattern,
    kRulesProgramLabel,
    kRulesProgram,
    kRulesBrowserLabel,
    kRulesBrowser,
    kRulesProblem,
    kRulesSave,
    kRulesCancel,
    kRulesTestLabel,
    kRulesTestAddress,
    kRulesTestProgramLabel,
    kRulesTestProgram,
    kRulesResult,
    kRulesClose,
};

}  // namespace quillmere::ui
