#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace quillmere::testing {

// The rules window of the program running as `process`, opened from the tray icon's menu by its
// letter (R in both languages), once it is visible and in front.
std::optional<HWND> OpenRulesWindowFromTheMenu(DWORD process);

// The rows the window lists, each as a screen reader reads it: site, program, browser.
std::optional<std::vector<std::wstring>> RulesWindowRows(HWND window);

// Alt and a letter, as the user reaches a labelled control.
bool AltAnd(WORD key);

// Types the README's three example rules (two to the no-hotkey browser, one to the browser before
// it in the list) and an address the first of them wins, by the keyboard alone; true once the
// window shows them.
bool TypeExampleRules(HWND window);

}  // namespace quillmere::testing
