#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/address_cleaner.h"
#include "core/ini_document.h"
#include "core/launch_command.h"
#include "core/launch_options.h"
#include "settings/config_keys.h"
#include "settings/link_rule.h"
#include "settings/slot_model.h"

namespace quillmere::config {

// A launch option is read as long as a command line can carry it (a longer one could not be
// started anyway); what is stored beyond it is kept, since the document leaves a line that reads
// as what is written back.
inline constexpr std::size_t kMaxLaunchOptionText = kMaxCommandLineUnits;

// Where each setting lives in Config.ini and how it is read back: every key of the file is read
// and written here, so a key has one spelling, one default and one bound.

// What a file holds of the slots. More than the program takes (kMaxSlotCount) is kept as the
// file has it: the slots from `firstUnloadedSlot` on are not the program's to change or remove.
struct StoredCount {
    std::int32_t slots = kDefaultCount;  // bound to kDefaultCount .. kMaxSlotCount
    std::optional<int> firstUnloadedSlot;
};
StoredCount ReadCount(const IniDocument& ini);
// A file that held more slots than the program took keeps its count, or the slots it never
// loaded would become stale.
bool MayStoreCount(const std::optional<int>& firstUnloadedSlot);
void WriteCount(IniDocument& ini, int count, const std::optional<int>& firstUnloadedSlot);

// A slot as the file keeps it; a missing hotkey takes DefaultHotkeyValue for `slotCount`.
BrowserSlot ReadSlot(const IniDocument& ini, int slot, int slotCount);
// The browser: its executable, its name and its launch options.
void WriteSlotBrowser(IniDocument& ini, int slot, const BrowserSlot& stored);
void WriteSlotHotkey(IniDocument& ini, int slot, const BrowserSlot& stored);
void WriteSlot(IniDocument& ini, int slot, const BrowserSlot& stored);
void WriteSlots(IniDocument& ini, const SlotModel& slots);  // each of them, whole

// A slot's launch options in its ToBrowser<N> section. Each key is there only while its option
// is set, so a file that never used them stays as an older version wrote it, and a cleared
// option leaves no key behind. A value that the profile functions would trim or unquote is
// written in quotes, which they take off again.
LaunchOptions ReadLaunchOptions(const IniDocument& ini, int slot);
void WriteLaunchOptions(IniDocument& ini, int slot, const LaunchOptions& options);
// The same keys in any section that names a browser to start (a slot's, a link rule's).
LaunchOptions ReadLaunchOptions(const IniDocument& ini, std::u16string_view section);
void WriteLaunchOptions(IniDocument& ini, std::u16string_view section,
                        const LaunchOptions& options);

// The browser that opens when no hotkey is held; one outside the slots is the default.
int ReadNoHotKeyBrowser(const IniDocument& ini, const SlotModel& slots);
void WriteNoHotKeyBrowser(IniDocument& ini, int slot);

bool ReadClearsClipboard(const IniDocument& ini);
void WriteClearsClipboard(IniDocument& ini, bool clears);

// The icon's placement as stored (-1 .. 2) and its right margin in pixels, both unbounded here:
// the icon placement bounds them where it takes them.
std::int32_t ReadIconPosMode(const IniDocument& ini);
void WriteIconPosMode(IniDocument& ini, std::int32_t stored);
std::int32_t ReadRightMargin(const IniDocument& ini);
void WriteRightMargin(IniDocument& ini, std::int32_t margin);

// ---- Link rules ----------------------------------------------------------------------------

// A rule's values are bounded as the same values are elsewhere: a pattern no longer than an
// address can be, a browser no longer than a slot's ExeName is read (a longer one could never be
// a slot's browser), a program as long as a path.
inline constexpr std::size_t kMaxRulePatternText = kMaxCommandLineUnits;
inline constexpr std::size_t kMaxRuleExeNameText = kIniValueMaxLength;
inline constexpr std::size_t kMaxRuleProgramText = 260;

// Whether the rule can be kept in the file and read back as the same rule: a pattern that reads,
// a program that is a file name (or none), a browser, every value within its bound and free of
// line breaks and NULs.
bool IsStorableLinkRule(const LinkRule& rule);

struct StoredLinkRules {
    std::vector<StoredLinkRule> rules;  // in the file's order; a section with no keys is no rule
    // LinkRule1 .. LinkRule<sectionsRead> were read: they are the program's to rewrite or remove.
    int sectionsRead = 0;
    // Set when the file counts more than kMaxLinkRules: from this rule on (0-based) nothing was
    // loaded, the sections stay as they are and the count as the file has it.
    std::optional<int> firstUnloadedRule;
};
StoredLinkRules ReadLinkRules(const IniDocument& ini);

// The rules in LinkRule1 .. LinkRule<N> and their count. A damaged rule goes back with its keys
// as it was read; a readable one as it was read while it still says the same, else afresh (keys
// this version does not know go with it). A section that already holds what would be written is
// left alone. The sections from N + 1 to `sectionsHeld` (the most the program read or wrote) are
// removed: their rules were deleted. Nothing beyond is touched.
void WriteLinkRules(IniDocument& ini, const std::vector<StoredLinkRule>& rules, int sectionsHeld,
                    const std::optional<int>& firstUnloadedRule);
// The two ways an address is cleaned, each off until the user turns it on.
CleaningChoices ReadCleaningChoices(const IniDocument& ini);
void WriteCleaningChoices(IniDocument& ini, CleaningChoices choices);

}  // namespace quillmere::config
