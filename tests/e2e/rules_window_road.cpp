/*
 * Works the rules window with key strokes and reads it back through window messages. Keys go to
 * whatever window is in front, so OpenRulesWindowFromTheMenu has to succeed first and its window
 * has to stay there. TypeExampleRules then adds its rules one by one, each confirmed by the list's
 * row count before the next begins.
 */
#include "rules_window_road.h"

#include "driver.h"
#include "tray.h"
#include "ui/rules_control_ids.h"

namespace quillmere::testing {

using namespace std::chrono_literals;

namespace {

constexpr wchar_t kRulesClass[] = L"QuillmereRulesWindow";

// One rule through the editor: Alt+A, the site, Tab, the program, Tab, the browser `ups` above
// the no-hotkey one the editor starts with, Enter.
bool AddRule(HWND window, const std::wstring& site, const std::wstring& program, int ups) {
    // Counted before the first key, so the wait below sees this rule arrive whatever the list
    // already held.
    const std::size_t before = RulesWindowRows(window).value_or(std::vector<std::wstring>{}).size();
    if (!AltAnd('A') || !TypeText(site) || !PressKey(VK_TAB)) return false;
    // An empty program types nothing, but the Tab after it is still needed to reach the browser
    // choice.
    if (!program.empty() && !TypeText(program)) return false;
    if (!PressKey(VK_TAB)) return false;
    for (int i = 0; i < ups; ++i)
        if (!PressKey(VK_UP)) return false;
    return PressKey(VK_RETURN) &&
           WaitUntil(
               [&] {
                   return RulesWindowRows(window).value_or(std::vector<std::wstring>{}).size() ==
                          before + 1;
               },
               10s);
}

}  // namespace

std::optional<HWND> OpenRulesWindowFromTheMenu(DWORD process) {
    if (!OpenMenuFromTray(process) || !PressKey('R')) return std::nullopt;
    HWND found = nullptr;
    if (!WaitUntil(
            [&] {
                // Looked up again on each try: the window may not exist yet, or may exist hidden,
                // and the keys that follow need it in front.
                found = ::FindWindowW(kRulesClass, nullptr);
                return found && ::IsWindowVisible(found) && ::GetForegroundWindow() == found;
            },
            20s))
        return std::nullopt;
    return found;
}

std::optional<std::vector<std::wstring>> RulesWindowRows(HWND window) {
    HWND list = FindChildWindow(window, ui::kRulesList);
    DWORD_PTR count = 0;
    // The timeout turns a hung window into nullopt instead of blocking the test.
    if (!list || !::SendMessageTimeoutW(list, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 2000, &count))
        return std::nullopt;
    std::vector<std::wstring> rows;
    for (DWORD_PTR row = 0; row < count; ++row) {
        wchar_t text[512] = {};
        DWORD_PTR length = 0;
        // LB_GETTEXT takes no buffer size, so the length is checked first: 511 characters and the
        // null just fit. LB_ERR, -1 read as unsigned, is refused by the same test.
        if (!::SendMessageTimeoutW(list, LB_GETTEXTLEN, row, 0, SMTO_ABORTIFHUNG, 2000, &length) ||
            length >= 512 ||
            !::SendMessageTimeoutW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text),
                                   SMTO_ABORTIFHUNG, 2000, &length))
            return std::nullopt;
        rows.emplace_back(text);
    }
    return rows;
}

bool AltAnd(WORD key) {
    return PressChord({VK_MENU, key});
}

bool TypeExampleRules(HWND window) {
    if (!AddRule(window, L"example.com/docs", L"", 0) ||
        !AddRule(window, L"*.corp.example", L"outlook.exe", 1) ||
        !AddRule(window, L"intranet", L"", 0))
        return false;
    if (!AltAnd('T') || !TypeText(L"https://www.example.com/docs/start")) return false;
    if (!WaitUntil([&] { return !ControlText(FindChildWindow(window, ui::kRulesResult)).empty(); },
                   10s))
        return false;
    // Wine may hold back what the window painted while other windows of the program keep its
    // thread busy (the icon's tick): painted again, the picture shows what the controls hold.
    return ::RedrawWindow(window, nullptr, nullptr,
                          RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW) != FALSE;
}

}  // namespace quillmere::testing
