#include "settings/config_schema.h"

#include <utility>

namespace quillmere::config {

namespace {

bool TrimmedOrUnquotedOnReading(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'"' || c == u'\'';
}

void WriteOrErase(IniDocument& ini, std::u16string_view section, std::u16string_view key,
                  const std::u16string& value) {
    if (value.empty()) {
        // A key that reads as empty already ("", blanks) is the user's and stays as stored.
        if (!ini.ReadString(section, key, u"").empty()) ini.EraseKey(section, key);
    } else if (TrimmedOrUnquotedOnReading(value.front()) ||
               TrimmedOrUnquotedOnReading(value.back())) {
        ini.WriteString(section, key, u'"' + value + u'"');
    } else {
        ini.WriteString(section, key, value);
    }
}

}  // namespace

StoredCount ReadCount(const IniDocument& ini) {
    const std::int32_t stored = ini.ReadInteger(kToBrowser, kCount, kDefaultCount);
    StoredCount count;
    count.slots = BoundSlotCount(stored);
    if (stored > kMaxSlotCount) count.firstUnloadedSlot = kMaxSlotCount;
    return count;
}

bool MayStoreCount(const std::optional<int>& firstUnloadedSlot) {
    return !firstUnloadedSlot.has_value();
}

void WriteCount(IniDocument& ini, int count, const std::optional<int>& firstUnloadedSlot) {
    if (MayStoreCount(firstUnloadedSlot)) ini.WriteInteger(kToBrowser, kCount, count);
}

BrowserSlot ReadSlot(const IniDocument& ini, int slot, int slotCount) {
    const std::u16string browserSection = ToBrowserSection(slot);
    BrowserSlot stored;
    stored.exeName = ini.ReadString(browserSection, kExeName, u"");
    stored.name = ini.ReadString(browserSection, kBrowserName, u"");
    stored.options = ReadLaunchOptions(ini, slot);
    const std::u16string hotkeySection = HotKeySection(slot);
    stored.hotkeyLabel = ini.ReadString(hotkeySection, kName, DefaultHotkeyLabel(slot, slotCount));
    stored.hotkey = ini.ReadInteger(hotkeySection, kValue, DefaultHotkeyValue(slot, slotCount));
    return stored;
}

void WriteSlotBrowser(IniDocument& ini, int slot, const BrowserSlot& stored) {
    const std::u16string section = ToBrowserSection(slot);
    ini.WriteString(section, kExeName, stored.exeName);
    ini.WriteString(section, kBrowserName, stored.name);
    WriteLaunchOptions(ini, slot, stored.options);
}

void WriteSlotHotkey(IniDocument& ini, int slot, const BrowserSlot& stored) {
    const std::u16string section = HotKeySection(slot);
    ini.WriteInteger(section, kValue, stored.hotkey);
    ini.WriteString(section, kName, stored.hotkeyLabel);
}

void WriteSlot(IniDocument& ini, int slot, const BrowserSlot& stored) {
    WriteSlotBrowser(ini, slot, stored);
    WriteSlotHotkey(ini, slot, stored);
}

void WriteSlots(IniDocument& ini, const SlotModel& slots) {
    for (int slot = 0; slot < slots.Count(); ++slot) WriteSlot(ini, slot, slots.At(slot));
}

LaunchOptions ReadLaunchOptions(const IniDocument& ini, int slot) {
    const std::u16string section = ToBrowserSection(slot);
    LaunchOptions options;
    options.profile = ini.ReadString(section, kProfile, u"", kMaxLaunchOptionText);
    options.privateWindow = ini.ReadBool(section, kPrivateWindow, false);
    options.extraArguments = ini.ReadString(section, kArguments, u"", kMaxLaunchOptionText);
    return options;
}

void WriteLaunchOptions(IniDocument& ini, int slot, const LaunchOptions& options) {
    const std::u16string section = ToBrowserSection(slot);
    WriteOrErase(ini, section, kProfile, options.profile);
    // What reads as off ("0", "yes", anything but a number) is left as the user wrote it.
    if (options.privateWindow)
        ini.WriteBool(section, kPrivateWindow, true);
    else if (ini.ReadBool(section, kPrivateWindow, false))
        ini.EraseKey(section, kPrivateWindow);
    WriteOrErase(ini, section, kArguments, options.extraArguments);
}

int ReadNoHotKeyBrowser(const IniDocument& ini, const SlotModel& slots) {
    const int slot = ini.ReadInteger(kNoHotKeyBrowser, kId, kDefaultNoHotKeyBrowser);
    return slots.IsValid(slot) ? slot : kDefaultNoHotKeyBrowser;
}

void WriteNoHotKeyBrowser(IniDocument& ini, int slot) {
    ini.WriteInteger(kNoHotKeyBrowser, kId, slot);
}

bool ReadClearsClipboard(const IniDocument& ini) {
    return ini.ReadBool(kIsDeleteUrl, kValue, false);
}

void WriteClearsClipboard(IniDocument& ini, bool clears) {
    ini.WriteBool(kIsDeleteUrl, kValue, clears);
}

std::int32_t ReadIconPosMode(const IniDocument& ini) {
    return ini.ReadInteger(kIconPosMode, kValue, kDefaultIconPosMode);
}

void WriteIconPosMode(IniDocument& ini, std::int32_t stored) {
    ini.WriteInteger(kIconPosMode, kValue, stored);
}

std::int32_t ReadRightMargin(const IniDocument& ini) {
    return ini.ReadInteger(kIconFormRightMargin, kValue, kDefaultRightMargin);
}

void WriteRightMargin(IniDocument& ini, std::int32_t margin) {
    ini.WriteInteger(kIconFormRightMargin, kValue, margin);
}

CleaningChoices ReadCleaningChoices(const IniDocument& ini) {
    return CleaningChoices{ini.ReadBool(kLinkCleaning, kTrackingParameters, false),
                           ini.ReadBool(kLinkCleaning, kRedirectWrappers, false)};
}

namespace {

// A choice turned on is written; one turned off leaves no key behind, so that a file whose user
// never turned them on gains no section.
void WriteChoice(IniDocument& ini, std::u16string_view key, bool on) {
    if (on) {
        ini.WriteBool(kLinkCleaning, key, true);
    } else if (ini.ReadBool(kLinkCleaning, key, false)) {
        ini.EraseKey(kLinkCleaning, key);
    }
}

}  // namespace

void WriteCleaningChoices(IniDocument& ini, CleaningChoices choices) {
    WriteChoice(ini, kTrackingParameters, choices.trackingParameters);
    WriteChoice(ini, kRedirectWrappers, choices.redirectWrappers);
}

}  // namespace quillmere::config
