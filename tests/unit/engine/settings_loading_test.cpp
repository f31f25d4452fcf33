#include <algorithm>

#include "settings/config_keys.h"
#include "start_up_fixture.h"

namespace quillmere::testing {
namespace {

using SettingsLoading = StartUpFixture;

// A file that gives a slot count but no hotkey sections means no hotkeys at all: -1 for each slot.
// Without a count the default applies instead, as in the "Empty" case below, where slot 0 gets
// 112.
TEST_F(SettingsLoading, EightSlotsWithoutHotkeySectionsHaveNoHotkeys) {
    WriteConfig(u"[ToBrowser]\r\nCount=8\r\n");
    Start();
    ASSERT_EQ(Slots().Count(), 8);
    for (int slot = 0; slot < 8; ++slot) {
        EXPECT_EQ(Slots().At(slot).hotkey, -1) << slot;
        EXPECT_EQ(Slots().At(slot).hotkeyLabel, u"") << slot;
    }
    // Six slots are the minimum, so a count of 8 has to make the view build panels starting at
    // index 6.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "panels from 6"), journal.end());
    EXPECT_EQ(view.fallbackChoices.size(), 8u);  // refilled from the slot captions
}

// The text of a settings file and what the start has to make of it. An empty placement means that
// no choice is selected, which is not the same as the default, Inside.
struct ValueCase {
    const char* name;
    std::u16string file;
    int slot0Hotkey;
    std::optional<IconPlacement> placement;
    int margin;
    int noHotKeyBrowser;
    bool deleteUrl;
};

class SettingsValues : public StartUpFixture, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(SettingsValues, AreReadWithTheirDefaultsAndBounds) {
    WriteConfig(GetParam().file);
    Start();
    EXPECT_EQ(Slots().At(0).hotkey, GetParam().slot0Hotkey);
    EXPECT_EQ(parts.placement.Choice(), GetParam().placement);
    // The view has to show the same choice that the program holds, also when that is none.
    EXPECT_EQ(view.placementShown, GetParam().placement);
    EXPECT_EQ(parts.placement.RightMargin(), GetParam().margin);
    EXPECT_EQ(parts.options.FallbackSlot(), GetParam().noHotKeyBrowser);
    EXPECT_EQ(parts.options.ClearsClipboard(), GetParam().deleteUrl);
    // The slots, the placement and the hand-off options all come from one read.
    EXPECT_EQ(std::count(desktop.filesRead.begin(), desktop.filesRead.end(), ConfigPath()), 1);
}

// Out-of-range values are not all treated alike. A placement of 5 becomes the last choice, but -7
// selects nothing. A fallback slot of 99 or -4 goes back to the default 1 instead of the nearest
// slot. The margin is limited to -65536, which keeps later arithmetic away from -2147483648, a
// number that has no positive counterpart in an int. In "HexWithDollar", $71 is 7 x 16 + 1 = 113,
// different from the default 112, so the prefix was really understood.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsValues,
    ::testing::Values(
        ValueCase{"Empty", u"", 112, IconPlacement::Inside, 280, 1, false},
        ValueCase{"HexWithPrefix0x", u"[HotKey0]\r\nValue=0x70\r\n", 112, IconPlacement::Inside,
                  280, 1, false},
        ValueCase{"HexWithDollar", u"[HotKey0]\r\nValue=$71\r\n", 113, IconPlacement::Inside, 280,
                  1, false},
        ValueCase{"JunkIsTheDefault", u"[HotKey0]\r\nValue=abc\r\n", 112, IconPlacement::Inside,
                  280, 1, false},
        ValueCase{"KeysIgnoreCase", u"[hotkey0]\r\nvalue=120\r\n[ICONPOSMODE]\r\nVALUE=1\r\n", 120,
                  IconPlacement::OutsideLeft, 280, 1, false},
        ValueCase{"IconPosBeyondTheChoicesIsTheLast", u"[IconPosMode]\r\nValue=5\r\n", 112,
                  IconPlacement::OutsideRight, 280, 1, false},
        ValueCase{"NegativeIconPosSelectsNothing", u"[IconPosMode]\r\nValue=-7\r\n", 112,
                  std::nullopt, 280, 1, false},
        ValueCase{"StoredValues",
                  u"[IconFormRightMargin]\r\nValue=400\r\n[NoHotKeyBrowser]\r\nID=3\r\n"
                  u"[IsDeleteURL]\r\nValue=1\r\n",
                  112, IconPlacement::Inside, 400, 3, true},
        ValueCase{"NoHotKeyBrowserOutsideTheSlots", u"[NoHotKeyBrowser]\r\nID=99\r\n", 112,
                  IconPlacement::Inside, 280, 1, false},
        ValueCase{"NegativeNoHotKeyBrowser", u"[NoHotKeyBrowser]\r\nID=-4\r\n", 112,
                  IconPlacement::Inside, 280, 1, false},
        ValueCase{"AbsurdMarginIsBounded", u"[IconFormRightMargin]\r\nValue=-2147483648\r\n", 112,
                  IconPlacement::Inside, -65536, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The character is one UTF-16 unit but three bytes in UTF-8, so a length of 2047 shows that the
// limit counts units, and that a long value is shortened rather than dropped.
TEST_F(SettingsLoading, OverlongValueIsCutTo2047Units) {
    // Slot 1: with no browser registered, slot 0 takes the detected default browser's name.
    WriteConfig(u"[ToBrowser1]\r\nBrowserName=" + std::u16string(5000, u'ア') + u"\r\n");
    Start();
    EXPECT_EQ(Slots().At(1).name.size(), 2047u);
}

TEST_F(SettingsLoading, JapaneseNamesOfAnOlderShiftJisFileSurvive) {
    // "[ToBrowser1]\r\nBrowserName=ブラウザ\r\n" in code page 932, as older versions wrote it.
    desktop.WriteHostFile(ConfigPath(),
                          "[ToBrowser1]\r\nBrowserName=\x83\x75\x83\x89\x83\x45\x83\x55\r\n");
    Start();
    EXPECT_EQ(Slots().At(1).name, Text(TextId::BrowserPrefix));
}

// Three colours tell the sources apart. Slot 0 has no icon file, so it takes the icon of a.exe and
// saves it as Browser0.ico. Slot 1 has one, which must win over the different icon in b.exe.
TEST_F(SettingsLoading, RegisteredSlotWithoutItsIconFileGetsOneFromItsExecutable) {
    InstallBrowser(u"C:\\b\\a.exe", 0xFF112233);
    InstallBrowser(u"C:\\b\\b.exe", 0xFF445566);
    desktop.CreateDirectories(Folder() + u"Data");
    desktop.WriteHostFile(DataPath(u"Browser1.ico"), EncodeIco(SolidIcon(0xFF778899)));
    WriteConfig(
        u"[ToBrowser0]\r\nExeName=C:\\b\\a.exe\r\n[ToBrowser1]\r\nExeName=C:\\b\\b.exe\r\n");
    Start();
    EXPECT_TRUE(desktop.FileExists(DataPath(u"Browser0.ico")));
    EXPECT_EQ(Slots().At(0).icon->bgra.front(), 0xFF112233u);
    EXPECT_EQ(Slots().At(1).icon->bgra.front(), 0xFF778899u);  // the file wins
}

TEST_F(SettingsLoading, DamagedIconFilesDoNotStopTheStart) {
    WriteConfig(
        u"[ToBrowser0]\r\nExeName=Microsoft Edge\r\n[ToBrowser1]\r\nExeName=C:\\b\\x.exe\r\n");
    desktop.CreateDirectories(Folder() + u"Data");
    // The length is given because a string built from the literal alone would end at its first
    // zero byte and be empty.
    desktop.WriteHostFile(DataPath(u"Browser1.ico"), std::string("\0\0\1\0\xFF\xFF", 6));
    Start();  // Edge.ico is missing and Browser1.ico is junk
    EXPECT_TRUE(parts.phase.AreAllSettingsLoaded());
    EXPECT_FALSE(Slots().At(0).icon.has_value());
    // No x.exe was installed either, so the executable cannot supply an icon in place of the
    // damaged file.
    EXPECT_FALSE(Slots().At(1).icon.has_value());
}

// Files are made when a case runs, not when the cases are listed: every start of the test
// program lists them all.
struct HostileCase {
    const char* name;
    // A plain function pointer: lambdas convert to it only when they capture nothing and return
    // exactly std::string, which is why the literals in the table are wrapped.
    std::string (*bytes)();
};

// Writes the low byte first: '[' (U+005B) becomes 5B 00. No byte order mark is added, so the
// reader has to recognise the encoding from the content.
std::string Utf16WithoutBom(const std::u16string& text) {
    std::string bytes;
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// The start value is fixed, so a failure can be repeated with the same bytes.
std::string BinaryJunk(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char& c : bytes) {
        // Unsigned arithmetic wraps at 32 bits by definition. The top byte is used because the low
        // bits of such a generator repeat quickly; the lowest one simply alternates.
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

class HostileConfig : public StartUpFixture, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileConfig, LoadsWithinBoundsWithoutCrashOrHang) {
    // The content is built here, inside the running test; one case alone makes more than 50 MB.
    desktop.WriteHostFile(ConfigPath(), GetParam().bytes());
    Start();
    EXPECT_TRUE(parts.phase.AreAllSettingsLoaded());
    EXPECT_GE(Slots().Count(), 6);
    EXPECT_LE(Slots().Count(), 64);
    // The fallback slot has to exist among the slots that were really made, whatever the file said
    // about either.
    EXPECT_TRUE(Slots().IsValid(parts.options.FallbackSlot()));
    // And the exit still writes a sound file.
    SaveAllOnExit();
    // A count above the bound stays as stored; read back, it gives the same slots.
    EXPECT_EQ(config::BoundSlotCount(ReadConfig().ReadInteger(u"ToBrowser", u"Count", 0)),
              Slots().Count());
}

// Both sides of the slot count are covered, far too large and negative, as well as an odd number;
// the test asks for a result from 6 to 64, not for an exact one.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileConfig,
    ::testing::Values(
        HostileCase{"BinaryJunk", [] { return BinaryJunk(64 * 1024); }},
        HostileCase{"FiftyMegabytes",
                    [] { return "[ToBrowser]\r\nCount=8\r\n" + std::string(50u << 20, 'x'); }},
        HostileCase{"HugeCount", [] { return std::string("[ToBrowser]\r\nCount=2147483647\r\n"); }},
        HostileCase{"NegativeCount", [] { return std::string("[ToBrowser]\r\nCount=-3\r\n"); }},
        HostileCase{"OddCount", [] { return std::string("[ToBrowser]\r\nCount=7\r\n"); }},
        HostileCase{"IdOutsideTheSlots",
                    [] { return std::string("[NoHotKeyBrowser]\r\nID=99\r\n"); }},
        HostileCase{"OverlongValues",
                    [] {
                        // Both values are far beyond the 2047 units that a value may keep.
                        return "[ToBrowser0]\r\nExeName=" + std::string(100000, 'C') +
                               "\r\nBrowserName=" + std::string(100000, 'n') + "\r\n";
                    }},
        HostileCase{"Utf16WithoutBom",
                    [] {
                        return Utf16WithoutBom(
                            u"[ToBrowser]\r\nCount=10\r\n[ToBrowser0]\r\nBrowserName=名前\r\n");
                    }},
        HostileCase{"NulBytesAndLoneSurrogates",
                    [] {
                        return std::string(
                            "\xFF\xFE[\0T\0o\0B\0r\0o\0w\0s\0e\0r\0]\0\r\0\n\0\x00\xD8=\0", 40);
                    }},
        HostileCase{"OnlyASectionBracket", [] { return std::string("["); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmere::testing
