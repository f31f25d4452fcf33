#include "core/stale_entries.h"

#include <gtest/gtest.h>

#include <optional>

namespace quillmere {
namespace {

struct IconCase {
    std::u16string name;
    int firstStale;
    std::optional<int> firstNotLoaded;  // none: every slot from firstStale on is stale
    bool stale;
};

bool IsStale(const IconCase& c) {
    return c.firstNotLoaded ? IsStaleIconFile(c.name, c.firstStale, *c.firstNotLoaded)
                            : IsStaleIconFile(c.name, c.firstStale);
}

class StaleIcon : public ::testing::TestWithParam<IconCase> {};

TEST_P(StaleIcon, BelongsToASlotThatWasLoadedAndIsGone) {
    EXPECT_EQ(IsStale(GetParam()), GetParam().stale);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StaleIcon,
    ::testing::Values(
        IconCase{u"Browser6.ico", 6, {}, true}, IconCase{u"Browser5.ico", 6, {}, false},
        IconCase{u"Browser10.ico", 10, {}, true}, IconCase{u"Browser10.ico", 12, {}, false},
        IconCase{u"Edge.ico", 6, {}, false}, IconCase{u"Logo.ico", 6, {}, false},
        IconCase{u"browser7.ico", 6, {}, false},  // case-sensitive
        IconCase{u"Browser7.ICO", 6, {}, true},   // the pattern *.ico ignores case
        IconCase{u"Browser7.txt", 6, {}, false}, IconCase{u"7.ico", 6, {}, true},
        IconCase{u"BrowserBrowser8.ico", 6, {}, true},
        IconCase{u"Browser2147483647.ico", 6, {}, true},
        // Slots from the loaded bound on were never loaded: their icons stay.
        IconCase{u"Browser6.ico", 6, 64, true}, IconCase{u"Browser63.ico", 6, 64, true},
        IconCase{u"Browser64.ico", 6, 64, false}, IconCase{u"Browser99.ico", 6, 64, false},
        IconCase{u"Browser5.ico", 6, 64, false}, IconCase{u"Logo.ico", 6, 64, false},
        IconCase{u"Browser8.ico", 8, 8, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(StaleSections, GoWithTheirHotkeyPartnersAndNothingElse) {
    IniDocument ini = IniDocument::Parse(
        u"[ToBrowser]\r\nCount=6\r\n[ToBrowser5]\r\nExeName=a\r\n[HotKey5]\r\nValue=1\r\n"
        u"[ToBrowser6]\r\nExeName=b\r\n[HotKey6]\r\nValue=2\r\n[HotKey7]\r\nValue=3\r\n"
        u"[tobrowser9]\r\nExeName=c\r\n[ToBrowserX]\r\nk=v\r\n[IconPosMode]\r\nValue=0\r\n");
    EraseStaleSections(ini, 6);
    EXPECT_EQ(ini.SectionNames(),
              (std::vector<std::u16string>{u"ToBrowser", u"ToBrowser5", u"HotKey5", u"HotKey7",
                                           u"tobrowser9", u"ToBrowserX", u"IconPosMode"}));
}

// A file that held a hundred slots when the program takes sixty-four: the user deleted slots
// down to six, so 6..63 go, while 64..99, which the program never loaded, stay as stored.
TEST(StaleSections, AboveTheLoadedBoundStay) {
    IniDocument ini;
    for (const std::u16string n : {u"5", u"6", u"63", u"64", u"99"}) {
        ini.WriteString(u"ToBrowser" + n, u"ExeName", u"x");
        ini.WriteInteger(u"HotKey" + n, u"Value", -1);
    }
    EraseStaleSections(ini, 6, 64);
    EXPECT_EQ(ini.SectionNames(),
              (std::vector<std::u16string>{u"ToBrowser5", u"HotKey5", u"ToBrowser64", u"HotKey64",
                                           u"ToBrowser99", u"HotKey99"}));
}

}  // namespace
}  // namespace quillmere
