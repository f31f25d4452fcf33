/*
 * Tests how Config.ini is read and replaced on a fake desktop, where a file can be locked, made
 * read-only or have a folder in its place, and where waiting costs only simulated time. ConfigFile
 * is used directly for reading: it tells a missing file from an unreadable one, retries for about
 * a second and decodes several encodings. SettingsStore is used for updating: it passes the
 * document to a callback and returns whether the change was written, skipped or refused. The
 * parameterised fixtures derive from ConfigFileTest, so they share its desktop and path helpers.
 */
#include "settings/config_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/utf16.h"
#include "fakes/fake_desktop.h"
#include "settings/config_keys.h"
#include "settings/settings_store.h"

namespace quillmere {
namespace {

// A part given the store as const reads Config.ini and cannot write it.
template <typename Store>
concept CanUpdate = requires(Store& store) {
    // The expression is only checked for whether it compiles and is never run. A call that a const
    // store does not allow makes the concept false instead of breaking the build.
    store.Update([](IniDocument&) {});
};
// Both are checked at compile time: making Update a const method would stop this test from
// building.
static_assert(CanUpdate<SettingsStore>);
static_assert(!CanUpdate<const SettingsStore>);

class ConfigFileTest : public ::testing::Test {
  protected:
    std::u16string Path() const { return desktop.ProgramFolder() + u"Config.ini"; }
    // Each call builds a new ConfigFile over the same desktop, so a test can change the file and
    // read it again without keeping a reader around.
    ConfigFile File() { return ConfigFile(desktop, Path()); }

    // The framework constructs the fixture anew for each test, so files, locks, messages and the
    // clock start afresh.
    fakes::FakeDesktop desktop;
};

// ---- Reading -------------------------------------------------------------------------------

TEST_F(ConfigFileTest, MissingFileIsMissingAtOnce) {
    const std::uint32_t start = desktop.Now();
    EXPECT_EQ(File().TryRead().state, ConfigRead::State::Missing);
    EXPECT_EQ(desktop.Now(), start);  // nothing to wait for
}

TEST_F(ConfigFileTest, ReadableFileGivesItsDocument) {
    desktop.WriteHostFile(Path(), "[ToBrowser]\r\nCount=8\r\n");
    const ConfigRead read = File().TryRead();
    EXPECT_EQ(read.state, ConfigRead::State::Read);
    // The fallback 6 differs from the stored 8, so a key that was not found cannot pass for one
    // that was read.
    EXPECT_EQ(read.ini.ReadInteger(u"ToBrowser", u"Count", 6), 8);
}

TEST_F(ConfigFileTest, FileHeldForAMomentIsReadOnceItsHolderLetsGo) {
    desktop.WriteHostFile(Path(), "[ToBrowser]\r\nCount=8\r\n");
    const std::uint32_t start = desktop.Now();
    // The lock ends 600 ms from the start, inside the time TryRead keeps trying, so early tries
    // fail and a later one gets through.
    desktop.LockFile(Path(), start + 600);
    const ConfigRead read = File().TryRead();
    EXPECT_EQ(read.state, ConfigRead::State::Read);
    EXPECT_EQ(read.ini.ReadInteger(u"ToBrowser", u"Count", 6), 8);
    EXPECT_GE(desktop.Now() - start, 600u);
    EXPECT_LT(desktop.Now() - start, 1000u);  // no pause after the read that got through
}

struct UnreadableCase {
    const char* name;
    bool folderInItsPlace;  // otherwise a file held by another program for two seconds
};

void PrintTo(const UnreadableCase& c, std::ostream* out) {
    *out << c.name;
}

class ConfigFileUnreadable : public ConfigFileTest,
                             public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(ConfigFileUnreadable, IsNotTakenForMissingAndGivesUpAfterAboutASecond) {
    const std::uint32_t start = desktop.Now();
    if (GetParam().folderInItsPlace) {
        // Something does exist under the file's name, so Missing would be the wrong answer even
        // though no file can be read there.
        ASSERT_TRUE(desktop.CreateDirectories(Path()));
    } else {
        desktop.WriteHostFile(Path(), "[ToBrowser]\r\nCount=8\r\n");
        // Two seconds is longer than the retries last, so the reader has to give up while the file
        // is still held.
        desktop.LockFile(Path(), start + 2000);
    }
    const ConfigRead read = File().TryRead();
    EXPECT_EQ(read.state, ConfigRead::State::Unreadable);
    // The document is empty here just as it would be for a file without sections. Callers have to
    // look at the state before they take an empty document for the user's settings.
    EXPECT_TRUE(read.ini.SectionNames().empty());
    EXPECT_GE(desktop.Now() - start, 900u);
    EXPECT_LE(desktop.Now() - start, 1500u);
}

INSTANTIATE_TEST_SUITE_P(Files, ConfigFileUnreadable,
                         ::testing::Values(UnreadableCase{"HeldByAnotherProgram", false},
                                           UnreadableCase{"FolderInItsPlace", true}),
                         [](const auto& info) { return info.param.name; });

// A file of 300 MB (sparse on the host): its first 4 MiB are read, not a byte more, and a key
// that ends exactly at the limit is still seen.
TEST_F(ConfigFileTest, HugeFileIsReadUpToItsFirstFourMebibytes) {
    // The text is built as this head, filler lines, a run of spaces, Inside=1 ending exactly on
    // the limit, and Beyond=1 starting right after it.
    const std::string head = "[ToBrowser]\r\nCount=8\r\n[Filler]\r\n";
    const std::string lastInside = "Inside=1\r\n";
    std::string text = head;
    const std::string filler = "x=" + std::string(80, 'y') + "\r\n";
    while (text.size() + filler.size() + lastInside.size() <= config::kMaxFileBytes) text += filler;
    // The loop stops when another 84-byte filler line would leave no room for Inside=1, so between
    // 0 and 83 bytes are left to pad and the subtraction cannot go below zero. The spaces stand at
    // the start of the Inside line, so the key is found only if blanks before a name are dropped.
    text += std::string(config::kMaxFileBytes - text.size() - lastInside.size(), ' ');
    text += lastInside;
    ASSERT_EQ(text.size(), config::kMaxFileBytes);
    text += "Beyond=1\r\n";
    desktop.WriteHostFile(Path(), text);
    // Growing the file this way adds zero bytes after Beyond=1, so the large size needs no large
    // string in memory.
    std::filesystem::resize_file(desktop.HostPath(Path()), 300u << 20);

    const ConfigRead read = File().TryRead();
    ASSERT_EQ(read.state, ConfigRead::State::Read);
    EXPECT_EQ(read.ini.ReadInteger(u"ToBrowser", u"Count", 6), 8);
    EXPECT_EQ(read.ini.Find(u"Filler", u"Inside"), u"1");
    EXPECT_EQ(read.ini.Find(u"Filler", u"Beyond"), std::nullopt);
}

// Names in the encodings older files use, decoded as the system decodes them (code page 932).
struct NameCase {
    const char* name;
    // The raw bytes that follow BrowserName= in the file; browserName is the text they must decode
    // to.
    std::string bytes;
    std::u16string browserName;
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

class ConfigFileNames : public ConfigFileTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ConfigFileNames, ComeBackAsTheUserWroteThem) {
    // The file begins with the section name and no byte order mark, so the encoding has to be
    // worked out from the bytes themselves.
    desktop.WriteHostFile(Path(), "[ToBrowser0]\r\nBrowserName=" + GetParam().bytes + "\r\n");
    EXPECT_EQ(File().TryRead().ini.Find(u"ToBrowser0", u"BrowserName"), GetParam().browserName);
}

// In the last case the byte FF can occur in no valid UTF-8 text. The file must still be read as
// UTF-8, with that one byte turned into U+FFFD, rather than the whole name being decoded by the
// code page.
INSTANTIATE_TEST_SUITE_P(
    Encodings, ConfigFileNames,
    ::testing::Values(
        NameCase{"ShiftJis", "\x83\x4F\x81\x5B\x83\x4F\x83\x8B \x93\xFA\x96\x7B\x8C\xEA",
                 u"グーグル 日本語"},
        NameCase{"ShiftJisHalfwidthKatakana", "\xB8\xDB\xB0\xD1", u"ｸﾛｰﾑ"},
        NameCase{"ShiftJisVendorExtensions", "\x87\x40\xEE\xE0\xED\x95\x81\x60", u"①髙﨑～"},
        NameCase{"Utf8WithAStrayByte", "\xE3\x83\x96\xE3\x83\xA9\xE3\x82\xA6\xFF\xE3\x82\xB6",
                 u"ブラウ\uFFFDザ"}),
    [](const auto& info) { return info.param.name; });

// ---- Writing -------------------------------------------------------------------------------

// The user marked the file read-only, or another program holds it: either way it stays as it is.
struct RefusedCase {
    const char* name;
    // A plain function pointer, so the lambdas in the cases cannot capture anything and get the
    // desktop and path as arguments.
    void (*refuse)(fakes::FakeDesktop& desktop, const std::u16string& path);
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class ConfigFileRefused : public ConfigFileTest,
                          public ::testing::WithParamInterface<RefusedCase> {};

// The store only reports the refusal: the engine part that acted tells the user.
TEST_P(ConfigFileRefused, UpdateKeepsTheUsersFileAndReportsTheRefusal) {
    desktop.WriteHostFile(Path(), "[ToBrowser]\r\nCount=8\r\n");
    GetParam().refuse(desktop, Path());
    SettingsStore store(desktop, desktop.ProgramFolder());
    // The requested 6 differs from the stored 8, so a write that got through would show in the
    // bytes compared below.
    EXPECT_EQ(store.Update([](IniDocument& ini) { ini.WriteInteger(u"ToBrowser", u"Count", 6); }),
              ConfigUpdate::Refused);

    EXPECT_TRUE(desktop.shownMessages.empty());
    // Opens the host file directly instead of going through ConfigFile, so the fake's lock does
    // not get in the way and the exact bytes are compared.
    std::ifstream in(desktop.HostPath(Path()), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[ToBrowser]\r\nCount=8\r\n");
    // A refused update must not leave a second file behind either, such as a copy prepared for the
    // replacement.
    EXPECT_EQ(desktop.ListFiles(desktop.ProgramFolder()),
              std::vector<std::u16string>{u"Config.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, ConfigFileRefused,
    ::testing::Values(RefusedCase{"ReadOnly",
                                  [](fakes::FakeDesktop& desktop, const std::u16string& path) {
                                      desktop.SetReadOnly(path, true);
                                  }},
                      RefusedCase{"HeldByAnotherProgram",
                                  [](fakes::FakeDesktop& desktop, const std::u16string& path) {
                                      desktop.LockFile(path);
                                  }}),
    [](const auto& info) { return info.param.name; });

struct UpdateCase {
    const char* name;
    const char* before;  // nullptr: no file yet
    // Whether LeaveUntouched is called on the store before the update.
    bool leftUntouched;
    ConfigUpdate result;
    const char* countAfter;  // ToBrowser/Count once the update is over; nullptr: no file
};

void PrintTo(const UpdateCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsStoreUpdate : public ConfigFileTest,
                            public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(SettingsStoreUpdate, ReportsWhatItDidAndTellsNoOne) {
    // Two cases write no file beforehand, so this is what puts the folder in place for them.
    ASSERT_TRUE(desktop.CreateDirectories(desktop.ProgramFolder()));
    if (GetParam().before) desktop.WriteHostFile(Path(), GetParam().before);
    SettingsStore store(desktop, desktop.ProgramFolder());
    // From here on Update has to answer Skipped: a stored 8 stays 8, and a missing file stays
    // missing.
    if (GetParam().leftUntouched) store.LeaveUntouched();
    EXPECT_EQ(store.Update([](IniDocument& ini) { ini.WriteInteger(u"ToBrowser", u"Count", 6); }),
              GetParam().result);
    EXPECT_TRUE(desktop.shownMessages.empty());
    const ConfigRead after = File().TryRead();
    if (!GetParam().countAfter) {
        // The state is compared, not the document, because a file that was created without the key
        // would also give no Count.
        EXPECT_EQ(after.state, ConfigRead::State::Missing);
    } else {
        EXPECT_EQ(after.ini.Find(u"ToBrowser", u"Count"), Utf8ToUtf16(GetParam().countAfter));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsStoreUpdate,
    ::testing::Values(UpdateCase{"ChangesAnExistingFile", "[ToBrowser]\r\nCount=8\r\n", false,
                                 ConfigUpdate::Written, "6"},
                      UpdateCase{"CreatesAMissingFile", nullptr, false, ConfigUpdate::Written, "6"},
                      UpdateCase{"LeftUntouchedSkipsQuietly", "[ToBrowser]\r\nCount=8\r\n", true,
                                 ConfigUpdate::Skipped, "8"},
                      UpdateCase{"LeftUntouchedCreatesNothing", nullptr, true,
                                 ConfigUpdate::Skipped, nullptr}),
    [](const auto& info) { return info.param.name; });

// A read-only file is still read: only replacing it is refused.
TEST_F(ConfigFileTest, ReadOnlyFileStillReads) {
    desktop.WriteHostFile(Path(), "[ToBrowser]\r\nCount=8\r\n");
    desktop.SetReadOnly(Path(), true);
    EXPECT_EQ(File().TryRead().ini.ReadInteger(u"ToBrowser", u"Count", 6), 8);
}

TEST_F(ConfigFileTest, WrittenFileReadsBackAsUtf16) {
    IniDocument ini;
    ini.WriteString(u"ToBrowser0", u"BrowserName", u"ブラウザ");
    ASSERT_TRUE(desktop.CreateDirectories(desktop.ProgramFolder()));
    ASSERT_TRUE(File().TryWrite(ini));
    EXPECT_TRUE(desktop.shownMessages.empty());
    EXPECT_EQ(File().TryRead().ini.Find(u"ToBrowser0", u"BrowserName"), u"ブラウザ");
    // FF FE is the byte order mark of little-endian UTF-16. Checking it on the raw bytes shows the
    // encoding itself, which the read above would not, since other encodings are decoded too.
    EXPECT_EQ(desktop.ReadFileBytes(Path())->substr(0, 2), "\xFF\xFE");
}

}  // namespace
}  // namespace quillmere
