#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/address_cleaner.h"
#include "core/ini_document.h"
#include "core/launch_command.h"
#include "core/launch_options.h"
#include "settings/config_keys.h"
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

// The two ways an address is cleaned, each off until the user turns it on.
CleaningChoices ReadCleaningChoices(const IniDocument& ini);
void WriteCleaningChoices(IniDocument& ini, CleaningChoices choices);

}  // namespace quillmere::config
