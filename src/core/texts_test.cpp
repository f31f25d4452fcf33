/*
 * Checks the Japanese and English text tables, the choice between them and the messages built from
 * them. Most tests are parameterized: a struct holds one case, a TEST_P states the rule, and an
 * INSTANTIATE_TEST_SUITE_P lists the cases and names them. The tables are read directly through
 * texts::In, texts::Japanese and texts::English, which need no language chosen, while tests of
 * Text() and the hint functions first create an InLanguage object, since those answer in the
 * chosen language. Loops over all texts run up to TextId::Count, so a new text is covered without
 * a change here.
 */
#include "core/texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/browser_rules.h"
#include "core/hint_text.h"
#include "fakes/fake_dialogs.h"

namespace quillmere {
namespace {

using InLanguage = fakes::TextLanguageScope;

// Used for the suffix of test names, where GoogleTest accepts only letters, digits and
// underscores.
std::string Name(Language language) {
    return language == Language::Japanese ? "Japanese" : "English";
}

// The name ends up in the test name, so it must be unique in the list and have no spaces or
// punctuation.
struct UiLanguageCase {
    const char* name;
    std::uint16_t langId;
    Language expected;
};

class UiLanguage : public ::testing::TestWithParam<UiLanguageCase> {};

// A Windows language id holds the primary language in its low ten bits and the sublanguage above
// them. 0x0411, 0x0011 and 0x0811 all leave 0x11, Japanese, while Korean 0x0412 leaves 0x12. A
// comparison with the whole of 0x0411 would fail the neutral and the other-sublanguage case.
TEST_P(UiLanguage, PicksJapaneseOnlyForAJapanesePrimaryLanguage) {
    EXPECT_EQ(LanguageForUiLanguage(GetParam().langId), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiLanguage,
    ::testing::Values(UiLanguageCase{"JapaneseJapan", 0x0411, Language::Japanese},
                      UiLanguageCase{"JapaneseNeutral", 0x0011, Language::Japanese},
                      UiLanguageCase{"JapaneseOtherSublanguage", 0x0811, Language::Japanese},
                      UiLanguageCase{"EnglishUnitedStates", 0x0409, Language::English},
                      UiLanguageCase{"EnglishUnitedKingdom", 0x0809, Language::English},
                      UiLanguageCase{"German", 0x0407, Language::English},
                      UiLanguageCase{"PortugueseBrazil", 0x0416, Language::English},
                      UiLanguageCase{"ChineseSimplified", 0x0804, Language::English},
                      UiLanguageCase{"Korean", 0x0412, Language::English},
                      UiLanguageCase{"Neutral", 0x0000, Language::English}),
    [](const auto& info) { return std::string(info.param.name); });

// The texts with a place for a value, each language putting it where its word order wants.
const std::set<TextId> kTextsWithAPlace = {
    TextId::NonConvertMigration,
    TextId::ExeMissing,
    TextId::SetHotkey,
    TextId::EdgeUrlRefused,
    TextId::DeleteQuestion,
    TextId::HotkeyTaken,
    TextId::HintOpen,
    TextId::HintShowIn,
    TextId::LinkRefused,
    TextId::LinkNoBrowser,
    TextId::LinkStartFailed,
    TextId::LinkNotKept,
    TextId::LinksWaiting,
    TextId::SlotHoldsProgramItself,
    TextId::LinkNotOnClipboard,
    TextId::ListRemembers,
    TextId::RulesBadPattern,
    TextId::RulesBadProgram,
    TextId::RulesTestWinner,
    TextId::RulesTestNoRule,
    TextId::RulesTestOneBrowser,
};

class EachLanguage : public ::testing::TestWithParam<Language> {};

// The set is checked in both directions: a listed text without {} fails, and so does an unlisted
// text that has one. A new text with a value must therefore be added to kTextsWithAPlace and have
// its place in both languages.
TEST_P(EachLanguage, HasEveryTextAndAPlaceExactlyInTheTextsThatTakeAValue) {
    for (int i = 0; i < static_cast<int>(TextId::Count); ++i) {
        const auto id = static_cast<TextId>(i);
        const std::u16string_view text = texts::In(GetParam(), id);
        EXPECT_FALSE(text.empty()) << "text " << i;
        const std::size_t place = text.find(u"{}");
        EXPECT_EQ(place != std::u16string_view::npos, kTextsWithAPlace.contains(id))
            << "text " << i;
        // The second search starts two units on, just past the first {}, so any hit is a further
        // place. One value is given per text, so a second place would be left standing in the
        // message.
        if (place != std::u16string_view::npos) {
            EXPECT_EQ(text.find(u"{}", place + 2), std::u16string_view::npos) << "text " << i;
        }
    }
}

// The third line is the edge case: a value that is itself {} must come out unchanged. Filling
// again until no place is left would never end on it. A text without a place comes back as it is
// and the value is dropped.
TEST(FilledText, PutsTheValueInThePlaceWithoutReadingTheValue) {
    EXPECT_EQ(texts::Filled(u"a{}b", u"X"), u"aXb");
    EXPECT_EQ(texts::Filled(u"{}", u"X"), u"X");
    EXPECT_EQ(texts::Filled(u"a{}b", u"{}"), u"a{}b");
    EXPECT_EQ(texts::Filled(u"no place", u"X"), u"no place");
}

TEST_P(EachLanguage, IsWhatTextGivesOnceChosen) {
    // Must be a named object: a temporary would be gone at the end of this line, before the loop
    // calls Text().
    const InLanguage chosen(GetParam());
    for (int i = 0; i < static_cast<int>(TextId::Count); ++i) {
        const auto id = static_cast<TextId>(i);
        EXPECT_EQ(Text(id), texts::In(GetParam(), id)) << "text " << i;
    }
}

// Runs both EachLanguage tests for each of the two languages, four tests in all.
INSTANTIATE_TEST_SUITE_P(Both, EachLanguage,
                         ::testing::Values(Language::Japanese, Language::English),
                         [](const auto& info) { return Name(info.param); });

// A Japanese text left in the English table, or a full-width sign typed by habit, shows as
// such to a reader who cannot read it.
TEST(EnglishTexts, AreAllPlainAsciiAndNameTheProductInEnglish) {
    for (int i = 0; i < static_cast<int>(TextId::Count); ++i) {
        const std::u16string_view text = texts::English(static_cast<TextId>(i));
        // EXPECT rather than ASSERT lets the loop go on, so one run reports every offending unit
        // with its text number. A full-width colon, 0xFF1A, fails here, as does any kana.
        for (const char16_t unit : text) EXPECT_LT(unit, 0x80) << "text " << i;
        EXPECT_EQ(text.find(u"クイルメア"), std::u16string_view::npos) << "text " << i;
    }
    EXPECT_EQ(texts::English(TextId::ProductName), u"Quillmere");
}

// The ReadMe name differs by language, but the shortcut name is a single constant that stays
// Japanese whichever language is chosen. It is wrapped in a view so that the characters are
// compared.
TEST(TextsOfFiles, ReadMeIsOneFileOfEachLanguageAndTheShortcutNameIsOneName) {
    EXPECT_EQ(texts::Japanese(TextId::ReadMe), u"ReadMe.txt");
    EXPECT_EQ(texts::English(TextId::ReadMe), u"ReadMe-en.txt");
    EXPECT_EQ(std::u16string_view(texts::kShortcutName), u"クイルメア");
}

// The Japanese texts the engine's tests name by their role, pinned here to their historic bytes.
struct HistoricText {
    // The bytes are only a view, which is enough because every case below points to a literal. A
    // view of a temporary string would dangle by the time the test runs.
    TextId id;
    std::u16string_view bytes;
};

class JapaneseText : public ::testing::TestWithParam<HistoricText> {};

TEST_P(JapaneseText, IsTheHistoricText) {
    EXPECT_EQ(texts::Japanese(GetParam().id), GetParam().bytes);
}

// Tests are named by the number of their id. A number shifts when an enumerator is inserted before
// it, so a test filter by number may then pick another text. Each id may appear only once, since
// GoogleTest refuses duplicate names.
INSTANTIATE_TEST_SUITE_P(
    Historic, JapaneseText,
    ::testing::Values(
        HistoricText{TextId::CloseList, u"この一覧を閉じる"},
        HistoricText{TextId::BrowserAlreadyRegistered, u"このブラウザはすでに登録されています。"},
        HistoricText{TextId::BrowserChangeFailed, u"ブラウザ変更に失敗しました。"},
        HistoricText{TextId::BrowserStartFailed, u"ブラウザ起動に失敗しました。"},
        HistoricText{TextId::HotkeyCapturePrompt,
                     u"このダイアログを閉じてから10秒以内に設定したいキーを押してください。\r\n["
                     u"Ctrl]キーと[無変換]キーは設定できません。"},
        HistoricText{TextId::ProductName, u"クイルメア"},
        HistoricText{TextId::CtrlRefused, u"[Ctrl]キーは設定できません。"},
        HistoricText{TextId::NonConvertRefused, u"[無変換]キーは設定できません。"},
        HistoricText{TextId::HotkeyNameFailed, u"ホットキーを設定できませんでした。"},
        HistoricText{TextId::MenuStartup, u"スタートアップに登録(&U)"},
        HistoricText{TextId::MenuShowBrowsers, u"登録されたブラウザ一覧表示(&B)"},
        HistoricText{TextId::MenuClearOnSwitch,
                     u"ブラウザを変更したらコピーしたURLをクリップボードから消す(&D)"},
        HistoricText{TextId::MenuClearClipboard, u"コピーされたURLをクリップボードから消す(&U)"},
        HistoricText{TextId::MenuSettings, u"設定画面表示(&S)"},
        HistoricText{TextId::MenuCloseMenu, u"このメニューを閉じる(&C)"},
        HistoricText{TextId::MenuHelp, u"使い方(&H)"},
        HistoricText{TextId::MenuVersion, u"バージョン情報(&V)"},
        HistoricText{TextId::MenuExit, u"終了(&E)"},
        HistoricText{TextId::RegisterCapturePrompt,
                     u"このダイアログを閉じてから30秒以内に登録したいブラウザのウィンドウを最前面に"
                     u"してください。"},
        HistoricText{TextId::ConfigWriteFailedAtSessionEnd,
                     u"Windowsの終了時に設定ファイルに書き込めませんでした。\r\n"},
        HistoricText{TextId::BrowserPrefix, u"ブラウザ"},
        HistoricText{TextId::ConfigUnreadable,
                     u"設定ファイルを読み込めなかったため、終了するまで設定ファイルには書き込みませ"
                     u"ん。\r\n"},
        HistoricText{
            TextId::ConfigReadOnly,
            u"設定ファイルが読み取り専用のため、終了するまで設定ファイルには書き込みません。\r\n"},
        HistoricText{TextId::ConfigWriteFailed, u"設定ファイルに書き込めませんでした。\r\n"},
        HistoricText{TextId::AlreadyRunning,
                     u"「クイルメア」は既に起動しています。\rタスクトレイを確認してください。"},
        HistoricText{
            TextId::RegisterTwoBrowsers,
            u"ブラウザを2個以上登録してください。\r\n登録してあるブラウザも登録し直せます。"}),
    [](const auto& info) { return std::to_string(static_cast<int>(info.param.id)); });

// Messages made of pieces, put together as the engine puts them.
struct ComposedCase {
    // Holds its strings by value, because composed is built at run time and has no literal behind
    // it. Leaving via at Count marks a message that was joined by hand instead of filled.
    const char* name;
    Language language;
    std::u16string composed;
    std::u16string expected;
    TextId via = TextId::Count;  // the text with a place, when the message is one
    std::u16string value;
};

// Fills the text while the list of cases is being built, before any test has chosen a language, so
// it takes the table of the given language through texts::In and not through Text(). The id and
// value are kept as well, so that the second test can build the same message by the other route.
ComposedCase Compose(const char* name, Language language, TextId id, std::u16string value,
                     std::u16string expected) {
    return {name, language, texts::Filled(texts::In(language, id), value), std::move(expected),
            id,   value};
}

class ComposedMessage : public ::testing::TestWithParam<ComposedCase> {};

TEST_P(ComposedMessage, ReadsAsOneSentence) {
    EXPECT_EQ(GetParam().composed, GetParam().expected);
}

TEST_P(ComposedMessage, IsWhatTextGivesWithTheValueOnceChosen) {
    // ConfigProblemEnglish is a text with a path appended, so there is no place to fill and Text()
    // with a value has nothing to show for it.
    if (GetParam().via == TextId::Count) GTEST_SKIP() << "not a text with a place";
    const InLanguage chosen(GetParam().language);
    EXPECT_EQ(Text(GetParam().via, GetParam().value), GetParam().expected);
}

constexpr auto J = Language::Japanese;
constexpr auto E = Language::English;

// Texts with a place come in pairs, one per language, because the value may stand elsewhere in the
// sentence: Firefox opens the Japanese ExeMissing but stands inside the English one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComposedMessage,
    ::testing::Values(
        Compose("ExeMissingJapanese", J, TextId::ExeMissing, u"Firefox",
                u"Firefoxの実行ファイルが見つかりません。\r\n設定画面で再登録してください。"),
        Compose("ExeMissingEnglish", E, TextId::ExeMissing, u"Firefox",
                u"The program file of Firefox cannot be found.\r\n"
                u"Register the browser again in the settings."),
        Compose(
            "SlotHoldsProgramItselfJapanese", J, TextId::SlotHoldsProgramItself, u"ブラウザ2",
            u"ブラウザ2にはクイルメア自身が登録されています。クイルメアはリンクをブラウザに渡しま"
            u"すが、自分では開きません。\r\n設定画面で代わりのブラウザを登録してください。"),
        Compose("SlotHoldsProgramItselfEnglish", E, TextId::SlotHoldsProgramItself, u"Links",
                u"Links is Quillmere itself, which passes links on to a browser but opens none.\r\n"
                u"Register a browser in its place in the settings."),
        Compose("SetHotkeyJapanese", J, TextId::SetHotkey, u"ブラウザ2",
                u"ブラウザ2のホットキーを設定してください。"),
        Compose("SetHotkeyEnglish", E, TextId::SetHotkey, u"Browser 2",
                u"Set a hotkey for Browser 2."),
        Compose("DeleteJapanese", J, TextId::DeleteQuestion, u"Opera",
                u"Operaの登録を削除しますか?"),
        Compose("DeleteEnglish", E, TextId::DeleteQuestion, u"Opera",
                u"Remove Opera from the registered browsers?"),
        Compose("NonConvertJapanese", J, TextId::NonConvertMigration, u"Chrome",
                u"[無変換]キーはホットキーに設定できなくなりました。\r\n"
                u"設定画面を開いてChromeのホットキーを変更してください。"),
        Compose("NonConvertEnglish", E, TextId::NonConvertMigration, u"Chrome",
                u"The [No Convert] key can no longer be a hotkey.\r\n"
                u"Open the settings and change the hotkey of Chrome."),
        Compose("EdgeRefusalJapanese", J, TextId::EdgeUrlRefused, u"PATH",
                u"このURLはMicrosoft Edgeに渡せませんでした。\r\nURLの中の「%PATH%」が"
                u"環境変数の値に置き換えられてしまうためです。"),
        Compose("EdgeRefusalEnglish", E, TextId::EdgeUrlRefused, u"PATH",
                u"This URL could not be passed to Microsoft Edge.\r\nThe \"%PATH%\" in it would "
                u"be replaced by the value of an environment variable."),
        Compose("HotkeyTakenJapanese", J, TextId::HotkeyTaken, u"[F9]",
                u"[F9]は既に登録されています。"),
        Compose("HotkeyTakenEnglish", E, TextId::HotkeyTaken, u"[F9]", u"[F9] is already in use."),
        ComposedCase{
            "ConfigProblemEnglish", E,
            std::u16string(texts::English(TextId::ConfigWriteFailed)) + u"C:\\Q\\Config.ini",
            u"Could not write to the settings file.\r\nC:\\Q\\Config.ini"}),
    [](const auto& info) { return std::string(info.param.name); });

// The hint's two lines and a browser known by its file name, composed by the real rules in the
// language chosen.
std::int32_t Measure(std::u16string_view text) {
    std::int32_t width = 0;
    for (char16_t unit : text) width += unit < 0x80 ? 6 : 12;
    return width;
}

// The fields follow the four checks of the test in order, and the cases fill them by position, so
// reordering them would silently swap expectations.
struct HintCase {
    Language language;
    std::u16string firstLine;
    std::u16string secondLine;
    std::u16string shortSecondLine;
    std::u16string explorer;
};

class LanguageLines : public ::testing::TestWithParam<HintCase> {};

// The limit of 158 leaves room for the full lines; the longest, Open "example.com", is 18 × 6 =
// 108. At 48 the name has to be cut while the words around it stay: "F で表示" is 12 + 36 = 48, and
// "in Fire " is 8 × 6 = 48. One more letter would make 54 in either language. The space after the
// cut name is part of the expected result.
TEST_P(LanguageLines, ReadInTheChosenLanguage) {
    const InLanguage chosen(GetParam().language);
    EXPECT_EQ(HintFirstLine(u"example.com", 158, Measure), GetParam().firstLine);
    EXPECT_EQ(FitBrowserName(u"Firefox", 158, Measure), GetParam().secondLine);
    EXPECT_EQ(FitBrowserName(u"Firefox", 48, Measure), GetParam().shortSecondLine);
    // Takes a whole path and expects the localized name, so this also shows that the display name
    // follows the chosen language.
    EXPECT_EQ(GetBrowserDisplayName(u"C:\\IE\\iexplore.exe"), GetParam().explorer);
}

INSTANTIATE_TEST_SUITE_P(Both, LanguageLines,
                         ::testing::Values(HintCase{J, u"\"example.com\"を", u"Firefoxで表示",
                                                    u"F で表示", u"インターネットエクスプローラ"},
                                           HintCase{E, u"Open \"example.com\"", u"in Firefox",
                                                    u"in Fire ", u"Internet Explorer"}),
                         [](const auto& info) { return Name(info.param.language); });

}  // namespace
}  // namespace quillmere
