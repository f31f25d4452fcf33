#include "settings/config_schema.h"

#include <algorithm>
#include <set>
#include <utility>

#include "core/link_pattern.h"
#include "core/text_case.h"

namespace quillmere::config {

namespace {

bool TrimmedOrUnquotedOnReading(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'"' || c == u'\'';
}

// A value that the profile functions would trim or unquote goes in quotes, which they take off.
void WriteReadingBack(IniDocument& ini, std::u16string_view section, std::u16string_view key,
                      const std::u16string& value) {
    if (!value.empty() &&
        (TrimmedOrUnquotedOnReading(value.front()) || TrimmedOrUnquotedOnReading(value.back()))) {
        ini.WriteString(section, key, u'"' + value + u'"');
    } else {
        ini.WriteString(section, key, value);
    }
}

void WriteOrErase(IniDocument& ini, std::u16string_view section, std::u16string_view key,
                  const std::u16string& value) {
    if (value.empty()) {
        // A key that reads as empty already ("", blanks) is the user's and stays as stored.
        if (!ini.ReadString(section, key, u"").empty()) ini.EraseKey(section, key);
    } else {
        WriteReadingBack(ini, section, key, value);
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
    return ReadLaunchOptions(ini, ToBrowserSection(slot));
}

void WriteLaunchOptions(IniDocument& ini, int slot, const LaunchOptions& options) {
    WriteLaunchOptions(ini, ToBrowserSection(slot), options);
}

LaunchOptions ReadLaunchOptions(const IniDocument& ini, std::u16string_view section) {
    LaunchOptions options;
    options.profile = ini.ReadString(section, kProfile, u"", kMaxLaunchOptionText);
    options.privateWindow = ini.ReadBool(section, kPrivateWindow, false);
    options.extraArguments = ini.ReadString(section, kArguments, u"", kMaxLaunchOptionText);
    return options;
}

void WriteLaunchOptions(IniDocument& ini, std::u16string_view section,
                        const LaunchOptions& options) {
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

// ---- Link rules ----------------------------------------------------------------------------

namespace {

constexpr std::u16string_view kRuleScratch = u"LinkRule";

// A value with the length the file gives it, up to one past the bound, so that one over it is
// known as such rather than cut into something the user never wrote.
struct BoundedValue {
    std::optional<std::u16string> value;
    bool fits = true;
};

BoundedValue ReadBounded(const IniDocument& ini, std::u16string_view section,
                         std::u16string_view key, std::size_t bound) {
    BoundedValue read{ini.Find(section, key, bound + 1)};
    if (read.value && read.value->size() > bound) read.fits = false;
    return read;
}

// Line breaks and NULs do not survive the file: the rule would read back as another.
constexpr char16_t kLostInTheFile[] = {u'\r', u'\n', u'\0'};

bool FitsAndReads(std::u16string_view text, std::size_t bound) {
    return text.size() <= bound &&
           text.find_first_of(std::u16string_view(kLostInTheFile, 3)) == std::u16string_view::npos;
}

bool IsRuleKey(std::u16string_view key) {
    for (const std::u16string_view known :
         {std::u16string_view(kPattern), std::u16string_view(kProgram),
          std::u16string_view(kExeName), std::u16string_view(kProfile),
          std::u16string_view(kPrivateWindow), std::u16string_view(kArguments)}) {
        if (EqualsIgnoringCase(key, known)) return true;
    }
    return false;
}

// None for a section without keys: there is no rule there to keep.
std::optional<StoredLinkRule> ReadRuleSection(const IniDocument& ini, std::u16string_view section) {
    StoredLinkRule stored;
    stored.asWritten = ini.Entries(section);
    if (stored.asWritten.empty()) return std::nullopt;

    const BoundedValue pattern = ReadBounded(ini, section, kPattern, kMaxRulePatternText);
    const BoundedValue program = ReadBounded(ini, section, kProgram, kMaxRuleProgramText);
    const BoundedValue exe = ReadBounded(ini, section, kExeName, kMaxRuleExeNameText);
    const BoundedValue profile = ReadBounded(ini, section, kProfile, kMaxLaunchOptionText);
    const BoundedValue arguments = ReadBounded(ini, section, kArguments, kMaxLaunchOptionText);
    // A private window that reads as neither on nor off could send the user's link to the
    // wrong window of the browser: the rule is not taken.
    const std::optional<std::u16string> privateWindow = ini.Find(section, kPrivateWindow);
    const bool privateReads = !privateWindow || ParseIniInteger(*privateWindow).has_value();
    if (!pattern.value || !exe.value || !pattern.fits || !program.fits || !exe.fits ||
        !profile.fits || !arguments.fits || !privateReads)
        return stored;

    LinkRule rule{*pattern.value, program.value.value_or(u""), *exe.value,
                  ReadLaunchOptions(ini, section)};
    if (IsStorableLinkRule(rule)) stored.rule = std::move(rule);
    return stored;
}

bool ReadsAsTheRule(const std::vector<IniDocument::Entry>& entries, const LinkRule& rule) {
    if (entries.empty()) return false;
    IniDocument scratch;
    scratch.ReplaceEntries(kRuleScratch, entries);
    const std::optional<StoredLinkRule> read = ReadRuleSection(scratch, kRuleScratch);
    return read && read->rule == rule;
}

std::vector<IniDocument::Entry> FreshEntries(const StoredLinkRule& stored) {
    const LinkRule& rule = *stored.rule;
    IniDocument scratch;
    WriteReadingBack(scratch, kRuleScratch, kPattern, rule.pattern);
    if (!rule.program.empty()) WriteReadingBack(scratch, kRuleScratch, kProgram, rule.program);
    WriteReadingBack(scratch, kRuleScratch, kExeName, rule.browserExe);
    WriteLaunchOptions(scratch, kRuleScratch, rule.browserOptions);
    std::vector<IniDocument::Entry> entries = scratch.Entries(kRuleScratch);
    // What a later version keeps in the rule stays with the rule.
    for (const IniDocument::Entry& entry : stored.asWritten)
        if (!IsRuleKey(entry.first)) entries.push_back(entry);
    return entries;
}

std::vector<IniDocument::Entry> EntriesToWrite(const StoredLinkRule& stored) {
    if (!stored.rule || ReadsAsTheRule(stored.asWritten, *stored.rule)) return stored.asWritten;
    return FreshEntries(stored);
}

std::u16string FoldedSectionName(std::u16string_view name) {
    std::u16string folded(name);
    for (char16_t& c : folded) c = FoldCase(c);
    return folded;
}

}  // namespace

bool IsStorableLinkRule(const LinkRule& rule) {
    const LaunchOptions& options = rule.browserOptions;
    return FitsAndReads(rule.pattern, kMaxRulePatternText) && ParseRulePattern(rule.pattern) &&
           FitsAndReads(rule.program, kMaxRuleProgramText) &&
           (rule.program.empty() || IsProgramName(rule.program)) && !rule.browserExe.empty() &&
           FitsAndReads(rule.browserExe, kMaxRuleExeNameText) &&
           FitsAndReads(options.profile, kMaxLaunchOptionText) &&
           FitsAndReads(options.extraArguments, kMaxLaunchOptionText);
}

StoredLinkRules ReadLinkRules(const IniDocument& ini) {
    const std::int32_t count = std::max(ini.ReadInteger(kLinkRules, kCount, 0), 0);
    StoredLinkRules stored;
    stored.sectionsRead = std::min(count, kMaxLinkRules);
    if (count > kMaxLinkRules) stored.firstUnloadedRule = kMaxLinkRules;
    for (int number = 1; number <= stored.sectionsRead; ++number) {
        std::optional<StoredLinkRule> rule = ReadRuleSection(ini, LinkRuleSection(number));
        if (rule) stored.rules.push_back(std::move(*rule));
    }
    return stored;
}

void WriteLinkRules(IniDocument& ini, const std::vector<StoredLinkRule>& rules, int sectionsHeld,
                    const std::optional<int>& firstUnloadedRule) {
    const int count = static_cast<int>(std::min<std::size_t>(rules.size(), kMaxLinkRules));
    // A file that never held rules stays as an older version wrote it.
    const bool nothingToSay = count == 0 && !ini.Find(kLinkRules, kCount);
    if (MayStoreCount(firstUnloadedRule) && !nothingToSay)
        ini.WriteInteger(kLinkRules, kCount, count);
    for (int number = 1; number <= count; ++number) {
        const std::u16string section = LinkRuleSection(number);
        std::vector<IniDocument::Entry> entries =
            EntriesToWrite(rules[static_cast<std::size_t>(number - 1)]);
        if (ini.Entries(section) != entries) ini.ReplaceEntries(section, entries);
    }
    std::set<std::u16string> deleted;
    for (int number = count + 1; number <= std::min(sectionsHeld, kMaxLinkRules); ++number)
        deleted.insert(FoldedSectionName(LinkRuleSection(number)));
    if (deleted.empty()) return;
    ini.EraseSectionsWithKeys(
        [&deleted](std::u16string_view name) { return deleted.contains(FoldedSectionName(name)); });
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
