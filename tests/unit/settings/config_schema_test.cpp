/*
 * Checks how settings are translated between an IniDocument and the program's own values, using
 * documents held in memory, so no file or desktop takes part. Values are written and read back,
 * and raw keys are checked as well, so that a key renamed in a reader and its writer alike would
 * not go unnoticed. Other cases cover what readers make of absent, malformed or out-of-range
 * values, and when writers must leave a key as the file has it.
 */
#include "settings/config_schema.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/browser_rules.h"
#include "platform/desktop_types.h"

namespace quillmere::config {
namespace {

// ---- The count ---------------------------------------------------------------------------

struct CountCase {
    std::string name;
    std::u16string file;
    std::int32_t slots;
    // The lowest slot number that the file counts but that was not loaded; empty when nothing was
    // left out.
    std::optional<int> firstUnloadedSlot;
};

class ReadingTheCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(ReadingTheCount, IsBoundAndSaysWhatWasNotLoaded) {
    const CountCase& c = GetParam();
    const StoredCount count = ReadCount(IniDocument::Parse(c.file));
    EXPECT_EQ(count.slots, c.slots);
    EXPECT_EQ(count.firstUnloadedSlot, c.firstUnloadedSlot);
}

// Counts under 6 rise to 6 and counts over 64 come down to 64. With 65, slots 0 to 63 are loaded
// and slot 64 is the first left out, while exactly 64 leaves out none. Text that is no number is
// treated like a missing key.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadingTheCount,
    ::testing::Values(CountCase{"Missing", u"", 6, std::nullopt},
                      CountCase{"BelowTheSix", u"[ToBrowser]\r\nCount=2\r\n", 6, std::nullopt},
                      CountCase{"Negative", u"[ToBrowser]\r\nCount=-9\r\n", 6, std::nullopt},
                      CountCase{"Added", u"[ToBrowser]\r\nCount=10\r\n", 10, std::nullopt},
                      CountCase{"AtTheBound", u"[ToBrowser]\r\nCount=64\r\n", 64, std::nullopt},
                      CountCase{"AboveTheBound", u"[ToBrowser]\r\nCount=65\r\n", 64, 64},
                      CountCase{"NoNumber", u"[ToBrowser]\r\nCount=many\r\n", 6, std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(WritingTheCount, IsLeftAsTheFileHasItWhenSlotsWereNotLoaded) {
    IniDocument ini = IniDocument::Parse(u"[ToBrowser]\r\nCount=80\r\n");
    ASSERT_FALSE(MayStoreCount(ReadCount(ini).firstUnloadedSlot));
    // The file counts 80 slots, of which 64 are loaded. Storing 64 would make the next read forget
    // the other 16, so WriteCount leaves the key alone when it is given an unloaded slot.
    WriteCount(ini, 64, ReadCount(ini).firstUnloadedSlot);
    EXPECT_EQ(ini.ReadInteger(kToBrowser, kCount, 0), 80);

    IniDocument loaded = IniDocument::Parse(u"[ToBrowser]\r\nCount=10\r\n");
    ASSERT_TRUE(MayStoreCount(ReadCount(loaded).firstUnloadedSlot));
    // All 10 slots were loaded here, so nothing is hidden from the program and the count may be
    // lowered.
    WriteCount(loaded, 8, ReadCount(loaded).firstUnloadedSlot);
    EXPECT_EQ(loaded.ReadInteger(kToBrowser, kCount, 0), 8);
}

// ---- A slot ------------------------------------------------------------------------------

TEST(ReadingASlot, MissingHotkeyIsAFunctionKeyOnlyInTheSixSlotLayout) {
    const IniDocument empty;
    const BrowserSlot inSix = ReadSlot(empty, 2, 6);
    // Slots are numbered from 0, so slot 2 of 6 falls back to the third function key.
    EXPECT_EQ(inSix.hotkey, vk::kF1 + 2);
    EXPECT_EQ(inSix.hotkeyLabel, FunctionKeyLabel(2));
    // The last argument is the number of slots. With 8 of them the same missing key reads as -1
    // with an empty label.
    const BrowserSlot inEight = ReadSlot(empty, 2, 8);
    EXPECT_EQ(inEight.hotkey, -1);
    EXPECT_EQ(inEight.hotkeyLabel, u"");
    EXPECT_EQ(inEight.exeName, u"");
    EXPECT_EQ(inEight.name, u"");
    EXPECT_EQ(inEight.options, LaunchOptions{});
}

TEST(ReadingASlot, GivesBackWhatWasWrittenInItsTwoSections) {
    BrowserSlot written;
    written.exeName = u"C:\\Browsers\\a\\chrome.exe";
    written.name = u"Chrome";
    written.hotkey = 0x41;
    written.hotkeyLabel = u"[A]";
    // Filled by position as profile, private window and arguments, so reordering the members of
    // LaunchOptions would change what this and the option cases below mean.
    written.options = {u"Profile 2", true, u""};
    IniDocument ini;
    WriteSlot(ini, 7, written);

    // The section and key names are spelled out here, so the test also pins the file format that
    // existing users' files depend on.
    EXPECT_EQ(ini.ReadString(u"ToBrowser7", u"ExeName", u""), written.exeName);
    EXPECT_EQ(ini.ReadString(u"ToBrowser7", u"BrowserName", u""), written.name);
    EXPECT_EQ(ini.ReadInteger(u"HotKey7", u"Value", 0), 0x41);
    EXPECT_EQ(ini.ReadString(u"HotKey7", u"Name", u""), u"[A]");
    // Slot 7 is the last of 8, and that layout has no function key defaults, so the hotkey can
    // only have come from the document.
    const BrowserSlot read = ReadSlot(ini, 7, 8);
    EXPECT_EQ(read.exeName, written.exeName);
    EXPECT_EQ(read.name, written.name);
    EXPECT_EQ(read.hotkey, written.hotkey);
    EXPECT_EQ(read.hotkeyLabel, written.hotkeyLabel);
    EXPECT_EQ(read.options, written.options);
}

TEST(WritingASlot, BrowserAndHotkeyEachTouchOnlyTheirOwnSection) {
    BrowserSlot slot;
    slot.exeName = u"C:\\b.exe";
    slot.hotkey = 0x70;
    slot.hotkeyLabel = u"[F1]";
    // Each writer gets the same filled slot and a document of its own, so a key in the other
    // section could only come from that writer.
    IniDocument browserOnly;
    WriteSlotBrowser(browserOnly, 0, slot);
    EXPECT_FALSE(browserOnly.SectionHasKeys(u"HotKey0"));
    IniDocument hotkeyOnly;
    WriteSlotHotkey(hotkeyOnly, 0, slot);
    EXPECT_FALSE(hotkeyOnly.SectionHasKeys(u"ToBrowser0"));
}

// ---- Launch options ----------------------------------------------------------------------

struct OptionsCase {
    std::string name;
    LaunchOptions options;
    std::u16string profileLine;  // as written in the file; empty: no key
    // Whether PrivateWindow must exist afterwards. Turning the choice off removes the key instead
    // of storing 0.
    bool privateKey;
    std::u16string argumentsLine;
};

class WritingLaunchOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(WritingLaunchOptions, WritesOnlyWhatIsSetAndReadsItBack) {
    const OptionsCase& c = GetParam();
    // Starts with all three options present, so a cleared one has an old line that must go.
    // ExeName stands for the rest of the section, which must stay.
    IniDocument ini = IniDocument::Parse(
        u"[ToBrowser3]\r\nExeName=x\r\nProfile=old\r\nPrivateWindow=1\r\nArguments=old\r\n");
    WriteLaunchOptions(ini, 3, c.options);

    // The lines as the file has them, quotes included.
    const std::u16string text = ini.Serialize();
    // Matches a whole line, from the break before the key to the break after the value, so missing
    // or extra quotes make it fail.
    const auto hasLine = [&text](const std::u16string& key, const std::u16string& value) {
        return text.find(u"\r\n" + key + u"=" + value + u"\r\n") != std::u16string::npos;
    };
    // Find tells a removed key from one left behind with an empty value.
    EXPECT_EQ(ini.Find(u"ToBrowser3", u"Profile").has_value(), !c.profileLine.empty());
    if (!c.profileLine.empty()) {
        EXPECT_TRUE(hasLine(u"Profile", c.profileLine));
    }
    EXPECT_EQ(ini.Find(u"ToBrowser3", u"PrivateWindow").has_value(), c.privateKey);
    EXPECT_EQ(ini.Find(u"ToBrowser3", u"Arguments").has_value(), !c.argumentsLine.empty());
    if (!c.argumentsLine.empty()) {
        EXPECT_TRUE(hasLine(u"Arguments", c.argumentsLine));
    }
    EXPECT_EQ(ini.ReadString(u"ToBrowser3", u"ExeName", u""), u"x");
    // Serializing and parsing again shows that quotes added on writing come off on reading.
    EXPECT_EQ(ReadLaunchOptions(IniDocument::Parse(ini.Serialize()), 3), c.options);
}

// A value with spaces at its ends, or with a quote as its last character, is stored inside an
// extra pair of quotes. The argument --x="a" becomes "--x="a"" in the file, and reading removes
// the outer pair alone.
INSTANTIATE_TEST_SUITE_P(
    Options, WritingLaunchOptions,
    ::testing::Values(
        OptionsCase{"AllCleared", {}, u"", false, u""},
        OptionsCase{"Profile", {u"Work", false, u""}, u"Work", false, u""},
        OptionsCase{"PrivateWindow", {u"", true, u""}, u"", true, u""},
        OptionsCase{"SpacesKeptByQuotes", {u" Work ", false, u""}, u"\" Work \"", false, u""},
        OptionsCase{"QuoteAtTheEnd", {u"", false, u"--x=\"a\""}, u"", false, u"\"--x=\"a\"\""}),
    [](const auto& info) { return info.param.name; });

// ---- The rest ----------------------------------------------------------------------------

TEST(NoHotKeyBrowser, OutsideTheSlotsIsTheDefaultOne) {
    SlotModel slots;
    slots.Resize(6);
    // With six slots, 6 is one past the last and -1 is before the first, so both give slot 1, as a
    // missing key does. 0 is a real slot and must not be taken for unset.
    const struct {
        std::u16string file;
        int slot;
    } cases[] = {{u"", 1},
                 {u"[NoHotKeyBrowser]\r\nID=4\r\n", 4},
                 {u"[NoHotKeyBrowser]\r\nID=0\r\n", 0},
                 {u"[NoHotKeyBrowser]\r\nID=6\r\n", 1},
                 {u"[NoHotKeyBrowser]\r\nID=-1\r\n", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadNoHotKeyBrowser(IniDocument::Parse(c.file), slots), c.slot)
            << std::string(c.file.begin(), c.file.end());

    IniDocument ini;
    // 5 is the last valid slot and not the default, so falling back to slot 1 would fail the
    // check.
    WriteNoHotKeyBrowser(ini, 5);
    EXPECT_EQ(ReadNoHotKeyBrowser(ini, slots), 5);
}

TEST(IconAndClipboardSettings, AreReadBackWithTheirDefaults) {
    const IniDocument empty;
    EXPECT_EQ(ReadIconPosMode(empty), kDefaultIconPosMode);
    EXPECT_EQ(ReadRightMargin(empty), kDefaultRightMargin);
    EXPECT_FALSE(ReadClearsClipboard(empty));

    IniDocument ini;
    // The values written differ from the fallbacks given to the raw reads below, so a key that was
    // never stored would fail them.
    WriteIconPosMode(ini, -1);
    WriteRightMargin(ini, 512);
    WriteClearsClipboard(ini, true);
    EXPECT_EQ(ini.ReadInteger(u"IconPosMode", u"Value", 0), -1);
    EXPECT_EQ(ini.ReadInteger(u"IconFormRightMargin", u"Value", 0), 512);
    EXPECT_TRUE(ini.ReadBool(u"IsDeleteURL", u"Value", false));
    EXPECT_EQ(ReadIconPosMode(ini), -1);
    EXPECT_EQ(ReadRightMargin(ini), 512);
    EXPECT_TRUE(ReadClearsClipboard(ini));
}

// Each choice off while its key is absent or not a number; one turned off leaves a file that
// never had it as it was, and one written as 0 by hand stays so.
TEST(CleaningChoicesSettings, AreReadAsStoredAndWrittenOnlyWhileOn) {
    // A 2 counts as on, while "yes" and an empty value count as off. The last row shows that
    // section and key names match regardless of case.
    const struct {
        const char* file;
        bool tracking;
        bool redirects;
    } cases[] = {
        {"", false, false},
        {"[LinkCleaning]\r\nTrackingParameters=1\r\n", true, false},
        {"[LinkCleaning]\r\nRedirectWrappers=1\r\n", false, true},
        {"[LinkCleaning]\r\nTrackingParameters=2\r\nRedirectWrappers=0\r\n", true, false},
        {"[LinkCleaning]\r\nTrackingParameters=yes\r\nRedirectWrappers=\r\n", false, false},
        {"[linkcleaning]\r\ntrackingparameters=1\r\nredirectwrappers=1\r\n", true, true},
    };
    for (const auto& c : cases) {
        // The text is kept as narrow characters so that a failure can print it; being plain ASCII,
        // it can be widened one character at a time for parsing.
        const IniDocument ini = IniDocument::Parse(std::u16string(c.file, c.file + strlen(c.file)));
        const CleaningChoices read = ReadCleaningChoices(ini);
        EXPECT_EQ(read.trackingParameters, c.tracking) << c.file;
        EXPECT_EQ(read.redirectWrappers, c.redirects) << c.file;
    }

    IniDocument untouched = IniDocument::Parse(u"[IsDeleteURL]\r\nValue=0\r\n");
    const std::u16string before = untouched.Serialize();
    // Both choices are off and neither key exists. Comparing the whole text also rules out an
    // empty section being added.
    WriteCleaningChoices(untouched, {});
    EXPECT_EQ(untouched.Serialize(), before);

    IniDocument ini = IniDocument::Parse(u"[LinkCleaning]\r\nRedirectWrappers=0\r\n");
    WriteCleaningChoices(ini, {true, false});
    EXPECT_EQ(ini.ReadString(kLinkCleaning, kTrackingParameters, u""), u"1");
    EXPECT_EQ(ini.ReadString(kLinkCleaning, kRedirectWrappers, u""), u"0");
    // Turning tracking off removes its key rather than storing 0, which the fallback "absent"
    // makes visible. The 0 kept for the other choice has to give way once that choice is on.
    WriteCleaningChoices(ini, {false, true});
    EXPECT_FALSE(ReadCleaningChoices(ini).trackingParameters);
    EXPECT_EQ(ini.ReadString(kLinkCleaning, kTrackingParameters, u"absent"), u"absent");
    EXPECT_TRUE(ReadCleaningChoices(ini).redirectWrappers);
}

}  // namespace
}  // namespace quillmere::config
