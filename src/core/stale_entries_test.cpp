#include "core/stale_entries.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

struct IconCase {
    std::u16string name;
    int slotCount;
    bool stale;
};

class StaleIcon : public ::testing::TestWithParam<IconCase> {};

TEST_P(StaleIcon, BelongsToASlotBeyondTheCount) {
    EXPECT_EQ(IsStaleIconFile(GetParam().name, GetParam().slotCount), GetParam().stale);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StaleIcon,
    ::testing::Values(IconCase{u"Browser6.ico", 6, true}, IconCase{u"Browser5.ico", 6, false},
                      IconCase{u"Browser10.ico", 10, true}, IconCase{u"Browser10.ico", 12, false},
                      IconCase{u"Edge.ico", 6, false}, IconCase{u"Logo.ico", 6, false},
                      IconCase{u"browser7.ico", 6, false},  // case-sensitive
                      IconCase{u"Browser7.ICO", 6, true},    // the pattern *.ico ignores case
                      IconCase{u"Browser7.txt", 6, false}, IconCase{u"7.ico", 6, true},
                      IconCase{u"BrowserBrowser8.ico", 6, true}),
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

}  // namespace
}  // namespace quillmere
